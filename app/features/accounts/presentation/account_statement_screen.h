/*
 * Declares a screen that keeps no statement data of its own: the account, filters and figures live
 * in providers, and the members here are the widgets and the watches that tell it to redraw. The
 * work converges on refresh(), while pickDate() and exportCsv() answer the buttons.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/accounts/application/account_statement_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace dovrel {

class DatePickerDialog;
class ElidedLabel;
class MiniSummaryCard;
class SnackBar;
class StatementTableModel;

// One account's journal lines in a period and branch, with the running balance, four totals
// and a CSV export.
class AccountStatementScreen final : public QWidget {
public:
    explicit AccountStatementScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    StatementTableModel* model() const { return model_; }
    QComboBox* accountBox() const { return account_; }
    QComboBox* branchBox() const { return branch_; }
    QPushButton* csvButton() const { return csv_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* endButton() const { return end_; }
    SnackBar* snackBar() const { return snackBar_; }
    // The date picker open now, if any.
    DatePickerDialog* datePicker() const { return picker_; }

    // Does nothing when no account is chosen.
    void exportCsv();

private:
    void refresh();
    void refreshPickers();
    // True picks the first day of the period, false the last.
    void pickDate(bool start);

    // Held by reference and used in later callbacks, so the container must outlive the screen.
    ProviderContainer& container_;
    StatementTableModel* model_;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    QComboBox* account_ = nullptr;
    QComboBox* branch_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* end_ = nullptr;
    QToolButton* clearStart_ = nullptr;
    QToolButton* clearEnd_ = nullptr;
    ElidedLabel* infoAccount_ = nullptr;
    ElidedLabel* infoBranch_ = nullptr;
    ElidedLabel* infoPeriod_ = nullptr;
    MiniSummaryCard* opening_ = nullptr;
    MiniSummaryCard* debit_ = nullptr;
    MiniSummaryCard* credit_ = nullptr;
    MiniSummaryCard* closing_ = nullptr;
    SnackBar* snackBar_;
    // Non-null only while a picker exists; this also blocks a second one.
    DatePickerDialog* picker_ = nullptr;
    // Assigned at the end of the constructor, once the widgets exist. Being declared last, the
    // watches are destroyed before the other members their callbacks use.
    ProviderWatch<AccountStatementController> statement_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
