/*
 * Lays a translucent sheet of ink over a whole window, follows the window's size through an event
 * filter, and deletes itself once the dialog it was made for is done.
 */
#include "shared/widgets/modal_backdrop.h"

#include "core/theme/app_colors.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>

namespace dovrel {

ModalBackdrop::ModalBackdrop(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("modalBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

ModalBackdrop* ModalBackdrop::cover(QWidget* host, QDialog* sheet) {
    QWidget* window = host ? host->window() : nullptr;
    // Without a host or a sheet there is no backdrop, so callers must expect null.
    if (!window || !sheet) return nullptr;
    auto* backdrop = new ModalBackdrop(window);
    backdrop->show();
    backdrop->raise();
    QObject::connect(sheet, &QDialog::finished, backdrop, &QObject::deleteLater);
    // Covers a sheet deleted without finishing; when both signals arrive, the second deleteLater()
    // does no harm.
    QObject::connect(sheet, &QObject::destroyed, backdrop, &QObject::deleteLater);
    return backdrop;
}

bool ModalBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The resize is only observed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void ModalBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withAlpha(AppColors::ink(), 0.45));
}

}  // namespace dovrel
