/*
 * Connects the frame of a period report with the store's filters, branches and counterparts, and
 * leaves the figures, rows and export lines to the subclass. An edit in the filter panel is stored
 * and then shown; a change of branches refills the choices and shows the report again. Showing and
 * exporting both take their filters from the panel. Subclass overrides are needed for this, so the
 * subclass calls start() once its own members exist.
 */
#include "features/reports/presentation/period_report_screen.h"

#include "core/platform/platform_services.h"
#include "features/branches/application/branches_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/domain/report_csv.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/report_export_flow.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

namespace dovrel {

PeriodReportScreen::PeriodReportScreen(ProviderContainer& container,
                                       const PeriodReportFrame::Texts& texts,
                                       const Provider<ReportFiltersController>& filters,
                                       const Provider<CustomerListController>& counterparts,
                                       QAbstractItemModel* model, QWidget* parent)
    : QWidget(parent),
      container_(container),
      counterparts_(counterparts),
      frame_(new PeriodReportFrame(texts, container.read(filters).state(), model, this)) {
    // The screen owns the model from here on, whatever parent it came with.
    model->setParent(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(frame_);
    connect(frame_, &PeriodReportFrame::exportRequested, this, &PeriodReportScreen::exportCsv);
    // The provider is captured by reference, as counterparts_ is held, so both must outlive the
    // screen. The edit is stored before the refresh, so a report reading the store finds the same
    // filters as the panel.
    connect(frame_->filterPanel(), &ReportFilterPanel::filtersEdited, this,
            [this, &filters](const ReportFiltersState& next) {
                container_.read(filters).set(next);
                refresh();
            });
}

void PeriodReportScreen::start() {
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillChoices();
                                                      refresh();
                                                  });
    // A change of counterparts refills the choices without reading the rows again.
    counterpartsWatch_ = ProviderWatch<CustomerListController>(
        container_, counterparts_, this, [this](CustomerListController&) { fillChoices(); });
    // Choices come first: fillChoices hands the branch names to the subclass before showReport has
    // rows to show with them.
    fillChoices();
    refresh();
}

// StoreMoney is made anew for each amount, so the function holds no currency settings of its own.
// It refers to the container, which must outlive it.
std::function<QString(double)> PeriodReportScreen::money(ProviderContainer& container) {
    return [&container](double amount) { return StoreMoney(container).format(amount); };
}

QTableView* PeriodReportScreen::table() const { return frame_->table(); }

ReportSummaryCard* PeriodReportScreen::card(int index) const { return frame_->card(index); }

SnackBar* PeriodReportScreen::snackBar() const { return frame_->snackBar(); }

void PeriodReportScreen::fillChoices() {
    ReportFilterPanel::Choices branches;
    for (const Branch& b : container_.read(branchesProvider).state()) branches.append({b.id, b.name});
    ReportFilterPanel::Choices counterparts;
    for (const Customer& c : container_.read(counterparts_).state()) {
        counterparts.append({c.id, c.name});
    }
    setBranchNames(ReportReading::branchNames(container_));
    frame_->filterPanel()->setChoices(branches, counterparts);
}

void PeriodReportScreen::refresh() { showReport(frame_->filterPanel()->filters()); }

// Filters, branch names and decimals are read at the moment of export, so the file follows what
// the panel holds then.
void PeriodReportScreen::exportCsv() {
    const Export report = exportOf(frame_->filterPanel()->filters(),
                                   ReportReading::branchNames(container_),
                                   StoreMoney(container_).decimals());
    exportReport(container_, this, frame_->snackBar(),
                 ReportCsv::fileName(report.filePrefix, platform().clock->now()), report.headers,
                 report.batches);
}

}  // namespace dovrel
