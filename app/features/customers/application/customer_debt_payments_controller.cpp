#include "features/customers/application/customer_debt_payments_controller.h"

#include "core/database/database_error.h"
#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/money_rounding.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/customers_log.h"
#include "features/customers/data/debt_payment_rows.h"
#include "shared/data/customer_debt_payment_json.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace dovrel {

CustomerDebtPaymentsController::CustomerDebtPaymentsController(ProviderContainer& container)
    : container_(container) {}

QList<CustomerDebtPayment> CustomerDebtPaymentsController::page(qsizetype offset,
                                                                qsizetype limit) const {
    try {
        return readDebtPayments(*container_.read(localDatabaseProvider), platform().clock->now(),
                                offset, limit);
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the stored debt payments could not be read: %s", e.what());
        return {};
    }
}

QList<CustomerDebtPayment> CustomerDebtPaymentsController::paymentsOf(
    const QString& customerId) const {
    try {
        return readDebtPaymentsOf(*container_.read(localDatabaseProvider), customerId,
                                  platform().clock->now());
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the debt payments of %s could not be read: %s",
                  qUtf8Printable(customerId), e.what());
        return {};
    }
}

double CustomerDebtPaymentsController::totalPaidBy(const QString& customerId) const {
    try {
        return sumDebtPaymentsOf(*container_.read(localDatabaseProvider), customerId);
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "the debt payments of %s could not be summed: %s",
                  qUtf8Printable(customerId), e.what());
        return 0;
    }
}

void CustomerDebtPaymentsController::replaceAll(const QList<CustomerDebtPayment>& payments) {
    // Newest first, as the rows are numbered from the end.
    QList<CustomerDebtPayment> sorted = payments;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CustomerDebtPayment& a, const CustomerDebtPayment& b) {
                         return a.paidAt > b.paidAt;
                     });
    replaceDebtPayments(*container_.read(localDatabaseProvider), sorted, eventType);
    Q_EMIT changed();
}

QString CustomerDebtPaymentsController::nextId() const {
    // UI thread only. Two payments in one microsecond, or under a clock that went back, take
    // the next free number: the id is also the key of the payment's offline event.
    static std::int64_t lastIssued = 0;
    std::int64_t micros = std::max(microsSinceEpoch(platform().clock->now()), lastIssued + 1);
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    while (isDebtPaymentStored(db, QStringLiteral("debt-pay-") + QString::number(micros))) {
        ++micros;
    }
    lastIssued = micros;
    return QStringLiteral("debt-pay-") + QString::number(micros);
}

DebtPaymentResult CustomerDebtPaymentsController::recordPayment(const QString& branchId,
                                                                const Customer& customer,
                                                                const QString& note,
                                                                double amount) {
    const int digits = storeCurrencyDecimals(container_);
    const double paid = MoneyRounding::round(amount, digits);
    if (!std::isfinite(paid) || paid <= 0) {
        return {std::nullopt, QStringLiteral("أدخل مبلغ تسديد أكبر من صفر.")};
    }

    CustomersController& customers = container_.read(customersProvider);
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    CustomerDebtPayment payment;
    std::optional<QString> refusal;
    bool balanceMoved = false;
    const auto work = [&] {
        // What is owed as stored now, not as the caller found it: a download or another till's
        // payment may have lowered it while the dialog was open.
        const std::optional<Customer> owing = customers.storedCustomer(customer.id);
        const double balance = owing ? MoneyRounding::round(owing->balance, digits) : 0;
        if (balance <= 0) {
            refusal = QStringLiteral("لا يوجد دين مستحق على هذا العميل.");
            return;
        }
        // Never more than is owed: a payment does not take the balance below zero.
        if (paid > balance) {
            refusal = QStringLiteral("المبلغ أكبر من رصيد الدين الحالي");
            return;
        }
        payment.id = nextId();
        payment.customerId = owing->id;
        payment.customerName = owing->name;
        payment.amount = paid;
        payment.paidAt = platform().clock->now();
        payment.branchId = branchId;
        if (const QString trimmed = note.trimmed(); !trimmed.isEmpty()) payment.note = trimmed;
        insertDebtPayment(db, payment);
        db.addOfflineEvent(payment.id, customerDebtPaymentToJson(payment), eventType);
        // Last, so that nothing after it can fail and leave the balance moved in memory.
        if (!customers.adjustBalance(payment.customerId, -payment.amount)) {
            throw DatabaseError("the customer's balance could not be stored");
        }
        balanceMoved = true;
    };
    try {
        if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "a debt payment could not be recorded, nothing of it is kept: %s", e.what());
        // Only a failed commit gets here with the balance moved; the store has the old one.
        if (balanceMoved) container_.invalidate(customersProvider);
        return {std::nullopt, QStringLiteral("تعذر حفظ التسديد، ولم يتغير رصيد العميل.")};
    }
    if (refusal) return {std::nullopt, *refusal};
    Q_EMIT changed();
    return {payment, QString()};
}

}  // namespace dovrel
