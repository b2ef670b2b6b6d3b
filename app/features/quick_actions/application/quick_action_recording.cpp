/*
 * Carries out short actions that each store a record in one go: an expense, a supplier debt or
 * payment, a customer, a delivery or a shortage. Each one checks a permission first and answers
 * with a text for the user, which is the caller's only sign of success or failure. Supplier
 * operations and deliveries change more than one record, so they run their writes through
 * inOneTransaction and, after a failure, use forgetUnstored to drop what the controllers kept in
 * memory. The voucher actions fill a form controller of their own.
 */
#include "features/quick_actions/application/quick_action_recording.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/quick_actions/domain/quick_action_rules.h"
#include "features/quick_actions/quick_actions_log.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QSet>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace dovrel {

namespace {

// A voucher its own checks refused: nothing was written, the transaction has nothing to undo.
struct VoucherRefused {};

// Runs the writes of one action in one transaction (straight in memory without a store).
// False, logged, when any of them failed: the store is then as before.
bool inOneTransaction(ProviderContainer& container, const char* what,
                      const std::function<void()>& writes) {
    try {
        // A false result must mean that the writes have not run, because they are then run
        // directly; otherwise they would be applied twice.
        if (!container.read(localDatabaseProvider)->runInOperationalTransaction(
                [&](SqliteDatabase&) { writes(); })) {
            writes();
        }
        return true;
    } catch (const VoucherRefused&) {
        // VoucherRefused doesn't derive from std::exception, so without its own handler it would
        // escape to the caller. It is not logged, since a refused voucher is an ordinary outcome.
        return false;
    } catch (const std::exception& e) {
        qCWarning(logQuickActions, "the %s was not recorded: %s", what, e.what());
        return false;
    }
}

// After a rollback the controllers that had already taken the records read the store again.
void forgetUnstored(ProviderContainer& container, bool withVoucher) {
    // The rollback restores the store but not the controllers' memory. These four are reloaded
    // only when a voucher had been saved; customers are reloaded either way, because both
    // transactions and the plain customer action change them.
    if (withVoucher) {
        container.invalidate(vouchersProvider);
        container.invalidate(journalEntriesProvider);
        container.invalidate(workSessionsProvider);
        container.invalidate(auditLogProvider);
    }
    container.invalidate(customersProvider);
}

QString selectedBranch(ProviderContainer& container) {
    return documentBranchId(container);
}

// A draft of the action's own, on the branch the screens work on: the voucher being written on
// the vouchers screen stays as it is.
std::unique_ptr<VoucherFormController> ownVoucherDraft(ProviderContainer& container) {
    return std::make_unique<VoucherFormController>(container);
}

}  // namespace

bool quickActionAllowed(ProviderContainer& container, const QString& permission) {
    // Looked up on each call and not kept here, so every action decides on the access state of
    // that moment.
    return container.read(permissionAccessProvider).state().can(permission);
}

QString recordQuickExpense(ProviderContainer& container, const QuickExpensePayload& payload) {
    // Returns before a draft exists, so a refused user leaves nothing behind.
    if (!quickActionAllowed(container, PermissionKeys::vouchersAccess)) return quickActionRefused;
    const auto draft = ownVoucherDraft(container);
    VoucherFormController& form = *draft;
    form.setType(VoucherType::payment);
    form.setDescription(payload.description);
    // The one description serves as both the voucher's text and its party name.
    form.setPartyName(payload.description);
    form.setSimpleCounterpartyAccount(payload.accountId);
    form.setSimpleAmount(payload.amount);
    // The voucher, its journal entry, the shift's count and the audit entry in one transaction.
    return form.saveVoucher() ? QStringLiteral("تمت إضافة الصرفية بسرعة بنجاح.")
                              : QStringLiteral("تعذر حفظ الصرفية. تحقق من الحساب والمبلغ.");
}

QString recordQuickSupplierOperation(ProviderContainer& container,
                                     const QuickSupplierPayload& payload) {
    if (!quickActionAllowed(container, PermissionKeys::vouchersAccess)) return quickActionRefused;
    // Holds a copy of the record, so it stays valid while the controllers change their state
    // further down.
    std::optional<Customer> supplier;
    for (const Customer& c : container.read(supplierCustomersProvider).state()) {
        if (c.id == payload.supplierId) {
            supplier = c;
            break;
        }
    }
    if (!supplier) return QStringLiteral("تعذر العثور على المورد المحدد.");
    // The same text answers a missing account and a failed write, so the user can't tell them
    // apart.
    const QString failed = QStringLiteral("تعذر حفظ حركة المورد الحالية.");
    // Resolved before any draft or transaction starts; without an account nothing is written.
    const std::optional<QString> account =
        resolveSupplierAccount(*supplier, container.read(accountsProvider).state());
    if (!account) return failed;

    const auto draft = ownVoucherDraft(container);
    VoucherFormController& form = *draft;
    form.setPartyName(supplier->name);
    // Decides the voucher's shape and the sign of the balance change. For an amount of 500, a debt
    // writes a journal voucher with 500 debit on acc-purchases and 500 credit on the supplier's
    // account, and adds 500 to the balance. Otherwise a payment voucher of 500 is written and the
    // balance changes by -500.
    const bool debt = payload.kind == SupplierOperationKind::debt;
    if (debt) {
        form.setType(VoucherType::journal);
        form.setDescription(QStringLiteral("تسجيل دين مورد - ") + supplier->name);
        while (form.state().lines.size() < 2) form.addLine();
        form.updateLineAccount(0, QStringLiteral("acc-purchases"));
        form.updateLineDirection(0, VoucherLineDirection::debit);
        form.updateLineAmount(0, payload.amount);
        form.updateLineAccount(1, *account);
        form.updateLineDirection(1, VoucherLineDirection::credit);
        form.updateLineAmount(1, payload.amount);
    } else {
        form.setType(VoucherType::payment);
        form.setDescription(QStringLiteral("تسديد مورد - ") + supplier->name);
        form.setSimpleCounterpartyAccount(*account);
        form.setSimpleAmount(payload.amount);
    }
    // Separates a voucher that was refused, with nothing to undo, from one that was saved before a
    // later step failed.
    bool voucherSaved = false;
    const bool recorded = inOneTransaction(container, "supplier operation", [&] {
        // Failure has to leave the writes as an exception: inOneTransaction counts a normal return
        // as success, and the voucher would stay without its balance change.
        if (!form.saveVoucher()) throw VoucherRefused{};
        voucherSaved = true;
        if (!container.read(customersProvider)
                 .adjustBalance(supplier->id, debt ? payload.amount : -payload.amount)) {
            throw std::runtime_error("the supplier's balance could not be stored");
        }
    });
    if (!recorded) {
        // A refused voucher leaves the flag false and skips the reload. If the balance change
        // fails after the save, the flag is true and the voucher, journal, session, audit and
        // customer controllers are all reloaded.
        if (voucherSaved) forgetUnstored(container, true);
        return failed;
    }
    return debt ? QStringLiteral("تم تسجيل دين المورد بنجاح.")
                : QStringLiteral("تم حفظ تسديد المورد بنجاح.");
}

