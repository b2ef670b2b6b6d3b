#pragma once

#include "features/accounts/domain/account.h"

#include <QList>

namespace dovrel {

// What the voucher form offers, from the active accounts in chart order: every one, the cash
// boxes and the bank, and the others (the counterparties).
struct VoucherAccountChoices {
    QList<Account> all;
    QList<Account> cashOrBank;
    QList<Account> counterparty;
};

VoucherAccountChoices voucherAccountChoices(const QList<Account>& chart);

}  // namespace dovrel
