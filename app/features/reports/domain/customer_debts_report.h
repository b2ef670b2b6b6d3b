#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

// A customer's debt as the customer debts report lists it.
struct CustomerDebtRow {
    QString customerId;
    QString name;
    QString phone;
    QString address;
    QString typeName;
    double balance = 0;  // also what remains
    double paid = 0;
    double overdue = 0;
    std::int64_t invoiceCount = 0;
    std::optional<QDate> lastInvoiceAt;  // the day of the newest matching sale
    QString branchName;  // of the newest matching sale; "-" when none

    double remaining() const { return balance; }

    friend bool operator==(const CustomerDebtRow&, const CustomerDebtRow&) = default;
};

// What the store gives for one customer before the report's rules are applied.
struct CustomerDebtSums {
    QString customerId;
    QString name;
    QString phone;
    QString address;
    QString typeName;
    double storedBalance = 0;
    std::int64_t invoiceCount = 0;
    double salesPaid = 0;
    double salesRemaining = 0;
    double overdueRemaining = 0;
    double paymentsPaid = 0;
    std::optional<QDate> lastInvoiceAt;
    std::optional<QString> lastBranchId;
    // Bought, in the period and branch, in a branch whose name holds the search: a search for a
    // branch's name finds the customers who bought there, not only those whose name holds it.
    bool boughtInSearchedBranch = false;
};

}  // namespace dovrel

// Moved as bytes when a list of twenty thousand customers grows.
Q_DECLARE_TYPEINFO(dovrel::CustomerDebtRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(dovrel::CustomerDebtSums, Q_RELOCATABLE_TYPE);

namespace dovrel {

struct CustomerDebtFigures {
    std::int64_t count = 0;
    double remaining = 0;
    double overdue = 0;
};

}  // namespace dovrel
