/*
 * Asks for a supplier, an amount and a kind of operation, and turns them into one payload. The
 * constructor builds the fields, the base class's submit() runs check(), and check() keeps a
 * payload only once the supplier and amount rows carry no error. show() reads the supplier list
 * when it is called, so an open dialog does not follow later changes to it.
 */
#include "features/quick_actions/presentation/quick_supplier_dialog.h"

#include "core/state/provider_container.h"
#include "features/customers/application/customers_providers.h"
#include "features/quick_actions/domain/quick_action_rules.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QLineEdit>

namespace dovrel {

QuickSupplierDialog::QuickSupplierDialog(const QList<Customer>& suppliers, QWidget* parent)
    : QuickFormDialog(QStringLiteral("تسديد مورد / دين مورد"), 420,
                      QStringLiteral("quickSupplierDialog"), parent) {
    supplier_ = new QComboBox(this);
    supplierRow_ = addField(QStringLiteral("المورد"), supplier_, QStringLiteral("quickSupplier"));
    // The id travels as item data and check() reads it back, so two suppliers of the same name
    // stay distinct.
    for (const Customer& s : suppliers) supplier_->addItem(s.name, s.id);
    amount_ = addLine(QStringLiteral("المبلغ"), QStringLiteral("quickSupplierAmount"), &amountRow_);
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    kind_ = new QComboBox(this);
    addField(QStringLiteral("النوع"), kind_, QStringLiteral("quickSupplierKind"));
    kind_->addItem(QStringLiteral("تسديد"), static_cast<int>(SupplierOperationKind::settlement));
    kind_->addItem(QStringLiteral("دين"), static_cast<int>(SupplierOperationKind::debt));
}

bool QuickSupplierDialog::check() {
    // With no suppliers the combo box stays at index -1; otherwise Qt selects the first one added.
    supplierRow_->setError(supplier_->currentIndex() < 0
                               ? std::optional(QStringLiteral("اختر المورد"))
                               : std::nullopt);
    amountRow_->setError(quickAmountError(amount_->text()));
    // Both rows are set before this test, so both messages can show at once. The dereference below
    // relies on quickAmountError() giving a message for every text quickAmount() cannot read.
    if (!supplierRow_->errorText().isEmpty() || !amountRow_->errorText().isEmpty()) return false;
    payload_ = Payload{supplier_->currentData().toString(), *quickAmount(amount_->text()),
                       static_cast<SupplierOperationKind>(kind_->currentData().toInt())};
    return true;
}

QCoro::Task<std::optional<QuickSupplierPayload>> QuickSupplierDialog::show(
    ProviderContainer& container, QWidget* parent) {
    return awaitQuickDialog(QPointer<QuickSupplierDialog>(
        new QuickSupplierDialog(container.read(supplierCustomersProvider).state(), parent)));
}

}  // namespace dovrel
