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
// The two lines of a receipt or payment, both at the amount, without notes: the branch's cash
// account and the counterparty, a line without an account until one is chosen (no default: the
// form offers no cash or bank account there, and a save must not credit one nobody saw). None
// for a journal voucher or an empty chart.
QList<VoucherLine> simpleVoucherLines(VoucherType type, const QList<Account>& chart,
                                      const QString& branchId, double amount,
                                      const std::optional<Account>& counterparty = std::nullopt);

// A receipt dated now on the branch, empty texts, lines at 0, no counterparty.
VoucherDraftState initialVoucherDraft(const QList<Account>& chart, const QString& branchId,
                                      TimePoint now);

// The date the voucher carries: the picked one, else `now`, when it is recorded.
TimePoint voucherDate(const VoucherDraftState& draft, TimePoint now);

// Line 1 of a receipt and line 2 of a payment carry the cash or bank account.
int voucherCashLineIndex(VoucherType type);
int voucherCounterpartyLineIndex(VoucherType type);

}  // namespace dovrel
