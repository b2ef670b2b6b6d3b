/*
 * Shows the product balances of one branch or of all, lets a row's stock be edited and exports the
 * rows. The search and branch live in the stored filters, the low and negative choices in the two
 * chips, and query() joins them for the list, the edit and the export alike. Changes of branches
 * or inventory reload the report at once, while catalog and movement changes go through a timer
 * that gathers them. Each reload reads the figures and the first rows with the same query.
 */
#include "features/reports/presentation/product_balances_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/application/stock_adjustment.h"
#include "features/reports/data/product_balances_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/product_balances_list_model.h"
#include "features/reports/presentation/quick_stock_edit_dialog.h"
#include "shared/widgets/report_export_flow.h"
#include "features/reports/presentation/report_layout.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "features/stock/application/stock_providers.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace dovrel {

namespace {

// Rows read per export batch, so 1200 rows need at least three reads.
constexpr int exportBatch = 500;

}  // namespace

ProductBalancesScreen::ProductBalancesScreen(ProviderContainer& container, QWidget* parent)
    : ListReportScreen(container, productBalancesFiltersProvider, parent),
      model_(new ProductBalancesListModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    setObjectName(QStringLiteral("productBalancesScreen"));
    const auto chip = [this](const QString& text, const char* name) {
        QPushButton* button = ReportLayout::filterChip(text, QString::fromLatin1(name));
        connect(button, &QPushButton::toggled, this, [this] { showReport(); });
        return button;
    };
    // The chips are made before build because it places them after the branch choice.
    low_ = chip(QStringLiteral("منخفضة"), "balancesLowChip");
    negative_ = chip(QStringLiteral("سالبة"), "balancesNegativeChip");
    // The base's widget pointers start as null, so this has to come before delegate() and
    // branchBox() are used below.
    build({.title = QStringLiteral("أرصدة المنتجات"),
           .csvButtonName = QStringLiteral("balancesCsvButton"),
           .searchName = QStringLiteral("balancesSearch"),
           .searchPlaceholder = QStringLiteral("البحث عن منتج أو باركود..."),
           .searchWidth = 360,
           .branchName = QStringLiteral("balancesBranch"),
           .branchWidth = 120,
           .cards = {{QStringLiteral("عدد المنتجات"), AppColors::darkOrange(), "balancesCount"},
                     {QStringLiteral("إجمالي الكمية"), AppColors::darkOrange(), "balancesStock"},
                     {QStringLiteral("إجمالي الكلفة"), AppColors::green(), "balancesCost"}},
           .listName = QStringLiteral("productBalancesList"),
           .emptyText = QStringLiteral("لا توجد منتجات مطابقة."),
           .emptyName = QStringLiteral("productBalancesEmpty")},
          model_, {}, {low_, negative_});
    connect(delegate(), &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex& index) { openEdit(index.row()); });
    // A single shot of zero fires once control is back in the event loop, and starting it again
    // while it waits only restarts it. Three catalog changes in one go therefore cost one
    // showReport. It is created before the watches, whose callbacks use it.
    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    refresh_->setInterval(0);
    connect(refresh_, &QTimer::timeout, this, [this] { showReport(); });

    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillBranches();
                                                      showReport();
                                                  });
    inventory_ = ProviderWatch<ProductInventoryNotifier>(
        container_, productInventoryProvider, this, [this](ProductInventoryNotifier&) { showReport(); });
    // Products and categories arriving by a sync, and every movement, show without a filter change.
    catalog_ = ProviderWatch<ProductCatalogController>(
        container_, productCatalogProvider, this, [this](ProductCatalogController&) { showReportSoon(); });
    movements_ = ProviderWatch<StockMovementsController>(
        container_, stockMovementsProvider, this, [this](StockMovementsController&) { showReportSoon(); });
    // The first fill is done by hand, with the branch list and any corrected filter in place
    // before the report reads them.
    fillBranches();
    showReport();
}

void ProductBalancesScreen::fillBranches() {
    // A filter on a branch the list lost shows the branch the rows and a stock edit then take.
    ReportFiltersController& controller = container_.read(productBalancesFiltersProvider);
    ReportFiltersState listed = ReportReading::listedBalancesFilters(container_, controller.state());
    // Stored only when the branch really had to change, so an ordinary refill doesn't write the
    // filters again.
    if (listed != controller.state()) controller.set(std::move(listed));
    // Read after the correction, so the branch selected below is the one now stored.
    const ReportFiltersState& filters = controller.state();
    QComboBox* branch = branchBox();
    // clear and addItem move the current index, which would otherwise be signalled as if the user
    // had picked another branch.
    const QSignalBlocker block(branch);
    branch->clear();
    // This entry carries no id as its data, unlike the branches added after it.
    branch->addItem(MaterialIcon::icon(QStringLiteral("store"), AppColors::muted()),
                    QStringLiteral("كل الفروع"));
    for (const Branch& b : container_.read(branchesProvider).state()) branch->addItem(b.name, b.id);
    selectFilterValue(branch, filters.branchId);
}

// Takes the branch from balancesBranchId rather than straight from the filters, so that rows,
// figures, edit and export agree on it. The chips are read live, as their state is not in the
// filters.
ProductBalancesQuery ProductBalancesScreen::query() const {
    const ReportFiltersState& filters = this->filters();
    return {ReportReading::balancesBranchId(container_, filters), filters.searchText(),
            low_->isChecked(), negative_->isChecked()};
}

