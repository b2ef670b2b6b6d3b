/*
 * Paints one line of text, ending it with an ellipsis when the widget is too narrow. The full text
 * is kept and cut anew from the current width at each paint, so widening the widget brings the
 * words back. Changes that affect the size hints also tell the layout.
 */
#include "core/widgets/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace dovrel {

ElidedLabel::ElidedLabel(const QString& text, const AppTextStyle& style, QWidget* parent)
    : QWidget(parent), text_(text) {
    setTextStyle(style);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void ElidedLabel::setTextStyle(const AppTextStyle& style) {
    style.applyTo(this);
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    // Alignment moves the text within the same room, so a repaint is enough.
    update();
}

QString ElidedLabel::displayedText() const {
    return fontMetrics().elidedText(text_, Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    // The extra pixel keeps the contents wider than the text's advance, so nothing is elided at
    // the hinted width.
    return {fm.horizontalAdvance(text_) + m.left() + m.right() + 1,
            fm.height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    // Room for the ellipsis alone, which lets a layout squeeze the label far below its text.
    return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
            fm.height() + m.top() + m.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // In a right-to-left layout this swaps left and right, unless the alignment is marked
    // absolute.
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment_);
    painter.drawText(contentsRect(), static_cast<int>(aligned) | Qt::TextSingleLine,
                     displayedText());
}

void ElidedLabel::changeEvent(QEvent* event) {
    // The font can also change from outside, for instance through the parent, and both size hints
    // depend on it.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace dovrel
