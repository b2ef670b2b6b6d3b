/*
 * Supplies the purchases version of the shared period report: its words and cards, its table
 * model, and the readers of its figures, pages and export rows. For each set of filters,
 * showReport fills the cards from one reading of the sums and gives the model a function that
 * reads rows with the same filters, so totals and rows describe the same purchases. Money is
 * formatted with the store's own settings, both in the cards and in the table.
 */
#include "features/reports/presentation/purchases_report_screen.h"

#include "core/theme/app_colors.h"
#include "features/customers/application/customers_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/data/purchases_report_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/purchases_report_table_model.h"
#include "features/settings/application/store_money.h"

namespace dovrel {

namespace {

// The cards come in two lists, three without captions and four with them. The longer one has the
// average invoice in third place, before the quantity. The figures in showReport are passed by
// position, so a card moved here must be moved there as well.
PeriodReportFrame::Texts texts() {
    return {
        QStringLiteral("تقارير المشتريات"),
        QStringLiteral("قراءة أوضح لفواتير الشراء، الموردين، الكميات، والفروع ضمن واجهة تقرير أكثر "
                       "هدوءًا ومهنية."),
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(), QString(), QStringLiteral("receipt_long")},
         {QStringLiteral("إجمالي الشراء"), AppColors::green(), QString(),
          QStringLiteral("shopping_cart")},
         {QStringLiteral("إجمالي الكميات"), AppColors::darkOrange(), QString(),
          QStringLiteral("inventory_2")}},
        {QStringLiteral("ابحث برقم الفاتورة أو المورد أو المنتج وحدد الفترة والفرع للوصول السريع "
                        "إلى التقرير المطلوب."),
         QStringLiteral("رقم الفاتورة أو المورد أو المنتج"), QStringLiteral("المورد"),
         QStringLiteral("كل الموردين")},
        {{QStringLiteral("عدد الفواتير"), AppColors::blue(),
          QStringLiteral("عدد فواتير الشراء المطابقة للفلاتر الحالية"),
          QStringLiteral("receipt_long")},
         {QStringLiteral("إجمالي الشراء"), AppColors::green(),
          QStringLiteral("إجمالي قيمة فواتير الشراء ضمن الفترة المحددة"),
          QStringLiteral("shopping_cart")},
         {QStringLiteral("متوسط الفاتورة"), AppColors::darkOrange(),
          QStringLiteral("متوسط قيمة فاتورة الشراء الواحدة"),
          QStringLiteral("calculate")},
         {QStringLiteral("إجمالي الكميات"), AppColors::darkOrange(),
          QStringLiteral("إجمالي وحدات الأصناف ضمن هذا التقرير"),
          QStringLiteral("inventory_2")}},
        PurchasesReportTableModel::QuantityColumn,
        {PurchasesReportTableModel::SupplierColumn, PurchasesReportTableModel::BranchColumn},
        QStringLiteral("purchasesReportTable"),
    };
}

}  // namespace

PurchasesReportScreen::PurchasesReportScreen(ProviderContainer& container, QWidget* parent)
    : PurchasesReportScreen(container, new PurchasesReportTableModel(money(container)), parent) {}

// The public constructor delegates here because the base needs the model while it is being built,
// before model_ can be set. Creating the model first lets one pointer serve both.
PurchasesReportScreen::PurchasesReportScreen(ProviderContainer& container,
                                             PurchasesReportTableModel* model, QWidget* parent)
    : PeriodReportScreen(container, texts(), purchasesReportFiltersProvider,
                         supplierCustomersProvider, model, parent),
      model_(model) {
    setObjectName(QStringLiteral("purchasesReportScreen"));
    // Called from this body, not from the base's constructor: only now is model_ set, and only now
    // do virtual calls reach the overrides of this class.
    start();
}

void PurchasesReportScreen::setBranchNames(const QHash<QString, QString>& names) {
    model_->setBranchNames(names);
}

void PurchasesReportScreen::showReport(const ReportFiltersState& filters) {
    const PurchasesReportFigures figures = ReportReading::purchasesFigures(container_, filters);
    const StoreMoney money(container_);
    const QString count = QString::number(figures.count);
    const QString total = money.format(figures.totalSum);
    const QString quantity = QString::number(figures.totalQuantity);
    // The same texts serve both lists; the average appears only in the list of four.
    frame()->setFigures({count, total, money.format(figures.averageTotal()), quantity},
                        {count, total, quantity});
    // The filters are captured by copy, since the function is kept for reading further pages, when
    // the reference passed to showReport may be gone.
    model_->reload([this, filters](const std::optional<ReportRowKey>& after, int limit) {
        return ReportReading::purchasesPage(container_, filters, after, limit);
    });
}

PeriodReportScreen::Export PurchasesReportScreen::exportOf(const ReportFiltersState& filters,
                                                           const QHash<QString, QString>& branchNames,
                                                           int decimals) const {
    // The headers and the cells of purchaseCells are matched by position, so a column added to one
    // has to be added to the other at the same place.
    return {QStringLiteral("purchases_report_"), ReportCsv::purchasesHeaders(),
            rowBatches(&readPurchasesReportPage, &ReportCsv::purchaseCells, filters, branchNames, decimals)};
}

}  // namespace dovrel
