#pragma once

#include "core/state/provider_watch.h"
#include "features/accounts/application/filtered_journal_entries_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QListView;

namespace dovrel {

class DatePickerDialog;
class FigurePill;
class JournalEntryListModel;
class SnackBar;

// The journal with a quick search and four filters, its count and totals, a movement row per
// entry, and a CSV export of what is listed.
class AccountMovementsScreen final : public QWidget {
public:
    explicit AccountMovementsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    JournalEntryListModel* model() const { return model_; }
    QLineEdit* searchField() const { return search_; }
    QComboBox* branchBox() const { return branch_; }
    QComboBox* accountBox() const { return account_; }
    QComboBox* kindBox() const { return kind_; }
    QPushButton* dateButton() const { return date_; }
    QPushButton* csvButton() const { return csv_; }
    SnackBar* snackBar() const { return snackBar_; }
    DatePickerDialog* datePicker() const { return picker_; }

    void exportCsv();
    void openDetails(int row);

private:
    void refresh();
    void refreshPickers();
    // The listing read with these filters, none when the store could not be read.
    void showListing(const JournalEntryFiltersState& filters,
                     std::optional<JournalEntriesListing> listing);
    void pickDate();

    ProviderContainer& container_;
    JournalEntryListModel* model_;
    QListView* list_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* account_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPushButton* date_ = nullptr;
    QPushButton* csv_ = nullptr;
    FigurePill* count_ = nullptr;
    FigurePill* debit_ = nullptr;
    FigurePill* credit_ = nullptr;
    SnackBar* snackBar_;
    DatePickerDialog* picker_ = nullptr;
    ProviderWatch<FilteredJournalEntriesController> entries_;
    ProviderWatch<BranchesController> branches_;
    // The number of the newest read asked for; a worker's answer to an older one is stale.
    std::shared_ptr<std::atomic<std::uint64_t>> latestRead_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace dovrel
