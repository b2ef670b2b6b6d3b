/*
 * An event filter on the application that gives an item view or scroll area a left-button drag
 * scroller on its viewport when the widget is polished; other widgets pass untouched.
 */
#include "shell/desktop_scroll_behavior.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollArea>
#include <QScroller>

namespace dovrel {

void DesktopScrollBehavior::install(QObject* application) {
    application->installEventFilter(new DesktopScrollBehavior(application));
}

bool DesktopScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        QWidget* viewport = nullptr;
        if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            viewport = view->viewport();
        } else if (auto* area = qobject_cast<QScrollArea*>(watched)) {
            viewport = area->viewport();
        }
        // A widget may be polished again, and its viewport then has a scroller already.
        if (viewport != nullptr && !QScroller::hasScroller(viewport)) {
            QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dovrel