void ProductBalancesScreen::showReportSoon() { refresh_->start(); }

void ProductBalancesScreen::showReport() {
    // A reload still waiting is dropped, since this one reads the current data anyway.
    refresh_->stop();
    // One query serves the figures, the branch name and the rows, so the cards above the list
    // count by the same conditions as the list.
    const ProductBalancesQuery q = query();
    const ProductBalancesFigures figures = ReportReading::balancesFigures(container_, q);
    setCard(0, QString::number(figures.count));
    setCard(1, QString::number(figures.totalStock));
    setCard(2, StoreMoney(container_).format(figures.totalCost));
    // setBranchName tells no view of the change, so it goes before the reload, which brings the
    // rows to show with it.
    model_->setBranchName(ReportReading::balancesBranchName(container_, q.branchId));
    // The query is captured by value: further pages are then read with the conditions of the
    // first, not with whatever the chips and search say by that time.
    model_->reload([this, q](std::optional<std::int64_t> offset, int limit) {
        ProductBalancesPage page = ReportReading::balancesPage(container_, q, offset, limit);
        return ProductBalancesListModel::Page{std::move(page.rows), page.next};
    });
    // Comes after the reload because the choice between list and empty note depends on the rows it
    // brought.
    showRowsOrEmpty();
}

void ProductBalancesScreen::openEdit(int row) {
    // An invalid index gives row -1, and a reload may have left fewer rows than the clicked one
    // assumed.
    if (row < 0 || row >= model_->rowCount()) return;
    // A copy, because exec below runs an event loop in which an inventory or catalog change can
    // reload the model and replace its rows.
    const ProductBalanceRow balance = model_->record(row);
    // Fixed for the whole edit: the dialog's title data, the stock it follows and the adjustment
    // all use this branch, even if the filter changes meanwhile.
    const QString branchId = query().branchId;
    const bool allowNegative =
        container_.read(operationalSettingsProvider).state().allowNegativeStockSales;
    QuickStockEditDialog dialog(balance, ReportReading::balancesBranchName(container_, branchId),
                                allowNegative, this);
    // The stock shown follows the branch's and the catalog's while the dialog is open.
    const auto follow = [this, &dialog, branchId, id = balance.productId,
                         missing = balance.stock](auto&) {
        dialog.showStock(shownBranchStock(container_, branchId, id, missing));
    };
    // Both watches are declared after the dialog and so are destroyed before it; their callback
    // holds a reference to it.
    const ProviderWatch<ProductInventoryNotifier> followStock(container_, productInventoryProvider,
                                                              &dialog, follow);
    const ProviderWatch<ProductCatalogController> followCatalog(container_, productCatalogProvider,
                                                                &dialog, follow);
    const QPointer<ProductBalancesScreen> self(this);
    // A cancelled dialog, or one without a quantity, ends here with nothing stored. The quantity
    // is optional and is only read after this check.
    if (dialog.exec() != QDialog::Accepted || !self || !dialog.quantity()) return;
    const qint64 quantity = *dialog.quantity();
    const QString notes = dialog.notes();
    // Passes the stock from when the dialog was opened together with the new quantity. Empty notes
    // go as no value rather than as an empty text.
    const StockAdjustOutcome outcome =
        adjustStock(container_, branchId, balance.productId, balance.stock, quantity,
                    dialog.reason(), notes.isEmpty() ? std::nullopt : std::optional<QString>(notes));
    // Reloads whatever the outcome, so the rows under the message show the stock as it now stands,
    // also after an edit that was not stored.
    showReport();
    switch (outcome) {
        case StockAdjustOutcome::stored:
            snackBar()->showMessage(QStringLiteral("تم حفظ تعديل الرصيد بنجاح."), 4000);
            break;
        case StockAdjustOutcome::branchGone:
            snackBar()->showMessage(
                QStringLiteral("لم يُحفظ تعديل الرصيد لأن الفرع لم يعد ضمن فروع المتجر."), 4000);
            break;
        case StockAdjustOutcome::notStored:
            snackBar()->showMessage(
                QStringLiteral("تعذر حفظ تعديل الرصيد، ولم يتغير شيء. حاول مرة أخرى."), 4000);
            break;
    }
}

// The branch name and decimals are worked out once, before the export starts, and hold for every
// line of the file.
void ProductBalancesScreen::exportCsv() {
    const ProductBalancesQuery q = query();
    const QString branchName = ReportReading::balancesBranchName(container_, q.branchId);
    const int decimals = StoreMoney(container_).decimals();
    // The batch function copies the query, name and decimals and reads through the database it is
    // handed, touching neither the screen nor the container. A chip toggled later thus doesn't
    // alter the rows being written.
    exportReport(container_, this, snackBar(),
                 ReportCsv::fileName(QStringLiteral("product_balances_"), platform().clock->now()),
                 ReportCsv::productBalancesHeaders(),
                 pagedBatches<std::int64_t>([q, branchName, decimals](
                                                SqliteDatabase& db, const std::optional<std::int64_t>& offset) {
                     const ProductBalancesPage page = readProductBalancesPage(db, q, offset, exportBatch);
                     QList<QStringList> lines;
                     for (const ProductBalanceRow& row : page.rows) {
                         lines.append(ReportCsv::productBalanceCells(row, branchName, decimals));
                     }
                     // Returns the lines together with the offset from which the next batch goes
                     // on.
                     return std::pair{lines, page.next};
                 }));
}

}  // namespace dovrel
