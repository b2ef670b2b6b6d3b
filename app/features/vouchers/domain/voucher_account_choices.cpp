/*
 * Sorts the active accounts by their id into cash or bank and counterparties, in one pass that
 * keeps the chart's order in all three lists.
 */
#include "features/vouchers/domain/voucher_account_choices.h"

#include "features/accounts/domain/account_ids.h"

namespace dovrel {

VoucherAccountChoices voucherAccountChoices(const QList<Account>& chart) {
    VoucherAccountChoices choices;
    for (const Account& account : chart) {
        if (!account.isActive) continue;
        choices.all.append(account);
        (isCashOrBankAccountId(account.id) ? choices.cashOrBank : choices.counterparty)
            .append(account);
    }
    return choices;
}

}  // namespace dovrel
