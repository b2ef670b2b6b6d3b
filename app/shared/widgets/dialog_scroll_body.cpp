#include "shared/widgets/dialog_scroll_body.h"

#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Room left around a dialog on its screen: window frame and task bar.
constexpr int kScreenMargin = 48;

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
    const QScreen* screen = dialog->screen();
    if (!screen) return;
    dialog->setMaximumHeight(std::max(200, screen->availableGeometry().height() - kScreenMargin));
}

}  // namespace dovrel
