#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/current_branch_controller.h"
#include "features/branches/application/selected_branch_notifier.h"

#include <QWidget>

class QTableView;

namespace dovrel {

class BranchActivity;
class BranchesTableDelegate;
class BranchesTableModel;
class MiniSummaryCard;
class SnackBar;
enum class BranchRowAction;

// The branches of the store with their stock and documents: choose the branch new documents go
// to, add, edit, activate, make primary and delete.
class BranchesScreen final : public QWidget {
public:
    // Takes `activity` as its child.
    BranchesScreen(ProviderContainer& container, BranchActivity* activity,
                   QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    BranchesTableDelegate* delegate() const { return delegate_; }
    SnackBar* snackBar() const { return snackBar_; }

    void addBranch();
    void runAction(int row, BranchRowAction action);

private:
    QWidget* buildTable();
    void refresh();
    void openDialog(const std::optional<Branch>& branch);
    void report(const std::optional<QString>& refusal);

    ProviderContainer& container_;
    BranchActivity* activity_;
    BranchesTableModel* model_;
    BranchesTableDelegate* delegate_ = nullptr;
    QTableView* table_ = nullptr;
    SnackBar* snackBar_;
    MiniSummaryCard* count_ = nullptr;
    MiniSummaryCard* current_ = nullptr;
    MiniSummaryCard* active_ = nullptr;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<SelectedBranchNotifier> selected_;
    ProviderWatch<CurrentBranchController> currentBranch_;
};

}  // namespace dovrel
