#pragma once

#include "features/accounts/domain/account.h"
#include "shared/models/customer.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// An amount typed in a quick dialog: a finite number above zero, blanks around it allowed.
std::optional<double> quickAmount(const QString& text);

// The expense dialog's accounts: the active ones other than the cash account, in chart order.
QList<Account> expenseAccountChoices(const QList<Account>& chart);
// The operating expenses account when offered, else the first offered; none for none.
std::optional<QString> initialExpenseAccountId(const QList<Account>& choices);

// The account a supplier's money goes through: the first named exactly like the supplier,
// else the first under the suppliers' parent, else the chart's first; none for an empty chart.
std::optional<QString> resolveSupplierAccount(const Customer& supplier, const QList<Account>& chart);

// The first record (customer or supplier, active or not) with exactly this phone.
std::optional<Customer> customerWithPhone(const QList<Customer>& customers, const QString& phone);

}  // namespace dovrel
