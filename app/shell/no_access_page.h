#pragma once

#include <QWidget>

#include <QCoroTask>

class QPushButton;

namespace dovrel {

class ProviderContainer;

// What a signed-in user whom no section admits sees: why, and the way out.
class NoAccessPage final : public QWidget {
public:
    explicit NoAccessPage(ProviderContainer& container, QWidget* parent = nullptr);

private:
    QCoro::Task<> logout();

    ProviderContainer& container_;
    QPushButton* logout_ = nullptr;
};

}  // namespace dovrel
