#pragma once

#include "features/accounts/domain/account.h"
#include "features/accounts/domain/journal_entry.h"
#include "shared/models/purchase.h"
#include "shared/models/sale.h"
#include "shared/models/voucher.h"

#include <QList>
#include <QString>

namespace dovrel {

// The entry each document posts, not yet numbered. Accounts are found by the fixed ids of the
// seed chart; a line's name comes from the chart, or is the id when the chart lacks it.

// Paid part on the cash box of the branch (the bank for bank, card and transfer payments),
// unpaid rest on the customer's account, total credited to sales. Zero tests and the rest are
// taken at the currency's decimal digits.
JournalEntry saleJournalEntry(const Sale& sale, const QList<Account>& chart, int decimals);
// Purchases debited, the supplier's account credited, both by the total.
JournalEntry purchaseJournalEntry(const Purchase& purchase, const QList<Account>& chart);
// One line per voucher line, with the voucher line's account name and note.
JournalEntry voucherJournalEntry(const Voucher& voucher);

// An entry enters the journal only with lines and debits equal to credits at the decimals.
bool isPostableJournalEntry(const JournalEntry& entry, int decimals);

QString accountNameIn(const QList<Account>& chart, const QString& accountId);

}  // namespace dovrel
