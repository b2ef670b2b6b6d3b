#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/users/application/users_controller.h"
#include "features/work_sessions/application/work_sessions_controller.h"
#include "features/work_sessions/application/work_shift_filters_controller.h"

#include <QCoroTask>
#include <QWidget>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace dovrel {

class MiniSummaryCard;
class SnackBar;
class WorkShiftListModel;

// The store's work shifts, newest first, read a page at a time: three figures over all of
// them, the branch, user and status filter (kept while the program runs), and the open and
// close dialogs. A click on a card shows the shift in full.
class WorkSessionsScreen final : public QWidget {
public:
    explicit WorkSessionsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    SnackBar* snackBar() const { return snackBar_; }

private:
    QWidget* buildHeader();
    QWidget* buildFilters();
    QWidget* buildFigures();
    QWidget* buildList();
    void fillChoices();
    void showShifts();
    void showShiftsSoon();
    void changeFilters(const WorkShiftFiltersState::Changes& changes);
    QCoro::Task<> openShift();
    QCoro::Task<> closeShift(bool notice);
    void showDetails(int row);

    ProviderContainer& container_;
    WorkShiftListModel* model_;
    QPushButton* shiftButton_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* user_ = nullptr;
    QComboBox* status_ = nullptr;
    MiniSummaryCard* count_ = nullptr;
    MiniSummaryCard* open_ = nullptr;
    MiniSummaryCard* sales_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    bool refreshPending_ = false;
    ProviderWatch<WorkSessionsController> shifts_;
    ProviderWatch<WorkShiftFiltersController> filters_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<UsersController> users_;
};

}  // namespace dovrel
