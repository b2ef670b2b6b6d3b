#include "features/reports/presentation/product_balances_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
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
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_section_header.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/mini_toolbar.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int exportBatch = 500;

}  // namespace

ProductBalancesScreen::ProductBalancesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new ProductBalancesListModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    setObjectName(QStringLiteral("productBalancesScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildToolbar());

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    const auto card = [&](const QString& title, const QColor& colour, const char* name) {
        auto* c = new MiniSummaryCard(title, QStringLiteral("0"), colour, this);
        c->setObjectName(QString::fromLatin1(name));
        cards->addWidget(c);
        cards_.append(c);
    };
    card(QStringLiteral("عدد المنتجات"), AppColors::darkOrange(), "balancesCount");
    card(QStringLiteral("إجمالي الكمية"), AppColors::darkOrange(), "balancesStock");
    card(QStringLiteral("إجمالي الكلفة"), AppColors::green(), "balancesCost");
    page->addLayout(cards);

    pages_ = new QStackedWidget(this);
    auto* delegate = new RecordRowDelegate(2);
    list_ = recordListView(QStringLiteral("productBalancesList"), model_, delegate, 4, pages_);
    connect(delegate, &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex& index) { openEdit(index.row()); });
    empty_ = emptyStateLabel(QStringLiteral("لا توجد منتجات مطابقة."),
                             QStringLiteral("productBalancesEmpty"), pages_);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    page->addWidget(new AppSurface(pages_, QMargins(12, 12, 12, 12), this), 1);
    snackBar_ = new SnackBar(this);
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
    fillBranches();
    showReport();
}

MiniSummaryCard* ProductBalancesScreen::card(int index) const { return cards_.value(index); }

QWidget* ProductBalancesScreen::buildHeader() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(styledLabel(QStringLiteral("أرصدة المنتجات"), AppTypography::titleLarge(), content));
    row->addStretch(1);
    // Printing is not offered yet; the button stays as the other report screens have it.
    row->addWidget(new MiniIconButton(QStringLiteral("print"), [] {}, QStringLiteral("طباعة"), content));
    auto* csv = new MiniIconButton(QStringLiteral("download"), [this] { exportCsv(); },
                                   QStringLiteral("تصدير CSV"), content);
    csv->setObjectName(QStringLiteral("balancesCsvButton"));
    row->addWidget(csv);
    return new MiniSectionHeader(content, this);
}

QWidget* ProductBalancesScreen::buildToolbar() {
    const ReportFiltersState& current = container_.read(productBalancesFiltersProvider).state();
    search_ = searchField(QStringLiteral("balancesSearch"));
    search_->setPlaceholderText(QStringLiteral("البحث عن منتج أو باركود..."));
    search_->setText(current.query);
    ReportLayout::onSearchPause(search_, searchDelayMs, [this](const QString& text) {
        editFilters([&text](ReportFiltersState& f) { f.query = text; });
    });
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("balancesBranch"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const std::optional<QString> id = ReportLayout::chosenId(branch_, index);
        editFilters([&id](ReportFiltersState& f) { f.branchId = id; });
    });
    const auto chip = [this](const QString& text, const char* name) {
        QPushButton* button = ReportLayout::filterChip(text, QString::fromLatin1(name));
        connect(button, &QPushButton::toggled, this, [this] { showReport(); });
        return button;
    };
    low_ = chip(QStringLiteral("منخفضة"), "balancesLowChip");
    negative_ = chip(QStringLiteral("سالبة"), "balancesNegativeChip");
    search_->setMinimumWidth(360);
    branch_->setMinimumWidth(120);
    return new MiniToolbar({search_, branch_, low_, negative_}, this);
}

void ProductBalancesScreen::fillBranches() {
    // A filter on a branch the list lost shows the branch the rows and a stock edit then take.
    ReportFiltersController& controller = container_.read(productBalancesFiltersProvider);
    ReportFiltersState listed = ReportReading::listedBalancesFilters(container_, controller.state());
    if (listed != controller.state()) controller.set(std::move(listed));
    const ReportFiltersState& filters = controller.state();
    const QSignalBlocker block(branch_);
    branch_->clear();
    branch_->addItem(MaterialIcon::icon(QStringLiteral("store"), AppColors::muted()),
                     QStringLiteral("كل الفروع"));
    for (const Branch& b : container_.read(branchesProvider).state()) branch_->addItem(b.name, b.id);
    selectFilterValue(branch_, filters.branchId);
}

