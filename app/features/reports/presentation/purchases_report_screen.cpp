#include "features/reports/presentation/purchases_report_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/data/purchases_report_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/period_report_frame.h"
#include "shared/widgets/report_export_flow.h"
#include "features/reports/presentation/purchases_report_table_model.h"
#include "features/settings/application/store_money.h"

#include <QTableView>
#include <QVBoxLayout>

namespace dovrel {

namespace {

constexpr int exportBatch = 500;

PeriodReportFrame::Texts texts() {
    return {
        QStringLiteral("تقارير المشتريات"),
        QStringLiteral("قراءة أوضح لفواتير الشراء، الموردين، الكميات، والفروع ضمن واجهة تقرير أكثر "
                       "هدوءًا ومهنية."),
        {QStringLiteral("عدد الفواتير"), QStringLiteral("إجمالي الشراء"),
         QStringLiteral("إجمالي الكميات")},
        {QStringLiteral("ابحث برقم الفاتورة أو المورد أو المنتج وحدد الفترة والفرع للوصول السريع "
                        "إلى التقرير المطلوب."),
         QStringLiteral("رقم الفاتورة أو المورد أو المنتج"), QStringLiteral("المورد"),
         QStringLiteral("كل الموردين")},
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(),
          QStringLiteral("عدد فواتير الشراء المطابقة للفلاتر الحالية")},
         {QStringLiteral("إجمالي الشراء"), AppColors::green(),
          QStringLiteral("إجمالي قيمة فواتير الشراء ضمن الفترة المحددة")},
         {QStringLiteral("متوسط الفاتورة"), AppColors::darkOrange(),
          QStringLiteral("متوسط قيمة فاتورة الشراء الواحدة")},
         {QStringLiteral("إجمالي الكميات"), AppColors::darkOrange(),
          QStringLiteral("إجمالي وحدات الأصناف ضمن هذا التقرير")}},
        1180,
        QStringLiteral("purchasesReportTable"),
    };
}

}  // namespace

PurchasesReportScreen::PurchasesReportScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new PurchasesReportTableModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)),
      frame_(new PeriodReportFrame(texts(), container.read(purchasesReportFiltersProvider).state(),
                                   model_, this)) {
    setObjectName(QStringLiteral("purchasesReportScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(frame_);
    connect(frame_, &PeriodReportFrame::exportRequested, this, &PurchasesReportScreen::exportCsv);
    connect(frame_->filterPanel(), &ReportFilterPanel::filtersEdited, this,
            [this](const ReportFiltersState& next) {
                container_.read(purchasesReportFiltersProvider).set(next);
                showReport();
            });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillChoices();
                                                      showReport();
                                                  });
    customers_ = ProviderWatch<CustomerListController>(
        container_, supplierCustomersProvider, this, [this](CustomerListController&) { fillChoices(); });
    fillChoices();
    showReport();
}

QTableView* PurchasesReportScreen::table() const { return frame_->table(); }

MiniSummaryCard* PurchasesReportScreen::card(int index) const { return frame_->card(index); }

SnackBar* PurchasesReportScreen::snackBar() const { return frame_->snackBar(); }

void PurchasesReportScreen::fillChoices() {
    ReportFilterPanel::Choices branches;
    for (const Branch& b : container_.read(branchesProvider).state()) branches.append({b.id, b.name});
    ReportFilterPanel::Choices customers;
    for (const Customer& c : container_.read(supplierCustomersProvider).state()) {
        customers.append({c.id, c.name});
    }
    model_->setBranchNames(ReportReading::branchNames(container_));
    frame_->filterPanel()->setChoices(branches, customers);
}

void PurchasesReportScreen::showReport() {
    const ReportFiltersState filters = frame_->filterPanel()->filters();
    const PurchasesReportFigures figures = ReportReading::purchasesFigures(container_, filters);
    const StoreMoney money(container_);
    const QString count = QString::number(figures.count);
    const QString total = money.format(figures.totalSum);
    const QString quantity = QString::number(figures.totalQuantity);
    frame_->setFigures({count, total, money.format(figures.averageTotal()), quantity},
                       {count, total, quantity});
    model_->reload([this, filters](const std::optional<ReportRowKey>& after, int limit) {
        return ReportReading::purchasesPage(container_, filters, after, limit);
    });
}

void PurchasesReportScreen::exportCsv() {
    const ReportFiltersState filters = frame_->filterPanel()->filters();
    const QHash<QString, QString> names = ReportReading::branchNames(container_);
    const int decimals = StoreMoney(container_).decimals();
    exportReport(container_, this, frame_->snackBar(),
                 ReportCsv::fileName(QStringLiteral("purchases_report_"), platform().clock->now()),
                 ReportCsv::purchasesHeaders(),
                 pagedBatches<ReportRowKey>([filters, names, decimals](
                                                SqliteDatabase& db, const std::optional<ReportRowKey>& after) {
                     const PurchasesReportPage page =
                         readPurchasesReportPage(db, filters, after, exportBatch);
                     QList<QStringList> lines;
                     for (const PurchasesReportRow& purchase : page.rows) {
                         lines.append(ReportCsv::purchaseCells(
                             purchase, names.value(purchase.branchId), decimals));
                     }
                     return std::pair{lines, page.next};
                 }));
}

}  // namespace dovrel
