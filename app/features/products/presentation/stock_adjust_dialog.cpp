/*
 * Shows a form with the branch, the product and one editable quantity, and turns the typed text
 * into a number through readStockQuantity. The constructor fills the field with the product's
 * stock, showStock may refresh it while the dialog is open, and submit is where quantity_ gets its
 * value. A cancelled dialog leaves quantity_ empty, so the caller has a count only after an
 * accepted close.
 */
#include "features/products/presentation/stock_adjust_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "features/products/domain/stock_quantity_limit.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

StockAdjustDialog::StockAdjustDialog(const Product& product, const QString& branchName,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("stockAdjustDialog"));
    const QString title = QStringLiteral("تعديل الرصيد");
    setWindowTitle(title);
    setFixedWidth(360 + 48);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    auto* branch = styledLabel(branchName, AppTypography::titleSmall(), this);
    branch->setObjectName(QStringLiteral("branchName"));
    column->addWidget(new FormField(QStringLiteral("الفرع"), branch, this));
    auto* name = new QLineEdit(product.nameAr, this);
    name->setObjectName(QStringLiteral("productName"));
    name->setEnabled(false);
    column->addWidget(new FormField(QStringLiteral("المنتج"), name, this));
    edit_ = new QLineEdit(QString::number(product.stock), this);
    edit_->setObjectName(QStringLiteral("newQuantity"));
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_ = new FormField(QStringLiteral("الرصيد الجديد"), edit_, this);
    column->addWidget(field_);
    auto* buttons = new DialogButtons(QStringLiteral("حفظ"), this);
    save_ = buttons->confirmButton();
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(buttons);
}

void StockAdjustDialog::showStock(qint64 quantity) {
    // setText clears the modified flag, so a filled-in quantity never counts as typed and the next
    // change can replace it. An untouched 12 becomes 9 on showStock(9); once the user has typed
    // 15, the same call leaves 15.
    if (!edit_->isModified()) edit_->setText(QString::number(quantity));
}

void StockAdjustDialog::submit() {
    const StockQuantityReading read = readStockQuantity(edit_->text());
    // Set before the early return, so that each attempt replaces the reason shown by the one
    // before, with none when the text reads well.
    field_->setError(read.quantity ? std::nullopt : std::optional(read.refusal));
    if (!read.quantity) return;
    quantity_ = read.quantity;
    accept();
}

}  // namespace dovrel
