/*
 * Declares a passive details panel: its owner pushes an account in through display() and listens
 * to four signals for what the user wants done. The panel holds no copy of the account, only the
 * widgets that show it.
 */
#pragma once

#include "features/accounts/domain/account.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace dovrel {

class DetailLine;
class MiniBadge;

// The selected account: name, type, code, balance, branch and state, with its buttons.
class AccountQuickDetails final : public QWidget {
    Q_OBJECT

public:
    explicit AccountQuickDetails(QWidget* parent = nullptr);

    // None shows "اختر حسابا".
    void display(const std::optional<Account>& account, const QString& balanceText,
              const QString& branchName, bool deletable);

    QPushButton* editButton() const { return edit_; }
    QPushButton* childButton() const { return child_; }
    QPushButton* toggleButton() const { return toggle_; }
    QPushButton* deleteButton() const { return delete_; }

Q_SIGNALS:
    // None of these signals names the account, so the owner must pair them with the one it last
    // displayed.
    void editRequested();
    void addChildRequested();
    void toggleRequested();
    void deleteRequested();

private:
    QStackedLayout* stack_;
    QLabel* name_;
    QWidget* badgeSlot_;
    // Null until the first account is displayed, then replaced on each later one.
    MiniBadge* badge_ = nullptr;
    DetailLine* code_;
    DetailLine* balance_;
    DetailLine* branch_;
    DetailLine* state_;
    QPushButton* edit_;
    QPushButton* child_;
    QPushButton* toggle_;
    QPushButton* delete_;
};

}  // namespace dovrel
