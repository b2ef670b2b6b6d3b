#include "core/widgets/wheel_follows_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QSlider>
#include <QWheelEvent>

namespace dovrel {

void WheelFollowsFocus::install(QApplication& application) {
    // The tests set up screens many times in one program: one filter is enough.
    if (application.findChild<WheelFollowsFocus*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application.installEventFilter(new WheelFollowsFocus(&application));
}

bool WheelFollowsFocus::changesValue(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QSlider*>(widget);
}

bool WheelFollowsFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window system gives a field that takes wheel focus the focus before the wheel
        // reaches it; these fields are entered by a click or the tab key only.
        if (widget && changesValue(widget) && widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && changesValue(widget) && !widget->hasFocus()) {
            // Left unhandled, the application hands the wheel on to the field's parents, the
            // nearest view that can still scroll taking it.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dovrel
