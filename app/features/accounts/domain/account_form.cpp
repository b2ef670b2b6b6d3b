/*
 * Carries an account into the dialog's text fields and back. Both functions must get the same
 * edited account: the form holds neither its id nor its description, so the save takes them from
 * there.
 */
#include "features/accounts/domain/account_form.h"

#include "core/utils/number_text.h"
#include "core/utils/money_rounding.h"

namespace dovrel {

AccountForm accountFormFor(const std::optional<Account>& edited,
                           const std::optional<QString>& parentId, const QString& suggestedCode,
                           int decimals) {
    AccountForm form;
    // A given parent wins over the edited account's own, in an edit too.
    form.parentId = parentId ? parentId : (edited ? edited->parentId : std::nullopt);
    if (!edited) {
        form.code = suggestedCode;
        form.openingBalance = QStringLiteral("0");
        return form;
    }
    form.code = edited->code;
    form.name = edited->name;
    form.openingBalance = MoneyRounding::text(edited->openingBalance, decimals);
    form.type = edited->type;
    form.branchId = edited->branchId;
    form.isActive = edited->isActive;
    return form;
}

std::optional<Account> accountFromForm(const AccountForm& form,
                                       const std::optional<Account>& edited, TimePoint now) {
    // The name is the only field that can stop a save; an empty code is accepted.
    const QString name = form.name.trimmed();
    if (name.isEmpty()) return std::nullopt;
    // Built from scratch, not copied from the edited account, so a field added to Account must be
    // set here or an edit resets it to its default.
    Account account;
    account.id = edited ? edited->id
                        : QStringLiteral("acc-") + QString::number(microsSinceEpoch(now));
    account.code = form.code.trimmed();
    account.name = name;
    account.type = form.type;
    account.parentId = form.parentId;
    account.branchId = form.branchId;
    // Text such as "abc", or none at all, is stored as 0 without a message to the caller.
    account.openingBalance = parseFiniteNumber(form.openingBalance.trimmed()).value_or(0);
    account.isActive = form.isActive;
    // The dialog has no description field; an edit keeps the stored one.
    if (edited) account.description = edited->description;
    return account;
}

}  // namespace dovrel
