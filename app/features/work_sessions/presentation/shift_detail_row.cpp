/*
 * Lays out a caption and a value as two labels on one line. Only the value label is kept as a
 * member, because the caption is fixed at construction while the value can be replaced or told to
 * wrap.
 */
#include "features/work_sessions/presentation/shift_detail_row.h"

#include "core/theme/app_typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>

namespace dovrel {

ShiftDetailRow::ShiftDetailRow(const QString& label, const QString& value, const QColor& valueColor,
                               QWidget* parent)
    : QWidget(parent) {
    auto* caption = new QLabel(label, this);
    // QLabel otherwise guesses the format, and a name or note that looks like HTML would be
    // rendered as markup.
    caption->setTextFormat(Qt::PlainText);
    AppTypography::bodyMedium().applyTo(caption);

    value_ = new QLabel(value, this);
    value_->setTextFormat(Qt::PlainText);
    AppTypography::titleMedium().withWeight(800).withColor(valueColor).applyTo(value_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(caption);
    row->addStretch(1);
    row->addWidget(value_);
}

QString ShiftDetailRow::value() const { return value_->text(); }

void ShiftDetailRow::setValue(const QString& value) { value_->setText(value); }

void ShiftDetailRow::wrapValue() {
    value_->setWordWrap(true);
    // The lines of a long value start level with its label.
    value_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Vertically the size hint becomes the least height, with leave to grow beyond it.
    value_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

}  // namespace dovrel
