/*
 * Collects a customer, an amount and a note for one debt payment. Confirming runs save, which
 * passes the entries to checkSettlement, puts the refusals on their fields and accepts only when
 * there are none. The box entries and customers_ share the same order, since showCustomers
 * rebuilds both together, and customer() relies on that to turn the box index into a record.
 */
#include "features/reports/presentation/debt_settlement_dialog.h"

#include "features/reports/domain/settlement_check.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

DebtSettlementDialog::DebtSettlementDialog(const QList<Customer>& customers,
                                           const std::optional<QString>& presetId, int decimals,
                                           const MoneyText& money, QWidget* parent)
    : QDialog(parent), decimals_(decimals), money_(money) {
    setObjectName(QStringLiteral("debtSettlementDialog"));
    setWindowTitle(QStringLiteral("تسجيل تسديد دين"));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(
        styledLabel(QStringLiteral("تسجيل تسديد دين"), AppTypography::headlineSmall(), this));

    customerBox_ = new QComboBox(this);
    customerBox_->setObjectName(QStringLiteral("settlementCustomer"));
    customerBox_->setPlaceholderText(QStringLiteral("اختر عميلًا"));
    // Needs the box and money_ to exist already. Nothing is chosen yet, so this first call leaves
    // no selection.
    showCustomers(customers);
    // Must follow the filling. A preset that is not offered gives -1 from findData, the same as no
    // preset.
    customerBox_->setCurrentIndex(presetId ? customerBox_->findData(*presetId) : -1);
    customerField_ = new FormField(QStringLiteral("العميل"), customerBox_, this);
    amountEdit_ = new QLineEdit(this);
    amountEdit_->setObjectName(QStringLiteral("settlementAmount"));
    amountField_ = new FormField(QStringLiteral("المبلغ المسدد"), amountEdit_, this);
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("settlementNote"));
    column->addWidget(customerField_);
    column->addWidget(amountField_);
    column->addWidget(new FormField(QStringLiteral("ملاحظة اختيارية"), note_, this));
    auto* buttons = new DialogButtons(QStringLiteral("حفظ التسديد"), this);
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    // Goes to save and not straight to accept, so refused entries keep the dialog open.
    connect(buttons->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons);
    // 468 in all: 420 for the content plus the two side margins of 24.
    setFixedWidth(420 + 48);
}

void DebtSettlementDialog::showCustomers(const QList<Customer>& customers) {
    // Read before clear, which would drop it.
    const QVariant chosen = customerBox_->currentData();
    const QSignalBlocker block(customerBox_);
    customers_ = customers;
    customerBox_->clear();
    for (const Customer& c : customers_) {
        customerBox_->addItem(c.name + QStringLiteral(" - ") + money_(c.balance), c.id);
    }
    // Looked up by id because positions may shift: a customer chosen at index 2 may now be at 0.
    // One no longer offered gives -1, and save then asks for a customer.
    customerBox_->setCurrentIndex(chosen.isValid() ? customerBox_->findData(chosen) : -1);
}

// The copy returned holds the balance from the latest showCustomers call.
std::optional<Customer> DebtSettlementDialog::customer() const {
    const int index = customerBox_->currentIndex();
    if (index < 0 || index >= customers_.size()) return std::nullopt;
    return customers_.at(index);
}

QString DebtSettlementDialog::note() const { return note_->text(); }

void DebtSettlementDialog::save() {
    const SettlementCheck check = checkSettlement(customer(), amountEdit_->text(), decimals_);
    // Both fields receive their result on each try, an empty one included.
    customerField_->setError(check.customer);
    amountField_->setError(check.amount);
    if (!check.passed()) return;
    // Set before accept, so the opener finds it once exec returns; until a check passes, amount()
    // is empty.
    amount_ = check.value;
    accept();
}

}  // namespace dovrel
