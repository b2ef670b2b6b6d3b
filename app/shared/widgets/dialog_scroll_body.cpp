#include "shared/widgets/dialog_scroll_body.h"

#include "core/widgets/dialog_fit.h"

#include <QDialog>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace dovrel {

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

QSize DialogScrollBody::minimumSizeHint() const {
    // It scrolls only up and down: never narrower than its fields.
    const QSize content = widget() ? widget()->minimumSizeHint() : QSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(),
            QScrollArea::minimumSizeHint().height()};
}

void DialogScrollBody::showEvent(QShowEvent* event) {
    // A child shows before its window does, so the dialog is fitted before it is placed.
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && !event->spontaneous()) {
        fitDialogToWindow(dialog);
    }
    QScrollArea::showEvent(event);
}

}  // namespace dovrel
