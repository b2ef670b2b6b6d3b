/*
 * Builds ready-made form parts: themed labels, controls under a caption and search lines, each
 * created under the parent it is given.
 */
#include "shared/widgets/captioned_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_style.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dovrel {

QLabel* styledLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this a QLabel guesses the format, and a text that looks like HTML would be rendered
    // as markup.
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

QWidget* captioned(const QString& caption, QWidget* control, QWidget* parent, int spacing,
                   int minimumControlHeight) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(styledLabel(caption, AppTypography::labelMedium(), box));
    control->setParent(box);
    // Replaces a minimum height the caller set on the control before; pass it as
    // minimumControlHeight instead.
    control->setMinimumHeight(minimumControlHeight);
    column->addWidget(control);
    return box;
}

QLineEdit* searchField(const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setClearButtonEnabled(true);
    // The leading side follows the layout direction, so the icon sits on the right in a
    // right-to-left window.
    field->addAction(MaterialIcon::icon(QStringLiteral("search"), AppColors::muted()),
                     QLineEdit::LeadingPosition);
    return field;
}

}  // namespace dovrel
