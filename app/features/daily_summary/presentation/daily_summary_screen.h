/*
 * Declares the summary page as a widget that holds its controls, its table model and three
 * provider watches. The accessors hand out the inner widgets, and the private functions split into
 * builders, run once by the constructor, and show functions, run again on each change from a
 * watch.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/daily_summary/application/daily_summary_providers.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace dovrel {

class DailyIncomeTableModel;
class SnackBar;
class DayFilterButton;
class ReportSummaryCard;

// The income and expense lines of a period with their totals, one card per branch and the
// period's sales figures. The filter and the manual entries belong to the daily summary's
// providers, so they are still there when the screen is opened again.
class DailySummaryScreen final : public QWidget {
public:
    explicit DailySummaryScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // The accessors lend pointers to objects the screen's widget tree owns; callers must not
    // delete them.
    QTableView* table() const { return table_; }
    DailyIncomeTableModel* model() const { return model_; }
    const QList<ReportSummaryCard*>& cards() const { return cards_; }
    QWidget* branchList() const { return branchList_; }
    QLabel* periodLine() const { return periodLine_; }
    QComboBox* periodField() const { return period_; }
    QComboBox* branchField() const { return branch_; }
    QComboBox* sourceField() const { return source_; }
    DayFilterButton* anchorField() const { return anchor_; }
    DayFilterButton* fromField() const { return from_; }
    DayFilterButton* toField() const { return to_; }
    QPushButton* manualIncomeButton() const { return manual_; }
    QPushButton* exportButton() const { return export_; }
    SnackBar* snackBar() const { return snackBar_; }

    void exportCsv();

private:
    QWidget* buildHeader();
    QWidget* buildCards();
    QWidget* buildBody();
    // Sends a whole filter state to the provider, unless it equals the present one.
    void changeFilters(const DailyIncomeFiltersState& next);
    void showFilters();
    void fillBranches();
    void showSummary();
    QCoro::Task<> addManualIncome();

    // Borrowed; it has to outlive the screen.
    ProviderContainer& container_;
    QLabel* periodLine_ = nullptr;
    QComboBox* period_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* source_ = nullptr;
    DayFilterButton* anchor_ = nullptr;
    DayFilterButton* from_ = nullptr;
    DayFilterButton* to_ = nullptr;
    QPushButton* manual_ = nullptr;
    QPushButton* export_ = nullptr;
    // In the order of the titles in buildCards, which showSummary relies on.
    QList<ReportSummaryCard*> cards_;
    QWidget* branchList_ = nullptr;
    // The layout of branchList_, emptied and refilled by showSummary.
    QVBoxLayout* branchColumn_ = nullptr;
    QTableView* table_ = nullptr;
    DailyIncomeTableModel* model_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    // The watches are declared last, so they are destroyed first, before the base class deletes
    // the child widgets their callbacks write to.
    ProviderWatch<DailyIncomeSummaryController> summary_;
    ProviderWatch<DailyIncomeFiltersController> filters_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