ProductBalancesQuery ProductBalancesScreen::query() const {
    const ReportFiltersState& filters = container_.read(productBalancesFiltersProvider).state();
    return {ReportReading::balancesBranchId(container_, filters), filters.searchText(),
            low_->isChecked(), negative_->isChecked()};
}

void ProductBalancesScreen::editFilters(const std::function<void(ReportFiltersState&)>& edit) {
    ReportFiltersController& controller = container_.read(productBalancesFiltersProvider);
    ReportFiltersState next = controller.state();
    edit(next);
    controller.set(next);
    showReport();
}

void ProductBalancesScreen::showReportSoon() { refresh_->start(); }

void ProductBalancesScreen::showReport() {
    refresh_->stop();
    const ProductBalancesQuery q = query();
    const ProductBalancesFigures figures = ReportReading::balancesFigures(container_, q);
    cards_[0]->valueLabel()->setText(QString::number(figures.count));
    cards_[1]->valueLabel()->setText(QString::number(figures.totalStock));
    cards_[2]->valueLabel()->setText(StoreMoney(container_).format(figures.totalCost));
    model_->setBranchName(ReportReading::balancesBranchName(container_, q.branchId));
    model_->reload([this, q](std::optional<std::int64_t> offset, int limit) {
        ProductBalancesPage page = ReportReading::balancesPage(container_, q, offset, limit);
        return ProductBalancesListModel::Page{std::move(page.rows), page.next};
    });
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

void ProductBalancesScreen::openEdit(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const ProductBalanceRow balance = model_->record(row);
    const QString branchId = query().branchId;
    const bool allowNegative =
        container_.read(operationalSettingsProvider).state().allowNegativeStockSales;
    QuickStockEditDialog dialog(balance, ReportReading::balancesBranchName(container_, branchId),
                                allowNegative, this);
    const QPointer<ProductBalancesScreen> self(this);
    if (dialog.exec() != QDialog::Accepted || !self || !dialog.quantity()) return;
    const qint64 quantity = *dialog.quantity();
    const QString notes = dialog.notes();
    const StockAdjustOutcome outcome =
        adjustStock(container_, branchId, balance.productId, balance.stock, quantity,
                    dialog.reason(), notes.isEmpty() ? std::nullopt : std::optional<QString>(notes));
    showReport();
    switch (outcome) {
        case StockAdjustOutcome::stored:
            snackBar_->showMessage(QStringLiteral("تم حفظ تعديل الرصيد بنجاح."), 4000);
            break;
        case StockAdjustOutcome::branchGone:
            snackBar_->showMessage(
                QStringLiteral("لم يُحفظ تعديل الرصيد لأن الفرع لم يعد ضمن فروع المتجر."), 4000);
            break;
        case StockAdjustOutcome::notStored:
            snackBar_->showMessage(
                QStringLiteral("تعذر حفظ تعديل الرصيد، ولم يتغير شيء. حاول مرة أخرى."), 4000);
            break;
    }
}

void ProductBalancesScreen::exportCsv() {
    const ProductBalancesQuery q = query();
    const QString branchName = ReportReading::balancesBranchName(container_, q.branchId);
    const int decimals = StoreMoney(container_).decimals();
    exportReport(container_, this, snackBar_,
                 ReportCsv::fileName(QStringLiteral("product_balances_"), platform().clock->now()),
                 ReportCsv::productBalancesHeaders(),
                 pagedBatches<std::int64_t>([q, branchName, decimals](
                                                SqliteDatabase& db, const std::optional<std::int64_t>& offset) {
                     const ProductBalancesPage page = readProductBalancesPage(db, q, offset, exportBatch);
                     QList<QStringList> lines;
                     for (const ProductBalanceRow& row : page.rows) {
                         lines.append(ReportCsv::productBalanceCells(row, branchName, decimals));
                     }
                     return std::pair{lines, page.next};
                 }));
}

}  // namespace dovrel