QString recordQuickCustomer(ProviderContainer& container, const QuickCustomerPayload& payload) {
    if (!quickActionAllowed(container, PermissionKeys::customersAccess)) return quickActionRefused;
    CustomersController& customers = container.read(customersProvider);
    // A phone number already in use ends the action before anything is written; the existing
    // customer is not changed.
    if (customerWithPhone(customers.state().customers, payload.phone)) {
        return QStringLiteral("يوجد عميل بنفس رقم الهاتف بالفعل.");
    }
    Customer customer;
    customer.id = customers.freeCustomerId(microsSinceEpoch(platform().clock->now()));
    customer.name = payload.name;
    customer.phone = payload.phone;
    customer.type = CustomerType::customer;
    customer.whatsapp = payload.phone;
    customer.branchId = selectedBranch(container);
    customer.isActive = true;
    // A single write needs no transaction here, but a failed one still reloads the customers so
    // that an unstored record doesn't linger in memory.
    if (!customers.addCustomer(customer)) {
        forgetUnstored(container, false);
        return QStringLiteral("تعذر حفظ العميل.");
    }
    return QStringLiteral("تمت إضافة العميل بسرعة بنجاح.");
}

QString recordQuickDelivery(ProviderContainer& container, const QuickDeliveryPayload& payload) {
    if (!quickActionAllowed(container, PermissionKeys::posAccess)) return quickActionRefused;
    CustomersController& customers = container.read(customersProvider);
    // One clock reading serves the entry's id, its creation time and the customer's last
    // transaction, so they agree.
    const TimePoint now = platform().clock->now();
    const QString branch = selectedBranch(container);
    // Unlike recordQuickCustomer, a known phone number is no obstacle here: it selects an update
    // of that customer over adding a new one.
    const std::optional<Customer> known = customerWithPhone(customers.state().customers, payload.phone);
    QuickDeliveryEntry entry;
    entry.id = container.read(quickDeliveryProvider).freeId(microsSinceEpoch(now));
    entry.customerName = payload.customerName;
    entry.phone = payload.phone;
    entry.address = payload.address;
    entry.driverName = payload.driverName;
    entry.amount = payload.amount;
    entry.branchId = branch;
    entry.createdAt = now;
    // The customer and the delivery are kept together or not at all.
    const bool recorded = inOneTransaction(container, "delivery", [&] {
        bool stored = false;
        if (known) {
            // Starts from a full copy so that fields not set below, such as the branch and
            // balance, keep their values. Name and address are replaced by whatever the payload
            // holds.
            Customer changed = *known;
            changed.name = payload.customerName;
            changed.address = payload.address;
            changed.lastTransactionAt = now;
            stored = customers.updateCustomer(changed);
        } else {
            Customer customer;
            customer.id = customers.freeCustomerId(millisSinceEpoch(now));
            customer.name = payload.customerName;
            customer.phone = payload.phone;
            customer.type = CustomerType::customer;
            customer.whatsapp = payload.phone;
            customer.address = payload.address;
            customer.branchId = branch;
            customer.isActive = true;
            stored = customers.addCustomer(customer);
        }
        // Thrown before the delivery is added, so no delivery is stored without its customer.
        if (!stored) throw std::runtime_error("the delivery's customer could not be stored");
        if (!container.read(quickDeliveryProvider).addEntry(entry)) {
            // Throwing here also rolls back the customer written just above.
            throw std::runtime_error("the delivery could not be stored");
        }
    });
    if (!recorded) {
        // No voucher is involved, so only the customers are read again.
        forgetUnstored(container, false);
        return QStringLiteral("تعذر حفظ طلب التوصيل السريع.");
    }
    return QStringLiteral("تم حفظ طلب التوصيل السريع بنجاح.");
}

QString recordQuickShortage(ProviderContainer& container, const ShortageEntry& entry) {
    if (!quickActionAllowed(container, PermissionKeys::productsAccess)) return quickActionRefused;
    // One addEntry call does all the writing, and its result just picks the message.
    return container.read(shortagesProvider).addEntry(entry)
               ? QStringLiteral("تم حفظ سجل النقص مباشرة.")
               : QStringLiteral("تعذر حفظ سجل النقص.");
}

}  // namespace dovrel
