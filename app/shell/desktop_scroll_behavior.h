#pragma once

#include <QObject>

namespace dovrel {

// Lets lists and tables scroll by dragging them with the mouse, not only with the wheel or the
// scroll bar. Installed once on the application; text editors keep drag-to-select.
class DesktopScrollBehavior final : public QObject {
public:
    using QObject::QObject;
    static void install(QObject* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dovrel
