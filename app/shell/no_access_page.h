#pragma once

#include <QWidget>

#include <QCoroTask>

class QPushButton;

namespace dovrel {

class MessageCard;
class ProviderContainer;

// What a signed-in user whom no section admits sees: why, and the way out.
class NoAccessPage final : public QWidget {
public:
    explicit NoAccessPage(ProviderContainer& container, QWidget* parent = nullptr);

    // The explanation shown under the title.
    QString message() const;

private:
    QCoro::Task<> logout();

    ProviderContainer& container_;
    MessageCard* card_ = nullptr;
    QPushButton* logout_ = nullptr;
};

}  // namespace dovrel
