/*
 * Runs the header's quick actions as coroutines with the same steps: check the permission, wait
 * for the dialog, record what it hands back and pass the resulting message on. A refused
 * permission ends the action silently, before a dialog opens. An empty result from the dialog
 * records nothing and says nothing. The container is held by reference across the wait, so it must
 * outlive the open dialog, while the callback is taken by value and lives in the coroutine.
 */
#include "features/quick_actions/presentation/header_quick_action_dialogs.h"

#include "features/quick_actions/application/quick_action_recording.h"
#include "features/quick_actions/presentation/header_quick_customer_dialog.h"
#include "features/quick_actions/presentation/quick_delivery_dialog.h"
#include "features/quick_actions/presentation/quick_expense_dialog.h"
#include "features/quick_actions/presentation/quick_supplier_dialog.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/users/domain/permission_keys.h"

#include <QPointer>
#include <QWidget>

namespace dovrel {

namespace {

// The header may be gone when the dialog closes: then nothing is said.
void tell(const QPointer<QWidget>& parent, const HeaderQuickActionDialogs::Notify& notify,
          const QString& message) {
    // An empty callback is skipped as well, since calling an empty std::function throws.
    if (parent && notify) notify(message);
}

}  // namespace

QCoro::Task<> HeaderQuickActionDialogs::showQuickExpense(ProviderContainer& container,
                                                         QWidget* parent, Notify notify) {
    // Taken before the wait, while parent is still valid; it turns null if the widget is destroyed
    // meanwhile, which the raw pointer could not show.
    QPointer<QWidget> host(parent);
    if (!quickActionAllowed(container, PermissionKeys::vouchersAccess)) co_return;
    const auto payload = co_await QuickExpenseDialog::show(container, parent);
    // The recording runs as an argument, before tell looks at the host, so the expense is recorded
    // even when the header is gone and only the message is dropped.
    if (payload) tell(host, notify, recordQuickExpense(container, *payload));
}

QCoro::Task<> HeaderQuickActionDialogs::showQuickSupplierOperation(ProviderContainer& container,
                                                                   QWidget* parent,
                                                                   Notify notify) {
    QPointer<QWidget> host(parent);
    if (!quickActionAllowed(container, PermissionKeys::vouchersAccess)) co_return;
    const auto payload = co_await QuickSupplierDialog::show(container, parent);
    if (payload) tell(host, notify, recordQuickSupplierOperation(container, *payload));
}

QCoro::Task<> HeaderQuickActionDialogs::showQuickCustomer(ProviderContainer& container,
                                                          QWidget* parent, Notify notify) {
    QPointer<QWidget> host(parent);
    if (!quickActionAllowed(container, PermissionKeys::customersAccess)) co_return;
    const auto payload = co_await HeaderQuickCustomerDialog::show(parent);
    if (payload) tell(host, notify, recordQuickCustomer(container, *payload));
}

QCoro::Task<> HeaderQuickActionDialogs::showQuickDelivery(ProviderContainer& container,
                                                          QWidget* parent, Notify notify) {
    QPointer<QWidget> host(parent);
    if (!quickActionAllowed(container, PermissionKeys::posAccess)) co_return;
    const auto payload = co_await QuickDeliveryDialog::show(parent);
    if (payload) tell(host, notify, recordQuickDelivery(container, *payload));
}

QCoro::Task<> HeaderQuickActionDialogs::showQuickShortage(ProviderContainer& container,
                                                          QWidget* parent, Notify notify) {
    QPointer<QWidget> host(parent);
    if (!quickActionAllowed(container, PermissionKeys::productsAccess)) co_return;
    const auto entry = co_await ShortageEntryDialog::show(container, std::nullopt, std::nullopt, parent);
    // This dialog hands back the shortage entry itself, not a payload of the quick actions.
    if (entry) tell(host, notify, recordQuickShortage(container, *entry));
}

}  // namespace dovrel
