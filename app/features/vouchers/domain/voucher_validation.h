#pragma once

#include "features/vouchers/domain/voucher_draft_state.h"
#include "shared/models/voucher.h"

#include <QString>

#include <optional>

namespace dovrel {

// The first message of VoucherMessages that applies, or none when the draft can be saved.
// Totals are compared at the currency's decimal digits.
std::optional<QString> validateVoucherDraft(const VoucherDraftState& draft, int decimals);

// The saved form of a valid draft recorded at `now`: id and number from the sequence, dated as
// voucherDate says, total of the debit lines, party name and notes trimmed (none when that
// leaves nothing).
Voucher voucherFromDraft(const VoucherDraftState& draft, int sequence, TimePoint now);

}  // namespace dovrel
