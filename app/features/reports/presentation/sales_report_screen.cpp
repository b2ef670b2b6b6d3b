/*
 * Shows the sales report by handing its base screen fixed Arabic texts, two providers and a table
 * model, then filling them for the filters in force. The public constructor makes the model and
 * passes it to the private one, so the base and model_ hold the same object. For a filter state,
 * showReport reads the sums at once and gives the model a callback that fetches rows page by page.
 * exportOf takes a separate path: it describes a CSV built from the stored rows, not from what the
 * table has loaded.
 */
#include "features/reports/presentation/sales_report_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "features/customers/application/customers_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/data/sales_report_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/sales_report_table_model.h"
#include "features/settings/application/store_money.h"
#include "shared/models/sale_type.h"

namespace dovrel {

namespace {

// The values are matched by position. The first list has three figures and the later one seven, in
// the same order as the two lists showReport hands to setFigures. Moving an entry here without
// moving it there would put a sum under another title. The column numbers come from the model's
// enum and so depend on its column order.
PeriodReportFrame::Texts texts() {
    return {
        QStringLiteral("تقارير المبيعات"),
        QStringLiteral("متابعة أوضح لفواتير البيع، العملاء، الفروع، وحركة التحصيل ضمن مساحة تقرير "
                       "أكثر نظافة وتنظيمًا."),
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(), QString(), QStringLiteral("receipt_long")},
         {QStringLiteral("إجمالي المبيعات"), AppColors::green(), QString(), QStringLiteral("payments")},
         {QStringLiteral("الربح التقريبي"), AppColors::secondaryOrange(), QString(),
          QStringLiteral("trending_up")}},
        {QStringLiteral("ابحث برقم الفاتورة أو العميل وحدد الفترة والفرع للوصول السريع للتقرير "
                        "المطلوب."),
         QStringLiteral("رقم الفاتورة أو العميل أو طريقة الدفع"), QStringLiteral("العميل"),
         QStringLiteral("كل العملاء")},
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(),
          QStringLiteral("عدد الفواتير المطابقة للفلاتر الحالية"),
          QStringLiteral("receipt_long")},
         {QStringLiteral("إجمالي المبيعات"), AppColors::green(),
          QStringLiteral("إجمالي قيمة الفواتير بعد احتساب الضريبة والخصم"),
          QStringLiteral("payments")},
         {QStringLiteral("متوسط الفاتورة"), AppColors::darkOrange(),
          QStringLiteral("متوسط قيمة الفاتورة الواحدة في هذا التقرير"),
          QStringLiteral("calculate")},
         {QStringLiteral("الربح التقريبي"), AppColors::secondaryOrange(),
          QStringLiteral("قراءة تقريبية للربح وفق بيانات الكلفة الحالية"),
          QStringLiteral("trending_up")},
         {QStringLiteral("المجموع الفرعي"), AppColors::darkOrange(),
          QStringLiteral("القيمة قبل الخصومات والضرائب"),
          QStringLiteral("functions")},
         {QStringLiteral("الخصومات"), AppColors::errorRed(),
          QStringLiteral("إجمالي الخصومات المطبقة على الفواتير"),
          QStringLiteral("sell")},
         {QStringLiteral("الضريبة"), AppColors::darkOrange(),
          QStringLiteral("إجمالي الضرائب المحسوبة داخل التقرير"),
          QStringLiteral("account_balance")}},
        SalesReportTableModel::PaidColumn,
        {SalesReportTableModel::CustomerColumn, SalesReportTableModel::BranchColumn},
        QStringLiteral("salesReportTable"),
    };
}

}  // namespace

SalesReportScreen::SalesReportScreen(ProviderContainer& container, QWidget* parent)
    : SalesReportScreen(container, new SalesReportTableModel(money(container)), parent) {}

// The base is built before model_, so it is given the parameter and not the member, which has no
// value yet at that point.
SalesReportScreen::SalesReportScreen(ProviderContainer& container, SalesReportTableModel* model,
                                     QWidget* parent)
    : PeriodReportScreen(container, texts(), salesReportFiltersProvider, salesCustomersProvider,
                         model, parent),
      model_(model) {
    setObjectName(QStringLiteral("salesReportScreen"));
    // The table names the type as the invoice screens do; the CSV keeps the stored name.
    model_->setTypeLabel([&translator = *container.read(translatorProvider)](const QString& name) {
        // A stored name goes through the enum to a label key and from there to the translated
        // text. The translator is held by reference, so it must outlive the model's use of this
        // function.
        return translator.tr(saleTypeLabelKey(saleTypeFromName(name)));
    });
    // Called here because a virtual call made from the base constructor would not reach this
    // class's overrides. By now model_ is set and the type label is in place.
    start();
}

void SalesReportScreen::setBranchNames(const QHash<QString, QString>& names) {
    model_->setBranchNames(names);
}

void SalesReportScreen::showReport(const ReportFiltersState& filters) {
    // Read with the filters alone, without a row key or limit, so the sums don't depend on how
    // many pages the table has loaded.
    const SalesReportFigures figures = ReportReading::salesFigures(container_, filters);
    const StoreMoney money(container_);
    const QString count = QString::number(figures.count);
    const QString total = money.format(figures.totalSum);
    const QString profit = money.format(figures.estimatedProfit());
    // Seven figures in the order of the longer list in texts(), then the three of the shorter one.
    // Count, total and profit are formatted once and used in both.
    frame()->setFigures({count, total, money.format(figures.averageTotal()), profit,
                         money.format(figures.subtotalSum), money.format(figures.discountSum),
                         money.format(figures.taxSum)},
                        {count, total, profit});
    // The filters are captured by value because the model may ask for further pages after this
    // call has returned. They stay those the figures above were read with until the next
    // showReport.
    model_->reload([this, filters](const std::optional<ReportRowKey>& after, int limit) {
        return ReportReading::salesPage(container_, filters, after, limit);
    });
}

PeriodReportScreen::Export SalesReportScreen::exportOf(const ReportFiltersState& filters,
                                                       const QHash<QString, QString>& branchNames,
                                                       int decimals) const {
    // The page reader and the cell writer are passed as functions for rowBatches to combine. The
    // cells of saleCells must keep the order of salesHeaders, or values land under the wrong
    // heading.
    return {QStringLiteral("sales_report_"), ReportCsv::salesHeaders(),
            rowBatches(&readSalesReportPage, &ReportCsv::saleCells, filters, branchNames, decimals)};
}

}  // namespace dovrel
