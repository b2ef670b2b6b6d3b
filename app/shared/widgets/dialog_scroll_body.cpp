#include "shared/widgets/dialog_scroll_body.h"

#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// Room left around a dialog on its screen: window frame and task bar.
constexpr int kScreenMargin = 48;
// Room left between a dialog and the edges of the window it stands over.
constexpr int kWindowMargin = 24;

}  // namespace

DialogScrollBody::DialogScrollBody(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("dialogScrollBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
}

QSize DialogScrollBody::sizeHint() const {
    // The whole content: the dialog's own height limit decides when it scrolls.
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
}

void DialogScrollBody::fitToScreen(QDialog* dialog) {
    int room = QWIDGETSIZE_MAX;
    if (const QScreen* screen = dialog->screen()) {
        room = screen->availableGeometry().height() - kScreenMargin;
    }
    // A window lower than its screen holds the dialog too.
    if (const QWidget* over = dialog->parentWidget()) {
        room = std::min(room, over->window()->height() - kWindowMargin);
    }
    if (room == QWIDGETSIZE_MAX) return;
    dialog->setMaximumHeight(std::max(200, room));
}

}  // namespace dovrel
