#include "features/reports/presentation/sales_report_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/data/sales_report_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/period_report_frame.h"
#include "shared/widgets/report_export_flow.h"
#include "features/reports/presentation/sales_report_table_model.h"
#include "features/settings/application/store_money.h"

#include <QTableView>
#include <QVBoxLayout>

namespace dovrel {

namespace {

constexpr int exportBatch = 500;

PeriodReportFrame::Texts texts() {
    return {
        QStringLiteral("تقارير المبيعات"),
        QStringLiteral("متابعة أوضح لفواتير البيع، العملاء، الفروع، وحركة التحصيل ضمن مساحة تقرير "
                       "أكثر نظافة وتنظيمًا."),
        {QStringLiteral("عدد الفواتير"), QStringLiteral("إجمالي المبيعات"),
         QStringLiteral("الربح التقريبي")},
        {QStringLiteral("ابحث برقم الفاتورة أو العميل وحدد الفترة والفرع للوصول السريع للتقرير "
                        "المطلوب."),
         QStringLiteral("رقم الفاتورة أو العميل أو طريقة الدفع"), QStringLiteral("العميل"),
         QStringLiteral("كل العملاء")},
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(),
          QStringLiteral("عدد الفواتير المطابقة للفلاتر الحالية")},
         {QStringLiteral("إجمالي المبيعات"), AppColors::green(),
          QStringLiteral("إجمالي قيمة الفواتير بعد احتساب الضريبة والخصم")},
         {QStringLiteral("متوسط الفاتورة"), AppColors::darkOrange(),
          QStringLiteral("متوسط قيمة الفاتورة الواحدة في هذا التقرير")},
         {QStringLiteral("الربح التقريبي"), AppColors::secondaryOrange(),
          QStringLiteral("قراءة تقريبية للربح وفق بيانات الكلفة الحالية")},
         {QStringLiteral("المجموع الفرعي"), AppColors::darkOrange(),
          QStringLiteral("القيمة قبل الخصومات والضرائب")},
         {QStringLiteral("الخصومات"), AppColors::errorRed(),
          QStringLiteral("إجمالي الخصومات المطبقة على الفواتير")},
         {QStringLiteral("الضريبة"), AppColors::darkOrange(),
          QStringLiteral("إجمالي الضرائب المحسوبة داخل التقرير")}},
        1320,
        QStringLiteral("salesReportTable"),
    };
}

}  // namespace

SalesReportScreen::SalesReportScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new SalesReportTableModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)),
      frame_(new PeriodReportFrame(texts(), container.read(salesReportFiltersProvider).state(),
                                   model_, this)) {
    setObjectName(QStringLiteral("salesReportScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(frame_);
    connect(frame_, &PeriodReportFrame::exportRequested, this, &SalesReportScreen::exportCsv);
    connect(frame_->filterPanel(), &ReportFilterPanel::filtersEdited, this,
            [this](const ReportFiltersState& next) {
                container_.read(salesReportFiltersProvider).set(next);
                showReport();
            });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillChoices();
                                                      showReport();
                                                  });
    customers_ = ProviderWatch<CustomerListController>(
        container_, salesCustomersProvider, this, [this](CustomerListController&) { fillChoices(); });
    fillChoices();
    showReport();
}

QTableView* SalesReportScreen::table() const { return frame_->table(); }

MiniSummaryCard* SalesReportScreen::card(int index) const { return frame_->card(index); }

SnackBar* SalesReportScreen::snackBar() const { return frame_->snackBar(); }

void SalesReportScreen::fillChoices() {
    ReportFilterPanel::Choices branches;
    for (const Branch& b : container_.read(branchesProvider).state()) branches.append({b.id, b.name});
    ReportFilterPanel::Choices customers;
    for (const Customer& c : container_.read(salesCustomersProvider).state()) {
        customers.append({c.id, c.name});
    }
    model_->setBranchNames(ReportReading::branchNames(container_));
    frame_->filterPanel()->setChoices(branches, customers);
}

void SalesReportScreen::showReport() {
    const ReportFiltersState filters = frame_->filterPanel()->filters();
    const SalesReportFigures figures = ReportReading::salesFigures(container_, filters);
    const StoreMoney money(container_);
    const QString count = QString::number(figures.count);
    const QString total = money.format(figures.totalSum);
    const QString profit = money.format(figures.estimatedProfit());
    frame_->setFigures({count, total, money.format(figures.averageTotal()), profit,
                        money.format(figures.subtotalSum), money.format(figures.discountSum),
                        money.format(figures.taxSum)},
                       {count, total, profit});
    model_->reload([this, filters](const std::optional<ReportRowKey>& after, int limit) {
        return ReportReading::salesPage(container_, filters, after, limit);
    });
}

void SalesReportScreen::exportCsv() {
    const ReportFiltersState filters = frame_->filterPanel()->filters();
    const QHash<QString, QString> names = ReportReading::branchNames(container_);
    const int decimals = StoreMoney(container_).decimals();
    exportReport(container_, this, frame_->snackBar(),
                 ReportCsv::fileName(QStringLiteral("sales_report_"), platform().clock->now()),
                 ReportCsv::salesHeaders(),
                 pagedBatches<ReportRowKey>([filters, names, decimals](
                                                SqliteDatabase& db, const std::optional<ReportRowKey>& after) {
                     const SalesReportPage page = readSalesReportPage(db, filters, after, exportBatch);
                     QList<QStringList> lines;
                     for (const SalesReportRow& sale : page.rows) {
                         lines.append(ReportCsv::saleCells(sale, names.value(sale.branchId), decimals));
                     }
                     return std::pair{lines, page.next};
                 }));
}

}  // namespace dovrel
