/*
 * Declares the widget for shortage requests, with two list views, one for the requests and one for
 * the report, and the filter fields they share. Five watched controllers feed it: the views,
 * filters and report of the shortages, plus the branches and the suppliers. Edits to the filters
 * are meant to pass through one private method that changes the filter state, while the show and
 * fill methods bring widgets in line with the controllers. Actions that wait for an answer are
 * coroutines; the others return at once.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/shortages/application/shortage_views_controller.h"
#include "features/shortages/domain/shortage_entry.h"

#include <QCoroTask>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace dovrel {

class MiniSummaryCard;
class ShortageListModel;
class SnackBar;
struct ShortageOutputResult;

// Shortage and preparation requests: a list with its preparation board and a report of a
// period, one filter row for both, and per entry details, edit, print, WhatsApp, status and
// delete.
class ShortagesScreen final : public QWidget {
public:
    explicit ShortagesScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // These accessors hand out the screen's own widgets and models; a caller may use them but must
    // not delete them.
    QTabBar* tabs() const { return tabs_; }
    QLineEdit* searchField() const { return search_; }
    QComboBox* branchFilter() const { return branch_; }
    QComboBox* statusFilter() const { return status_; }
    QComboBox* supplierFilter() const { return supplier_; }
    QComboBox* periodField() const { return period_; }
    QPushButton* fromField() const { return from_; }
    QPushButton* toField() const { return to_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* resetButton() const { return reset_; }
    QListView* list() const { return list_; }
    QListView* reportList() const { return reportList_; }
    ShortageListModel* listModel() const { return listModel_; }
    ShortageListModel* reportModel() const { return reportModel_; }
    QLabel* listEmpty() const { return listEmpty_; }
    QLabel* reportEmpty() const { return reportEmpty_; }
    SnackBar* snackBar() const { return snack_; }
    // The numbers of a group of summary cards, in the order they are shown: "header" (4),
    // "rail" (6) or "report" (6).
    QStringList cardValues(const QString& group) const;

    // What the buttons and the card's parts do, for the row of the list.
    QCoro::Task<> addEntry();
    // The entry is taken by value because a coroutine can outlive the call: its frame keeps this
    // copy across each suspension, where a reference could dangle once the list changes.
    QCoro::Task<> editEntry(ShortageEntry entry);
    QCoro::Task<> deleteEntry(ShortageEntry entry);
    QCoro::Task<> showDetails(ShortageEntry entry);
    void setStatus(const ShortageEntry& entry, ShortageStatus status);
    QMenu* openActionsMenu(int row);
    void clickCardPart(int row, const QPoint& point);
    void printReport();
    void exportCsv();
    void shareReport();
    void printEntry(const ShortageEntry& entry);
    void shareEntry(const ShortageEntry& entry);

protected:
    // Qt calls this only for objects on which the screen was installed as a filter; returning true
    // stops the event from reaching the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildListTab();
    QWidget* buildReportTab();
    void showViews();
    void showFilters();
    void showReportState();
    void fillBranches();
    void fillSuppliers();
    // The callback gets the filter state by mutable reference, so one call can alter several
    // fields together, such as both ends of a period.
    void changeFilters(const std::function<void(ShortageFiltersState&)>& change);
    QCoro::Task<> pickDate(bool from);
    void notify(const QString& text);
    void tell(const ShortageOutputResult& result);

    ProviderContainer& container_;
    // Keep the watches below container_: members are initialised in declaration order, and a watch
    // is built from the container. They are destroyed before the QWidget base deletes its child
    // widgets.
    ProviderWatch<ShortageViewsController> views_;
    ProviderWatch<ShortageFiltersController> filters_;
    ProviderWatch<ShortageReportController> report_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomerListController> suppliers_;

    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QComboBox* period_ = nullptr;
    QPushButton* from_ = nullptr;
    QPushButton* to_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* reset_ = nullptr;
    QList<MiniSummaryCard*> headerCards_;
    QList<MiniSummaryCard*> railCards_;
    QList<MiniSummaryCard*> reportCards_;
    // The list and the report have a model each, so the rows of one can change without touching
    // the other.
    ShortageListModel* listModel_ = nullptr;
    ShortageListModel* reportModel_ = nullptr;
    QListView* list_ = nullptr;
    QListView* reportList_ = nullptr;
    QLabel* listEmpty_ = nullptr;
    QLabel* reportEmpty_ = nullptr;
    QStackedWidget* listPages_ = nullptr;
    QStackedWidget* reportPages_ = nullptr;
    SnackBar* snack_ = nullptr;
};

}  // namespace dovrel
