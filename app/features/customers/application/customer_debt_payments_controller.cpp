#include "features/customers/application/customer_debt_payments_controller.h"

#include "core/database/database_error.h"
#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/money_rounding.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/customers_log.h"
#include "features/customers/data/customer_debt_payment_json.h"
#include "features/customers/data/debt_payment_rows.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace dovrel {

namespace {

QList<CustomerDebtPayment> newestFirst(QList<CustomerDebtPayment> payments) {
    std::stable_sort(payments.begin(), payments.end(),
                     [](const CustomerDebtPayment& a, const CustomerDebtPayment& b) {
                         return a.paidAt > b.paidAt;
                     });
    return payments;
}

}  // namespace

CustomerDebtPaymentsController::CustomerDebtPaymentsController(ProviderContainer& container)
    : container_(container) {
    try {
        setState(newestFirst(
            readDebtPayments(*container_.read(localDatabaseProvider), platform().clock->now())
                .payments));
    } catch (const std::exception& e) {
        // A new payment is still stored: its insert never replaces a stored row.
        qCWarning(logCustomers, "the stored debt payments could not be read: %s", e.what());
    }
}

void CustomerDebtPaymentsController::replaceAll(const QList<CustomerDebtPayment>& payments) {
    setState(newestFirst(payments));
    replaceDebtPayments(*container_.read(localDatabaseProvider), state());
}

QString CustomerDebtPaymentsController::nextId() const {
    // UI thread only. Two payments in one microsecond, or under a clock that went back, take
    // the next free number: the id is also the key of the payment's offline event.
    static std::int64_t lastIssued = 0;
    std::int64_t micros = std::max(microsSinceEpoch(platform().clock->now()), lastIssued + 1);
    const auto taken = [&](std::int64_t m) {
        const QString id = QStringLiteral("debt-pay-") + QString::number(m);
        return std::any_of(state().cbegin(), state().cend(),
                           [&](const CustomerDebtPayment& p) { return p.id == id; });
    };
    while (taken(micros)) ++micros;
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
    if (MoneyRounding::round(customer.balance, digits) <= 0) {
        return {std::nullopt, QStringLiteral("لا يوجد دين مستحق على هذا العميل.")};
    }

    CustomerDebtPayment payment;
    payment.id = nextId();
    payment.customerId = customer.id;
    payment.customerName = customer.name;
    // Never more than is owed: a payment does not by itself take the balance below zero.
    payment.amount =
        paid > MoneyRounding::round(customer.balance, digits) ? customer.balance : paid;
    payment.paidAt = platform().clock->now();
    payment.branchId = branchId;
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty()) payment.note = trimmed;

    const QList<CustomerDebtPayment> before = state();
    QList<CustomerDebtPayment> next = before;
    next.prepend(payment);
    setState(std::move(next));

    CustomersController& customers = container_.read(customersProvider);
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    bool balanceMoved = false;
    const auto work = [&] {
        insertDebtPayment(db, payment);
        db.addOfflineEvent(payment.id, customerDebtPaymentToJson(payment), eventType);
        // Last, so that nothing after it can fail and leave the balance moved in memory.
        if (!customers.adjustBalance(customer.id, -payment.amount)) {
            throw DatabaseError("the customer's balance could not be stored");
        }
        balanceMoved = true;
    };
    try {
        if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
    } catch (const std::exception& e) {
        qCWarning(logCustomers, "a debt payment could not be recorded, nothing of it is kept: %s", e.what());
        setState(before);
        // Only a failed commit gets here with the balance moved; the store has the old one.
        if (balanceMoved && !customers.adjustBalance(customer.id, payment.amount)) {
            qCWarning(logCustomers, "the balance of customer %s could not be put back",
                     qUtf8Printable(customer.id));
        }
        return {std::nullopt, QStringLiteral("تعذر حفظ التسديد، ولم يتغير رصيد العميل.")};
    }
    return {payment, QString()};
}

}  // namespace dovrel
