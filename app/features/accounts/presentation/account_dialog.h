#pragma once

#include "features/accounts/domain/account.h"
#include "features/accounts/domain/account_form.h"
#include "features/branches/domain/branch.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;

namespace dovrel {

class ToggleSwitch;

// Adds or edits an account. Accepted with the account to store; a save with a blank name does
// nothing and the dialog stays open.
class AccountDialog final : public QDialog {
public:
    AccountDialog(const std::optional<Account>& edited, const AccountForm& start,
                  const QList<Account>& chart, const QList<Branch>& branches,
                  QWidget* parent = nullptr);

    const std::optional<Account>& result() const { return result_; }
    AccountForm form() const;
    void save();

private:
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
