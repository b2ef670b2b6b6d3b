/*
 * Builds a dialog that shows a product's stored stock beside an editable new count, with a reason
 * and notes, and checks the entry before closing. Confirming runs save(), which shows errors and
 * stays open, or keeps the checked count and accepts. While the dialog is open, showStock can
 * bring in a newer stored stock without overwriting what the user typed. The caller reads the
 * count, reason and notes afterwards.
 */
#include "features/reports/presentation/quick_stock_edit_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/reports/domain/stock_edit_check.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QLineEdit* readOnly(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

QuickStockEditDialog::QuickStockEditDialog(const ProductBalanceRow& row, const QString& branchName,
                                           bool allowNegative, QWidget* parent)
    : QDialog(parent), allowNegative_(allowNegative) {
    setObjectName(QStringLiteral("quickStockEditDialog"));
    setWindowTitle(QStringLiteral("تعديل رصيد المنتج"));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(windowTitle(), AppTypography::headlineSmall(), this));
    // The fields scroll in a low window; the title and the buttons stay in sight.
    auto* body = new DialogScrollBody(this);
    body->column()->setSpacing(10);
    column->addWidget(body, 1);
    QWidget* fields = body->widget();
    body->column()->addWidget(
        new FormField(QStringLiteral("المنتج"), readOnly(row.nameAr, fields), fields));
    body->column()->addWidget(
        new FormField(QStringLiteral("الفرع"), readOnly(branchName, fields), fields));
    // The stock as it is beside the stock it becomes.
    auto* stock = new QHBoxLayout;
    stock->setSpacing(12);
    current_ = readOnly(QString::number(row.stock), fields);
    current_->setObjectName(QStringLiteral("stockEditCurrent"));
    stock->addWidget(new FormField(QStringLiteral("الرصيد الحالي"), current_, fields), 1,
                     Qt::AlignTop);
    // Starts with the current stock. Text given to the constructor does not count as modified,
    // which showStock relies on to tell a typed count from a filled one.
    quantityEdit_ = new QLineEdit(QString::number(row.stock), fields);
    quantityEdit_->setObjectName(QStringLiteral("stockEditQuantity"));
    quantityField_ = new FormField(QStringLiteral("الرصيد الجديد"), quantityEdit_, fields);
    stock->addWidget(quantityField_, 1, Qt::AlignTop);
    body->column()->addLayout(stock);
    // The hint follows the same flag that save() passes to the check, so the text and the rule
    // agree.
    auto* hint = styledLabel(allowNegative
                                 ? QStringLiteral("مسموح إدخال رصيد سالب حسب الإعدادات الحالية")
                                 : QStringLiteral("القيم السالبة ممنوعة حسب الإعدادات الحالية"),
                             AppTypography::bodySmall().withColor(AppColors::muted()), fields);
    body->column()->addWidget(hint);
    reason_ = new QLineEdit(QStringLiteral("تعديل رصيد يدوي"), fields);
    reason_->setObjectName(QStringLiteral("stockEditReason"));
    reasonField_ = new FormField(QStringLiteral("سبب التعديل"), reason_, fields);
    body->column()->addWidget(reasonField_);
    notes_ = new QLineEdit(fields);
    notes_->setObjectName(QStringLiteral("stockEditNotes"));
    body->column()->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, fields));
    auto* buttons = new DialogButtons(QStringLiteral("حفظ"), this);
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    // Goes through save() and not straight to accept(), so the dialog closes only with an entry
    // that passed the check.
    connect(buttons->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons);
    // 420 for the content plus the 24 margin on each side, 468 in all.
    setFixedWidth(420 + 48);
}

// Trimmed on reading, so the caller gets no spaces around the text.
QString QuickStockEditDialog::reason() const { return reason_->text().trimmed(); }

QString QuickStockEditDialog::notes() const { return notes_->text().trimmed(); }

void QuickStockEditDialog::showStock(qint64 quantity) {
    current_->setText(QString::number(quantity));
    // Typing sets the modified flag and setText clears it. If the stock goes from 10 to 8, an
    // untouched field follows to 8 and keeps following later changes, while a typed 12 stays.
    if (!quantityEdit_->isModified()) quantityEdit_->setText(QString::number(quantity));
}

void QuickStockEditDialog::save() {
    const StockEditCheck check = checkStockEdit(quantityEdit_->text(), reason_->text(), allowNegative_);
    // Both fields get their result on every try, before the pass test, so a message from an
    // earlier try does not outlive its cause.
    quantityField_->setError(check.quantity);
    reasonField_->setError(check.reason);
    if (!check.passed()) return;
    // Stored before accept(), whose signals may already lead a listener to read it. It is set
    // nowhere else, so a dialog that was only cancelled has no quantity.
    quantity_ = check.value;
    accept();
}

}  // namespace dovrel
