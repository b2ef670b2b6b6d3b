#pragma once

#include "core/theme/app_text_style.h"

#include <QWidget>

namespace dovrel {

// One line of text in a text style, cut with an ellipsis when it does not fit. Aligned to the
// start (the right in Arabic) unless told otherwise.
class ElidedLabel : public QWidget {
public:
    explicit ElidedLabel(const QString& text, const AppTextStyle& style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setTextStyle(const AppTextStyle& style);
    void setAlignment(Qt::Alignment alignment);
    // The text as it is painted at the current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeading | Qt::AlignVCenter;
};

}  // namespace dovrel
