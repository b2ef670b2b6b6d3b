#pragma once

#include "features/accounts/domain/account.h"
#include "features/accounts/domain/account_form.h"
#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;

namespace dovrel {

class ToggleSwitch;

// Adds or edits an account. Accepted with the account to store; a save with a blank name does
// nothing and the dialog stays open. The branch box follows the store's branch list: a branch
// picked here that the list loses gives way, in the box, to the one new documents go to; the
// edited account's own branch stays as stored ("فرع غير معروف" once the list lacks it).
class AccountDialog final : public QDialog {
public:
    AccountDialog(const std::optional<Account>& edited, const AccountForm& start,
                  const QList<Account>& chart, ProviderContainer& container,
                  QWidget* parent = nullptr);

    const std::optional<Account>& result() const { return result_; }
    AccountForm form() const;
    void save();

private:
    void fillBranches(const std::optional<QString>& chosen);

    ProviderContainer& container_;
    ProviderWatch<BranchesController> branches_;
    std::optional<Account> edited_;
    std::optional<Account> result_;
    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* opening_;
    QComboBox* type_;
    QComboBox* parent_;
    QComboBox* branch_;
    ToggleSwitch* active_;
};

}  // namespace dovrel
