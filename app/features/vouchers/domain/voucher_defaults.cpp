/*
 * Provides the starting values and the line layout of a voucher draft. initialVoucherDraft builds
 * a receipt through simpleVoucherLines, which takes the cash side from defaultCashAccount. The two
 * index functions describe the same line order and have to change together with it.
 */
#include "features/vouchers/domain/voucher_defaults.h"

#include "features/accounts/domain/account_ids.h"

namespace dovrel {

namespace {

// Without an account the id and name stay empty, which validateVoucherDraft later takes as a line
// still to be filled.
VoucherLine lineOn(const std::optional<Account>& account, VoucherLineDirection direction,
                   double amount) {
    VoucherLine line;
    if (account) {
        line.accountId = account->id;
        line.accountName = account->name;
    }
    line.amount = amount;
    line.direction = direction;
    return line;
}

}  // namespace

// Separate passes let a branch's own cash account win even when the general one stands earlier in
// the chart.
std::optional<Account> defaultCashAccount(const QList<Account>& chart, const QString& branchId) {
    for (const Account& a : chart) {
        if (a.branchId == branchId && isCashAccountId(a.id)) return a;
    }
    for (const Account& a : chart) {
        if (a.id == AccountIds::cash) return a;
    }
    if (chart.isEmpty()) return std::nullopt;
    return chart.first();
}

QList<VoucherLine> simpleVoucherLines(VoucherType type, const QList<Account>& chart,
                                      const QString& branchId, double amount,
                                      const std::optional<Account>& counterparty) {
    const auto cash = defaultCashAccount(chart, branchId);
    if (type == VoucherType::journal || !cash) return {};
    if (type == VoucherType::receipt) {
        // The debit line comes first in both cases: a receipt of 50 debits cash 50 and credits the
        // counterparty 50, and a payment swaps the two accounts.
        return {lineOn(cash, VoucherLineDirection::debit, amount),
                lineOn(counterparty, VoucherLineDirection::credit, amount)};
    }
    return {lineOn(counterparty, VoucherLineDirection::debit, amount),
            lineOn(cash, VoucherLineDirection::credit, amount)};
}

VoucherDraftState initialVoucherDraft(const QList<Account>& chart, const QString& branchId,
                                      TimePoint now) {
    VoucherDraftState draft;
    draft.type = VoucherType::receipt;
    draft.date = now;
    draft.branchId = branchId;
    draft.lines = simpleVoucherLines(VoucherType::receipt, chart, branchId, 0);
    return draft;
}

// An unpicked date follows the clock, so a form left open overnight gives the voucher the day it
// is saved.
TimePoint voucherDate(const VoucherDraftState& draft, TimePoint now) {
    return draft.datePicked ? draft.date : now;
}

// A journal voucher also gets 0 here, though its lines have no fixed roles.
int voucherCashLineIndex(VoucherType type) { return type == VoucherType::payment ? 1 : 0; }

int voucherCounterpartyLineIndex(VoucherType type) { return type == VoucherType::payment ? 0 : 1; }

}  // namespace dovrel
