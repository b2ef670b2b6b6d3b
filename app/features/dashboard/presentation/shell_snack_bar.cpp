/*
 * Shows one message near the bottom of its parent and hides it when a single-shot timer runs out.
 * A filter on the parent's events places the label again at every resize while it shows, so the
 * parent must not be null.
 */
#include "features/dashboard/presentation/shell_snack_bar.h"

#include "core/theme/app_fonts.h"

#include <QEvent>
#include <QTimer>

namespace dovrel {

ShellSnackBar::ShellSnackBar(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("shellSnackBar"));
    setFont(AppFonts::font(13, QFont::DemiBold));
    setProperty("role", QStringLiteral("snackBar"));
    setAlignment(Qt::AlignCenter);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
    parent->installEventFilter(this);
}

bool ShellSnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QLabel::eventFilter(watched, event);
}

void ShellSnackBar::showMessage(const QString& text, int milliseconds) {
    setText(text);
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a second message gets its full time.
    timer_->start(milliseconds);
}

void ShellSnackBar::place() {
    adjustSize();
    const QWidget* host = parentWidget();
    // Long text is held to the host's width less 32: at most 368 in a host 400 wide, 16 free on
    // each side.
    const int w = qMin(sizeHint().width(), host->width() - 32);
    resize(w, sizeHint().height());
    move((host->width() - w) / 2, host->height() - height() - 24);
}

}  // namespace dovrel
