#pragma once

#include "core/services/report_csv_export.h"
#include "core/state/provider.h"
#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/reports/application/report_filters_controller.h"
#include "features/reports/domain/sales_report.h"
#include "features/reports/presentation/period_report_frame.h"
#include "shared/widgets/report_export_flow.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAbstractItemModel;
class QTableView;

namespace dovrel {

class ProviderContainer;
class ReportSummaryCard;
class SnackBar;
class SqliteDatabase;

// A report over a period that the sales and purchases reports fill in: its frame, the filters
// the open store keeps for it, the choice of branch and of counterpart (customer or supplier),
// and the export of its rows. A report gives its figures, its pages and its export's lines.
class PeriodReportScreen : public QWidget {
public:
    QTableView* table() const;
    ReportSummaryCard* card(int index) const;
    SnackBar* snackBar() const;
    void exportCsv();

protected:
    // What the export writes: the file's name before its date, the header and the lines.
    struct Export {
        QString filePrefix;
        QStringList headers;
        ReportCsvExport::Batches batches;
    };

    PeriodReportScreen(ProviderContainer& container, const PeriodReportFrame::Texts& texts,
                       const Provider<ReportFiltersController>& filters,
                       const Provider<CustomerListController>& counterparts,
                       QAbstractItemModel* model, QWidget* parent);
    // Fills the choices and shows the report; the report's constructor calls it last.
    void start();

    // Amounts in the store's currency, for a report's table.
    static std::function<QString(double)> money(ProviderContainer& container);

    // The export's lines: the report's pages from its first, each row in its cells.
    template <typename Page, typename Row>
    static ReportCsvExport::Batches rowBatches(
        Page (*read)(SqliteDatabase&, const ReportFiltersState&, const std::optional<ReportRowKey>&,
                     int),
        QStringList (*cells)(const Row&, const QString&, int), const ReportFiltersState& filters,
        const QHash<QString, QString>& branchNames, int decimals) {
        return pagedBatches<ReportRowKey>(
            [=](SqliteDatabase& db, const std::optional<ReportRowKey>& after) {
                const Page page = read(db, filters, after, exportBatch);
                QList<QStringList> lines;
                for (const Row& row : page.rows) {
                    lines.append(cells(row, branchNames.value(row.branchId), decimals));
                }
                return std::pair{lines, page.next};
            });
    }

    virtual void setBranchNames(const QHash<QString, QString>& names) = 0;
    // Shows the figures and the first page of the rows for the filters.
    virtual void showReport(const ReportFiltersState& filters) = 0;
    virtual Export exportOf(const ReportFiltersState& filters,
                            const QHash<QString, QString>& branchNames, int decimals) const = 0;

    PeriodReportFrame* frame() const { return frame_; }

    ProviderContainer& container_;

private:
    static constexpr int exportBatch = 500;

    void fillChoices();
    void refresh();

    const Provider<CustomerListController>& counterparts_;
    PeriodReportFrame* frame_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomerListController> counterpartsWatch_;
};

}  // namespace dovrel
