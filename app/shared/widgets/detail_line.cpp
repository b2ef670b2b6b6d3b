/*
 * Lays a muted label and a bold value side by side, both as eliding labels. The value label is
 * kept, so the text can be replaced and read back later.
 */
#include "shared/widgets/detail_line.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"

#include <QHBoxLayout>

namespace dovrel {

DetailLine::DetailLine(const QString& label, const QString& value, int labelWidth,
                       QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    auto* name =
        new ElidedLabel(label, AppTypography::bodyMedium().withColor(AppColors::muted()), this);
    if (labelWidth > 0) name->setFixedWidth(labelWidth);
    value_ = new ElidedLabel(value, AppTypography::bodyMedium().withWeight(QFont::Bold), this);
    if (labelWidth == 0) value_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // With a fixed width of, say, 120 the label gets no stretch and the value takes the rest; with
    // 0 both have stretch 1.
    row->addWidget(name, labelWidth > 0 ? 0 : 1);
    row->addWidget(value_, 1);
}

void DetailLine::setValue(const QString& value) { value_->setText(value); }

QString DetailLine::value() const { return value_->text(); }

}  // namespace dovrel
