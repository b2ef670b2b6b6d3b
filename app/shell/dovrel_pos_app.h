#pragma once

#include <QWidget>

#include <QLockFile>

#include <memory>

namespace dovrel {

class ProviderContainer;
class RouterOutlet;

// The outermost frame: the state container, the translation layer's language and direction,
// and the outlet of the router.
class DovrelPosApp final : public QWidget {
public:
    // Takes the one state container of the process.
    explicit DovrelPosApp(std::unique_ptr<ProviderContainer> container, QWidget* parent = nullptr);
    ~DovrelPosApp() override;

    // The least size every screen is shown whole in (or scrolls in), inside the dashboard with
    // its header and sidebar: what a 1280x720 screen leaves under a title bar and above a
    // taskbar. The barcode labels screen is the widest. The window holding the app never gets
    // smaller.
    static constexpr QSize kLeastSize{1250, 640};

    ProviderContainer& container() { return *container_; }
    // The data folder's one-copy lock, released when the app goes.
    void keepLock(std::unique_ptr<QLockFile> lock);
    // The routed page on show (inside the dashboard shell for its routes).
    QWidget* currentPage() const;

private:
    std::unique_ptr<QLockFile> lock_;  // released after everything that writes the folder
    std::unique_ptr<ProviderContainer> container_;
    RouterOutlet* outlet_ = nullptr;
};

}  // namespace dovrel
