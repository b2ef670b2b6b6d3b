#pragma once

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace dovrel {

class ProviderContainer;

// The outermost frame: the state container, the translation layer's language and direction,
// and the routed page.
class DovrelPosApp final : public QWidget {
public:
    // Takes the one state container of the process.
    explicit DovrelPosApp(std::unique_ptr<ProviderContainer> container, QWidget* parent = nullptr);
    ~DovrelPosApp() override;

    ProviderContainer& container() { return *container_; }
    QWidget* currentPage() const;

private:
    std::unique_ptr<ProviderContainer> container_;
    QStackedWidget* outlet_ = nullptr;
};

}  // namespace dovrel
