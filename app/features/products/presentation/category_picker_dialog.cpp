/*
 * Offers the given categories in a combo box and reports the id of the selected one. Both buttons
 * only close the dialog, and chosen() reads the box directly, so the caller must check that it was
 * accepted before using the answer.
 */
#include "features/products/presentation/category_picker_dialog.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

CategoryPickerDialog::CategoryPickerDialog(const QList<ProductCategory>& offered,
                                           const QString& languageCode, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("categoryPickerDialog"));
    const QString title = QStringLiteral("اختيار الفئة");
    setWindowTitle(title);
    setFixedWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("category"));
    // The label is what the user sees, and the id travels as item data for chosen(). The box
    // selects its first item by itself, so the first category offered is the starting choice.
    for (const ProductCategory& c : offered) box_->addItem(c.label(languageCode), c.id);
    column->addWidget(box_);
    auto* buttons = new DialogButtons(QStringLiteral("تطبيق"), this);
    apply_ = buttons->confirmButton();
    cancel_ = buttons->cancelButton();
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(buttons);
}

std::optional<QString> CategoryPickerDialog::chosen() const {
    // An empty box has index -1. Applying still accepts the dialog then, so an accepted result can
    // come without an id.
    if (box_->currentIndex() < 0) return std::nullopt;
    return box_->currentData().toString();
}

}  // namespace dovrel
