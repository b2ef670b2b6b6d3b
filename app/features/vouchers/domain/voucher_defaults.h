#pragma once

#include "core/utils/date_time.h"
#include "features/accounts/domain/account.h"
#include "features/vouchers/domain/voucher_draft_state.h"
#include "shared/models/voucher_line.h"
#include "shared/models/voucher_type.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The days a voucher's date is picked from, which the vouchers list's day filters offer too.
inline const QDate firstVoucherDay(2025, 1, 1);
inline const QDate lastVoucherDay(2027, 12, 31);

// The defaults look at every account, active or not, and are none only for an empty chart.

// The branch's own cash account ("acc-cash…" carrying the branch), else "acc-cash", else the
// first account.
std::optional<Account> defaultCashAccount(const QList<Account>& chart, const QString& branchId);
// The first account that is not a cash account (the bank in the seed chart), else the first.
std::optional<Account> defaultCounterpartyAccount(const QList<Account>& chart);

// The two lines of a receipt or payment on the branch's defaults, both at the amount, without
// notes; none for a journal voucher or an empty chart.
QList<VoucherLine> simpleVoucherLines(VoucherType type, const QList<Account>& chart,
                                      const QString& branchId, double amount);

// A receipt dated now on the branch, empty texts, lines at 0.
VoucherDraftState initialVoucherDraft(const QList<Account>& chart, const QString& branchId,
                                      TimePoint now);

// Line 1 of a receipt and line 2 of a payment carry the cash or bank account.
int voucherCashLineIndex(VoucherType type);
int voucherCounterpartyLineIndex(VoucherType type);

}  // namespace dovrel
