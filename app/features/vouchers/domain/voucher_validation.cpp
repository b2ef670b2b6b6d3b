/*
 * Checks a voucher draft and turns it into the Voucher that is stored. validateVoucherDraft has to
 * pass first, since voucherFromDraft checks nothing itself and takes the debit total as the total
 * of the voucher. The order of the checks decides which message the user sees when several apply.
 */
#include "features/vouchers/domain/voucher_validation.h"

#include "core/utils/document_number_generator.h"
#include "features/accounts/domain/account_ids.h"
#include "features/accounts/domain/money_precision.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/domain/voucher_messages.h"

#include <algorithm>

namespace dovrel {

namespace {

double totalOf(const QList<VoucherLine>& lines, VoucherLineDirection direction) {
    double total = 0;
    for (const VoucherLine& l : lines) {
        if (l.direction == direction) total += l.amount;
    }
    return total;
}

// One cash or bank line on the given side is enough; other lines on that side may use different
// accounts.
bool passesCash(const QList<VoucherLine>& lines, VoucherLineDirection direction) {
    return std::any_of(lines.cbegin(), lines.cend(), [direction](const VoucherLine& l) {
        return l.direction == direction && isCashOrBankAccountId(l.accountId);
    });
}

// Blank input becomes none rather than empty text, so a few typed spaces are stored as no value.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

}  // namespace

std::optional<QString> validateVoucherDraft(const VoucherDraftState& draft, int decimals) {
    if (draft.lines.size() < 2) return VoucherMessages::tooFewLines;
    const double debit = totalOf(draft.lines, VoucherLineDirection::debit);
    const double credit = totalOf(draft.lines, VoucherLineDirection::credit);
    // Checked before the balance, because 0 against 0 would balance. Debit 100 against credit 0
    // also ends here and not at unbalanced.
    if (!isPositiveMoney(debit, decimals) || !isPositiveMoney(credit, decimals)) {
        return VoucherMessages::amountNotPositive;
    }
    // Sums of doubles can differ in their last digits, so they are compared at the currency's
    // decimals and not with ==.
    if (!sameMoney(debit, credit, decimals)) return VoucherMessages::unbalanced;
    // Comes before the cash checks, so an empty line is reported as such and not as a missing cash
    // account.
    if (std::any_of(draft.lines.cbegin(), draft.lines.cend(),
                    [](const VoucherLine& l) { return l.accountId.isEmpty(); })) {
        switch (draft.type) {
            case VoucherType::receipt: return VoucherMessages::receiptWithoutCounterparty;
            case VoucherType::payment: return VoucherMessages::paymentWithoutCounterparty;
            case VoucherType::journal: return VoucherMessages::lineWithoutAccount;
        }
    }
    // Money received has to reach cash or bank on the debit side. A journal voucher skips this
    // check and the next one.
    if (draft.type == VoucherType::receipt &&
        !passesCash(draft.lines, VoucherLineDirection::debit)) {
        return VoucherMessages::receiptWithoutCashDebit;
    }
    if (draft.type == VoucherType::payment &&
        !passesCash(draft.lines, VoucherLineDirection::credit)) {
        return VoucherMessages::paymentWithoutCashCredit;
    }
    return std::nullopt;
}

Voucher voucherFromDraft(const VoucherDraftState& draft, int sequence, TimePoint now) {
    Voucher v;
    // Sequence 12 gives "voucher-12". lastStoredVoucherSequence reads the trailing digits back, so
    // the id must keep ending in the sequence.
    v.id = QStringLiteral("voucher-") + QString::number(sequence);
    v.date = voucherDate(draft, now);
    // Works from v.date, which must be set by now, so the number and the voucher share one date.
    v.number =
        DocumentNumberGenerator::generate(v.date, sequence, voucherTypeNumberPrefix(draft.type));
    v.type = draft.type;
    v.branchId = draft.branchId;
    v.description = draft.description;
    v.lines = draft.lines;
    // The debit side is enough: in a validated draft the credit side comes to the same amount.
    v.totalAmount = totalOf(draft.lines, VoucherLineDirection::debit);
    v.partyName = trimmedOrNone(draft.partyName);
    v.notes = trimmedOrNone(draft.notes);
    return v;
}

}  // namespace dovrel
