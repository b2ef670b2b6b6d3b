/*
 * Stands in for a layout around one widget: size hints pass up from it, and each resize passes the
 * full rectangle down.
 */
#include "features/pos/presentation/layout_boundary.h"

namespace dovrel {

LayoutBoundary::LayoutBoundary(QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    content_->setParent(this);
    // Copied once; later policy changes on the content are not followed.
    setSizePolicy(content_->sizePolicy());
}

QSize LayoutBoundary::sizeHint() const { return content_->sizeHint(); }

QSize LayoutBoundary::minimumSizeHint() const { return content_->minimumSizeHint(); }

void LayoutBoundary::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setGeometry(rect());
}

}  // namespace dovrel
