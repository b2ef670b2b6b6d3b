/*
 * Builds the expense form from the accounts known when it opens and hands back the amount, the
 * statement and the chosen account's id. The chart is used only to fill the list, so later account
 * changes do not reach an open dialog.
 */
#include "features/quick_actions/presentation/quick_expense_dialog.h"

#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/quick_actions/domain/quick_action_rules.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QLineEdit>

namespace dovrel {

QuickExpenseDialog::QuickExpenseDialog(const QList<Account>& chart, QWidget* parent)
    : QuickFormDialog(QStringLiteral("إضافة صرفية"), 420, QStringLiteral("quickExpenseDialog"),
                      parent) {
    amount_ = addLine(QStringLiteral("المبلغ"), QStringLiteral("quickExpenseAmount"), &amountRow_);
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    description_ = addLine(QStringLiteral("البيان"), QStringLiteral("quickExpenseDescription"),
                           &descriptionRow_);
    account_ = new QComboBox(this);
    addField(QStringLiteral("الحساب"), account_, QStringLiteral("quickExpenseAccount"));
    const QList<Account> choices = expenseAccountChoices(chart);
    // The name is shown and the id travels as item data, so accounts with equal names stay
    // distinct.
    for (const Account& a : choices) account_->addItem(a.name, a.id);
    if (const auto initial = initialExpenseAccountId(choices)) {
        // The initial id comes from the same choices, so findData finds it; without this step the
        // combo would stay on its first item.
        account_->setCurrentIndex(account_->findData(*initial));
    }
}

bool QuickExpenseDialog::check() {
    amountRow_->setError(quickAmountError(amount_->text()));
    descriptionRow_->setError(required(description_->text(), QStringLiteral("البيان مطلوب")));
    if (!amountRow_->errorText().isEmpty() || !descriptionRow_->errorText().isEmpty()) return false;
    // Parsed again from the text that passed above, so the optional holds a value. With no
    // accounts offered, the current data is invalid and the account id becomes an empty text.
    payload_ = Payload{*quickAmount(amount_->text()), description_->text().trimmed(),
                       account_->currentData().toString()};
    return true;
}

QCoro::Task<std::optional<QuickExpensePayload>> QuickExpenseDialog::show(ProviderContainer& container,
                                                                        QWidget* parent) {
    return awaitQuickDialog(QPointer<QuickExpenseDialog>(
        new QuickExpenseDialog(container.read(accountsProvider).state(), parent)));
}

}  // namespace dovrel
