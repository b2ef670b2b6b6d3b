#include "core/widgets/wheel_follows_focus.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QSlider>
#include <QTabBar>
#include <QWheelEvent>

namespace dovrel {

void WheelFollowsFocus::install(QApplication& application) {
    // The tests set up screens many times in one program: one filter is enough. It goes with
    // the application it filters.
    static QPointer<WheelFollowsFocus> installed;
    if (installed && installed->parent() == &application) return;
    installed = new WheelFollowsFocus(&application);
    application.installEventFilter(installed);
}

bool WheelFollowsFocus::changesValue(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

namespace {

// Hands the wheel to the views around `field`, nearest first, until one scrolls. Qt hands a wheel
// that a widget leaves on to its parents only when it came from the window system; passing it
// here makes the page move the same way for every wheel.
bool passToScrolledView(QWidget* field, const QWheelEvent& wheel) {
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (area && area->viewport()->isAncestorOf(field)) {
            QWidget* viewport = area->viewport();
            QWheelEvent passed(field->mapTo(viewport, wheel.position()), wheel.globalPosition(),
                               wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                               wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                               wheel.pointingDevice());
            QCoreApplication::sendEvent(viewport, &passed);
            if (passed.isAccepted()) return true;
        }
        if (p->isWindow()) break;
    }
    return false;
}

}  // namespace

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
            auto* wheel = static_cast<QWheelEvent*>(event);
            wheel->setAccepted(passToScrolledView(widget, *wheel));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dovrel
