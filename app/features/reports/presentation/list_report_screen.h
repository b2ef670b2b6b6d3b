#pragma once

#include "core/state/provider.h"
#include "features/reports/application/report_filters_controller.h"
#include "features/reports/domain/report_filters.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace dovrel {

class MiniSummaryCard;
class ProviderContainer;
class RecordRowDelegate;
class SnackBar;

// A report shown as a list of record rows that the customer debts and product balances reports
// fill in: its title with print and CSV buttons, a search and a branch choice kept in the
// store's filters, three key figures, the rows or an empty note, and a snack bar. A report adds
// its own header buttons and filters, fills the branch list and shows its rows.
class ListReportScreen : public QWidget {
public:
    QLineEdit* searchEdit() const { return search_; }
    QComboBox* branchBox() const { return branch_; }
    MiniSummaryCard* card(int index) const;
    SnackBar* snackBar() const { return snackBar_; }

    virtual void exportCsv() = 0;

    static constexpr int searchDelayMs = 150;

protected:
    struct Card {
        QString title;
        QColor colour;
        const char* objectName;
    };
    // What a report's frame shows; object names are given whole.
    struct Layout {
        QString title;
        QString csvButtonName;
        QString searchName;
        QString searchPlaceholder;
        int searchWidth;
        QString branchName;
        int branchWidth;
        QList<Card> cards;
        QString listName;
        QString emptyText;
        QString emptyName;
    };

    ListReportScreen(ProviderContainer& container, const Provider<ReportFiltersController>& filters,
                     QWidget* parent);
    // Lays the screen out around `model`; `headerActions` stand between print and CSV, `filters`
    // after the branch choice. The report's constructor calls it before reading the store.
    void build(const Layout& layout, QAbstractItemModel* model, const QList<QWidget*>& headerActions,
               const QList<QWidget*>& filters);

    RecordRowDelegate* delegate() const { return delegate_; }
    const ReportFiltersState& filters() const;
    // Changes the stored filters and shows the report they give.
    void editFilters(const std::function<void(ReportFiltersState&)>& edit);
    void setCard(int index, const QString& value);
    // Shows the rows, or the empty note when there are none.
    void showRowsOrEmpty();

    virtual void showReport() = 0;

    ProviderContainer& container_;

private:
    const Provider<ReportFiltersController>& filters_;
    QAbstractItemModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QList<MiniSummaryCard*> cards_;
    RecordRowDelegate* delegate_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    SnackBar* snackBar_ = nullptr;
};

}  // namespace dovrel
