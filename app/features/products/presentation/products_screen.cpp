/*
 * Builds the products page and keeps it in step with the catalog, the filters, the branch and the
 * store settings. Provider watches call the refresh methods, which push the current state into one
 * ProductsListModel that feeds both the grid and the list. Header controls write the search text
 * and the category to providers, whose watches then refresh the page; the chips and the view mode
 * are kept as members. Row actions and bulk actions go through dialogs or straight to
 * CatalogAdministration, and their outcome is reported in the snack bar. The ticked products live
 * in selected_ and selectedOrder_, which have to change together.
 */
#include "features/products/presentation/products_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/flow_layout.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/product_listing.h"
#include "features/products/presentation/category_picker_dialog.h"
#include "features/products/presentation/product_card_delegate.h"
#include "features/products/presentation/product_grid_view.h"
#include "features/products/presentation/product_details_dialog.h"
#include "features/products/presentation/product_editor_dialog.h"
#include "features/products/presentation/product_row_delegate.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/stock_adjust_dialog.h"
#include "features/settings/application/settings_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Rows of cards the grid keeps room for; a shorter window scrolls the page.
constexpr int kRowsInSight = 3;

// The name becomes the object name, by which button() can find the chip again.
QPushButton* chip(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    AppStyleSheet::setVariant(button, ButtonVariant::Chip);
    return button;
}

// Settings for a plain view over a long catalog. Uniform sizes let Qt measure one item instead of
// each, and mouse tracking delivers moves with no button pressed. Qt's own selection is off
// because the ticks are kept by product id in selected_, which outlasts changes of rows.
QListView* productsView(QWidget* parent) {
    auto* view = new QListView(parent);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMouseTracking(true);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

}  // namespace

// The order matters: the widgets are built first, because the watch callbacks and the refresh
// calls at the end write into them. The search field gets its stored text before its signal is
// connected.
ProductsScreen::ProductsScreen(ProviderContainer& container, DeleteRight canDelete,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      canDelete_(std::move(canDelete)),
      model_(new ProductsListModel(this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("productsScreen"));
    // The model keeps a pointer to this member, so the set is changed in place and
    // refreshSelection() tells the model about it.
    model_->setSelection(&selected_);
    // A short window scrolls the page so that the products keep room for three rows.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("productsPageScroll")));
    page->setContentsMargins(20, 12, 20, 12);
    page->setSpacing(10);
    page->addWidget(buildHeader());
    page->addWidget(buildProducts(), 1);
    // The snack bar was created before the page, so without this it would lie underneath it.
    snackBar_->raise();

    categories_ = ProviderWatch<CatalogCategoriesController>(
        container_, catalogCategoriesProvider, this, [this](auto&) {
            refreshCategories();
            refreshView();
        });
    products_ = ProviderWatch<CatalogProductsController>(container_, catalogProductsProvider, this,
                                                         [this](auto&) {
                                                             refreshCatalog();
                                                             refreshView();
                                                         });
    // The model filters the catalog itself, a slice at a time: a key never waits for a search
    // of the whole catalog.
    query_ = ProviderWatch<ProductSearchQueryNotifier>(container_, productSearchQueryProvider, this,
                                                       [this](auto&) { refreshView(); });
    filter_ = ProviderWatch<ProductCategoryFilterNotifier>(
        container_, productCategoryFilterProvider, this, [this](auto&) {
            refreshCategories();
            refreshView();
        });
    // New rows reach the views through the model's own signals; what is left to decide at the end
    // of a search is whether the empty message is due.
    connect(model_, &ProductsListModel::searchFinished, this, [this] { refreshEmptyState(); });
    branch_ = ProviderWatch<CurrentBranchController>(
        container_, currentBranchProvider, this,
        [this](CurrentBranchController& b) { branchChip_->setText(b.state().name); });
    store_ = ProviderWatch<StoreSettingsController>(container_, storeSettingsProvider, this,
                                                    [this](auto&) { refreshView(); });
    branchChip_->setText(branch_.current().state().name);
    // A search typed on an earlier visit is shown and still applied.
    search_->setText(container_.read(productSearchQueryProvider).state());
    // Connected after setText(), so restoring the earlier text doesn't write it back to the
    // provider.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { container_.read(productSearchQueryProvider).set(text); });
    refreshCatalog();
    refreshCategories();
    refreshView();
}

// Fills the members that the refresh methods use, such as strip_, categoryBox_, search_ and the
// chips, so it has to run before the first refresh. The whole header is handed to an AppSurface,
// which is what the page lays out.
QWidget* ProductsScreen::buildHeader() {
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The title, the four figures and the actions on one line, wrapped when narrow.
    auto* topBox = new QWidget(header);
    auto* top = new FlowLayout(topBox, 8, 8);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(styledLabel(QStringLiteral("المنتجات"), AppTypography::headlineSmall(), topBox));
    // The object names given here are the ones refreshCatalog() looks up through metric().
    // Renaming a figure in one place makes that lookup return null.
    const auto pill = [&](const char* name, const char* icon, const QString& label,
                          const QColor& color) {
        auto* figure = new FigurePill(QLatin1String(icon), label, color, FigurePill::Arrangement::Inline, topBox);
        figure->setObjectName(QLatin1String(name));
        top->addWidget(figure);
    };
    pill("metricTotal", "inventory_2", QStringLiteral("الإجمالي"), AppColors::blue());
    pill("metricLow", "trending_down", QStringLiteral("منخفضة"), AppColors::errorRed());
    pill("metricStopped", "block", QStringLiteral("موقوفة"), AppColors::muted());
    pill("metricValue", "payments", QStringLiteral("قيمة المخزون"), AppColors::green());
    top->addWidget(new QWidget(topBox), 1);  // the actions stand at the line's end
    bulk_ = new QPushButton(MaterialIcon::icon(QStringLiteral("checklist"), AppColors::ink()),
                            QString(), topBox);
    bulk_->setObjectName(QStringLiteral("bulkActions"));
    connect(bulk_, &QPushButton::clicked, this, [this] { showBulkActions(); });
    top->addWidget(bulk_);
    auto* importButton = new QPushButton(MaterialIcon::icon(QStringLiteral("upload_file"), AppColors::ink()),
                                   QStringLiteral("استيراد"), topBox);
    importButton->setObjectName(QStringLiteral("import"));
    connect(importButton, &QPushButton::clicked, this, &ProductsScreen::importRequested);
    top->addWidget(importButton);
    auto* barcode = new QPushButton(MaterialIcon::icon(QStringLiteral("qr_code_2"), AppColors::ink()),
                                    QStringLiteral("باركود"), topBox);
    barcode->setObjectName(QStringLiteral("barcodePrint"));
    // Reads the ticks at the moment of the click and passes them in the order they were made; with
    // nothing ticked the list is empty.
    connect(barcode, &QPushButton::clicked, this, [this] { openBarcodePrint(selectedOrder_); });
    top->addWidget(barcode);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::white()),
                                QStringLiteral("إضافة منتج"), topBox);
    add->setObjectName(QStringLiteral("addProduct"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    top->addWidget(add);
    column->addWidget(topBox);

    auto* stripArea = new QScrollArea(header);
    stripArea->setObjectName(QStringLiteral("categoryStrip"));
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setWidgetResizable(true);
    stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea->setFixedHeight(66);
    auto* stripContent = new QWidget(stripArea);
    strip_ = new QHBoxLayout(stripContent);
    strip_->setContentsMargins(0, 0, 0, 0);
    strip_->setSpacing(8);
    // This stretch stays the last item of the strip for good. refreshCategories() inserts the
    // tiles in front of it and clears the strip down to this one item.
    strip_->addStretch(1);
    stripArea->setWidget(stripContent);
    column->addWidget(stripArea);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    search_ = searchField(QStringLiteral("productSearch"), header);
    search_->setPlaceholderText(QStringLiteral("بحث بالاسم أو الباركود أو الكود"));
    searchRow->addWidget(search_, 3);
    categoryBox_ = new QComboBox(header);
    categoryBox_->setObjectName(QStringLiteral("categoryFilter"));
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex(), so
    // refreshCategories() can move the index without setting the filter again. The item data holds
    // the category id, the text its label.
    connect(categoryBox_, &QComboBox::activated, this, [this](int i) {
        container_.read(productCategoryFilterProvider).set(categoryBox_->itemData(i).toString());
    });
    // The caption beside its drop-down keeps the header one line shorter than one above it.
    auto* categoryCaption = styledLabel(QStringLiteral("الفئة"), AppTypography::labelLarge(), header);
    categoryCaption->setObjectName(QStringLiteral("categoryFilterCaption"));
    categoryCaption->setBuddy(categoryBox_);
    searchRow->addWidget(categoryCaption);
    searchRow->addWidget(categoryBox_, 1);
    auto* branchBox = new QWidget(header);
    branchBox->setObjectName(QStringLiteral("branchChip"));
    auto* branchRow = new QHBoxLayout(branchBox);
    branchRow->setContentsMargins(10, 0, 10, 0);
    auto* storeIcon = new QLabel(branchBox);
    storeIcon->setPixmap(MaterialIcon::icon(QStringLiteral("store"), AppColors::brandOrange())
                             .pixmap(18, 18));
    branchRow->addWidget(storeIcon);
    branchChip_ = styledLabel(QString(), AppTypography::labelLarge(), branchBox);
    branchRow->addWidget(branchChip_);
    searchRow->addWidget(branchBox);
    listMode_ = chip(QStringLiteral("قائمة"), "listMode", header);
    gridMode_ = chip(QStringLiteral("كروت"), "gridMode", header);
    gridMode_->setChecked(true);
    // Both buttons are checkable and not exclusive, so a click on the checked one would uncheck
    // it; setting both restores the pair. The buttons are connected to clicked, which setChecked()
    // doesn't emit, so this can't call itself. The connections keep copies of the lambda, as this
    // local is gone once the header is built.
    const auto setMode = [this](bool grid) {
        showGrid_ = grid;
        gridMode_->setChecked(grid);
        listMode_->setChecked(!grid);
        refreshView();
    };
    connect(listMode_, &QPushButton::clicked, this, [setMode] { setMode(false); });
    connect(gridMode_, &QPushButton::clicked, this, [setMode] { setMode(true); });
    searchRow->addWidget(listMode_);
    searchRow->addWidget(gridMode_);
    column->addLayout(searchRow);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    lowChip_ = chip(QStringLiteral("منخفضة المخزون"), "lowStockChip", header);
    inactiveChip_ = chip(QStringLiteral("إظهار الموقوفة"), "showInactiveChip", header);
    // toggled is emitted for setChecked() too, unlike clicked, so reset() can clear the chip and
    // lowStockOnly_ follows it.
    connect(lowChip_, &QPushButton::toggled, this, [this](bool on) {
        lowStockOnly_ = on;
        refreshView();
    });
    connect(inactiveChip_, &QPushButton::toggled, this, [this](bool on) {
        showInactive_ = on;
        refreshView();
    });
    chips->addWidget(lowChip_);
    chips->addWidget(inactiveChip_);
    chips->addStretch(1);
    auto* resetButton = new QPushButton(
        MaterialIcon::icon(QStringLiteral("restart_alt"), AppColors::ink()),
        container_.read(translatorProvider)->tr(QStringLiteral("common.reset")), header);
    resetButton->setObjectName(QStringLiteral("reset"));
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    chips->addWidget(resetButton);
    column->addLayout(chips);
    return new AppSurface(header, QMargins(14, 10, 14, 10), this);
}

// Stacks the grid, the list and the empty message; refreshEmptyState() picks the one in front.
// Both views share the model, so switching between them needs no new search and keeps the rows and
// the ticks.
QWidget* ProductsScreen::buildProducts() {
    views_ = new QStackedWidget;
    list_ = productsView(views_);
    list_->setObjectName(QStringLiteral("productsList"));
    list_->setModel(model_);
    rowDelegate_ = new ProductRowDelegate(list_);
    list_->setItemDelegate(rowDelegate_);
    list_->setSpacing(0);
    keepRowsInSight(list_);
    grid_ = new ProductGridView(views_);
    grid_->setObjectName(QStringLiteral("productsGrid"));
    grid_->setModel(model_);
    cardDelegate_ = new ProductCardDelegate(grid_);
    grid_->setItemDelegate(cardDelegate_);
    cardDelegate_->watch(grid_->viewport());
    // The viewport is watched and not the grid, because a scroll bar that comes or goes changes
    // the width for cards while the grid keeps its size.
    grid_->viewport()->installEventFilter(this);
    empty_ = styledLabel(QStringLiteral("لا توجد منتجات مطابقة للفلاتر الحالية."),
                         AppTypography::titleMedium().withColor(AppColors::muted()), views_);
    empty_->setObjectName(QStringLiteral("emptyProducts"));
    empty_->setAlignment(Qt::AlignCenter);
    views_->addWidget(grid_);
    views_->addWidget(list_);
    views_->addWidget(empty_);

    // The delegates speak in row numbers, which mean something else after each new filter. The row
    // is turned into a product id at once, and the tick is flipped against the current selection.
    connect(rowDelegate_, &ProductRowDelegate::selectionToggled, this, [this](int row) {
        const QString id = model_->productAt(row).id;
        toggleSelection(id, !selected_.contains(id));
    });
    connect(cardDelegate_, &ProductCardDelegate::selectionToggled, this, [this](int row) {
        const QString id = model_->productAt(row).id;
        toggleSelection(id, !selected_.contains(id));
    });
    connect(rowDelegate_, &ProductRowDelegate::opened, this, [this](int row) { showDetails(row); });
    connect(cardDelegate_, &ProductCardDelegate::opened, this, [this](int row) { showDetails(row); });
    // The row delegate sends the action as a plain int that must be a value of ProductRowAction;
    // the cast doesn't check it.
    connect(rowDelegate_, &ProductRowDelegate::actionTriggered, this,
            [this](int row, int action) { runAction(row, static_cast<ProductRowAction>(action)); });
    connect(cardDelegate_, &ProductCardDelegate::menuRequested, this,
            [this](int row, QPoint at) {
                auto* menu = new QMenu(this);
                menu->setObjectName(QStringLiteral("productMenu"));
                menu->setAttribute(Qt::WA_DeleteOnClose);
                // The position of a label is also the value of its action: index a is cast to
                // ProductRowAction below. The labels must therefore keep the order of the enum and
                // number productRowActionCount, or an entry would run another action than it
                // names.
                const QString labels[] = {QStringLiteral("تعديل"), QStringLiteral("استنساخ"),
                                          QStringLiteral("طباعة باركود"),
                                          QStringLiteral("تعديل الرصيد"), QStringLiteral("حذف")};
                for (int a = 0; a < productRowActionCount; ++a) {
                    // The row and the action are captured by value, since the menu is answered
                    // after this handler has returned. runAction() checks the row again against
                    // the rows shown by then.
                    menu->addAction(labels[a], this, [this, row, a] {
                        runAction(row, static_cast<ProductRowAction>(a));
                    });
                }
                // The delegate's point is relative to the viewport, while popup() wants screen
                // coordinates. popup() returns at once, and the menu deletes itself when it
                // closes.
                menu->popup(grid_->viewport()->mapToGlobal(at));
            });
    return views_;
}

// Reacts to the resize and then hands the event on, so the viewport still handles it as usual.
bool ProductsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) layOutGrid();
    return QWidget::eventFilter(watched, event);
}

// Sizes the cards to fill the width. If a viewport 1000 wide gets 4 columns, a cell is 1000 / 4 -
// 1 = 249 wide and four of them take 996. The height follows from the card's aspect, and a cell is
// at least 120 wide even in a very narrow viewport.
void ProductsScreen::layOutGrid() {
    const int width = grid_->viewport()->width();
    const int columns = productGridColumns(width);
    // One pixel short of the share, so rounding never pushes the last card to a new line.
    const int cellWidth = std::max(120, width / columns - 1);
    const QSize cell(cellWidth, static_cast<int>(cellWidth / ProductCardDelegate::kAspect));
    // An unchanged cell size ends here. Setting the minimum height below can resize the viewport
    // and lead back to this method, which then stops as long as the width gives the same cell.
    if (grid_->gridSize() == cell) return;
    // The delegate and the grid have to get the same size, otherwise the cards wouldn't match the
    // cells they are drawn in.
    cardDelegate_->setCellSize(cell);
    grid_->setGridSize(cell);
    grid_->setMinimumHeight(kRowsInSight * cell.height());
}

QString ProductsScreen::language() const { return container_.read(translatorProvider)->locale(); }

// "All" is a filter and not a category to file a product under, so the dialogs don't offer it. The
// entry is removed from a copy; the provider's state keeps it.
QList<ProductCategory> ProductsScreen::offeredCategories() const {
    QList<ProductCategory> offered = categories_.current().state();
    offered.removeIf([](const ProductCategory& c) { return c.id == allCategoryId; });
    return offered;
}

// Updates what depends on the whole catalog and not on the filters: the four figures and the
// counts on the tiles. counts_ has to be set before refreshCategories(), which compares and prints
// it.
void ProductsScreen::refreshCatalog() {
    const BranchProducts& products = products_.current().state();
    const ProductMetrics m = productMetrics(products);
    metric("metricTotal")->setValue(QString::number(m.total));
    metric("metricLow")->setValue(QString::number(m.low));
    metric("metricStopped")->setValue(QString::number(m.stopped));
    metric("metricValue")->setValue(compactAmountText(m.stockValue));
    counts_ = productCategoryCounts(products);
    refreshCategories();
}

void ProductsScreen::refreshCategories() {
    const QList<ProductCategory>& categories = categories_.current().state();
    const QString current = filter_.current().state();
    const QString lang = language();
    // Tiles and entries are made again only when the categories or their counts changed; a
    // new filter only moves the check (the tile being clicked must outlive its click).
    QStringList shape;
    for (const ProductCategory& c : categories) {
        // One string per category, such as "c1|Tea|4" for id, label and count. A renamed category,
        // another language, a new order or a changed count each give a different list and so a
        // rebuild.
        shape << c.id + QLatin1Char('|') + c.label(lang) + QLatin1Char('|') +
                     QString::number(counts_.value(c.id));
    }
    if (shape != stripShape_) {
        stripShape_ = shape;
        // Stops at one item, the stretch at the end. takeAt() hands the layout item over, so it is
        // deleted here. The tile itself is hidden at once but deleted later, from the event loop,
        // because it may still be handling a click.
        while (strip_->count() > 1) {
            QLayoutItem* item = strip_->takeAt(0);
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        for (int i = 0; i < categories.size(); ++i) {
            const ProductCategory& c = categories[i];
            auto* tile = new QPushButton(
                MaterialIcon::icon(categoryIconName(c.id, i), AppColors::brandOrange()),
                c.label(lang) + QLatin1Char('\n') + QString::number(counts_.value(c.id)),
                strip_->parentWidget());
            tile->setObjectName(QStringLiteral("categoryTile"));
            // The id and the count are stored on the tile so that the check below and stripTiles()
            // can read them back without parsing its text.
            tile->setProperty("categoryId", c.id);
            tile->setProperty("count", counts_.value(c.id));
            tile->setCheckable(true);
            AppStyleSheet::setVariant(tile, ButtonVariant::Chip);
            // The id is copied into the lambda, because `c` refers to an entry of a list that may
            // be replaced while the tile lives on.
            connect(tile, &QPushButton::clicked, this, [this, id = c.id] {
                container_.read(productCategoryFilterProvider).set(id);
                // A second click on the chosen tile keeps it chosen.
                refreshCategories();
            });
            strip_->insertWidget(i, tile);
        }
        // Emptying and refilling the box moves its current index by itself. These steps are kept
        // quiet, and the index that counts is set at the end of the method.
        const QSignalBlocker quiet(categoryBox_);
        categoryBox_->clear();
        for (const ProductCategory& c : categories) categoryBox_->addItem(c.label(lang), c.id);
    }
    // The stretch has no widget, so the cast gives null and the loop passes over it.
    for (int i = 0; i < strip_->count(); ++i) {
        if (auto* tile = qobject_cast<QPushButton*>(strip_->itemAt(i)->widget())) {
            tile->setChecked(tile->property("categoryId").toString() == current);
        }
    }
    const QSignalBlocker quiet(categoryBox_);
    // findData() gives -1 for an id that isn't in the box, which leaves it with nothing chosen.
    categoryBox_->setCurrentIndex(categoryBox_->findData(current));
}

// Hands the model everything that shapes the rows in one call, whatever changed; the model works
// out how much has to be done again. The empty state and the selection come afterwards, because
// they rely on the rows that show() has just set.
void ProductsScreen::refreshView() {
    const StoreSettings& store = store_.current().state();
    ProductsListModel::Look look{categories_.current().state(), store.currency, language(),
                                 store.logoPath};
    model_->show(products_.current().state(),
                 {query_.current().state(), filter_.current().state(), lowStockOnly_,
                  showInactive_},
                 std::move(look));
    refreshEmptyState();
    refreshSelection();
}

void ProductsScreen::refreshEmptyState() {
    // While a search goes on, nothing found yet is not yet "nothing found".
    if (model_->rowCount() == 0 && !model_->isSearching()) {
        views_->setCurrentWidget(empty_);
    } else {
        views_->setCurrentWidget(showGrid_ ? static_cast<QWidget*>(grid_) : list_);
        // The cells are fitted to the viewport's width whenever the grid is brought to the front;
        // when the size is already right, this returns early.
        if (showGrid_) layOutGrid();
    }
}

// Has to run after each change of the ticks: it shows the bulk button with their number, as in
// "(3)", hides it when there are none, and has the model repaint the checkboxes.
void ProductsScreen::refreshSelection() {
    bulk_->setVisible(!selectedOrder_.isEmpty());
    bulk_->setText(QStringLiteral("إجراءات (") + QString::number(selectedOrder_.size()) +
                   QLatin1Char(')'));
    model_->selectionChanged();
}

// Searches all descendants by object name and gives null when none matches, so callers depend on
// the names set in buildHeader().
QPushButton* ProductsScreen::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

FigurePill* ProductsScreen::metric(const char* name) const {
    return findChild<FigurePill*>(QLatin1String(name));
}

// Reads the id and count of each tile as the strip now shows them, from left to right in layout
// order; the stretch at the end has no widget and is left out.
QList<std::pair<QString, int>> ProductsScreen::stripTiles() const {
    QList<std::pair<QString, int>> tiles;
    for (int i = 0; i < strip_->count(); ++i) {
        if (QWidget* w = strip_->itemAt(i)->widget()) {
            tiles.append({w->property("categoryId").toString(), w->property("count").toInt()});
        }
    }
    return tiles;
}

// An outcome with an empty message has nothing to tell, so a message already on show isn't
// replaced.
void ProductsScreen::report(const QString& message) {
    if (!message.isEmpty()) snackBar_->showMessage(message);
}

// selected_ answers quickly whether an id is ticked, and selectedOrder_ keeps the order of
// ticking; both hold the same ids, each once. Asking for the state an id already has changes
// neither, as the first test finds it present or remove() returns false.
void ProductsScreen::toggleSelection(const QString& id, bool selected) {
    if (selected && !selected_.contains(id)) {
        selected_.insert(id);
        selectedOrder_.append(id);
    } else if (!selected && selected_.remove(id)) {
        selectedOrder_.removeOne(id);
    }
    refreshSelection();
}

// Brings the search, the category, both chips and the ticks back to their start; the choice of
// grid or list stays. Unchecking a chip that was on runs its toggled handler, which resets the
// flag behind it.
void ProductsScreen::reset() {
    search_->clear();
    container_.read(productSearchQueryProvider).reset();
    container_.read(productCategoryFilterProvider).reset();
    lowChip_->setChecked(false);
    inactiveChip_->setChecked(false);
    selected_.clear();
    selectedOrder_.clear();
    // The steps above may already have refreshed the page, but before the ticks were cleared. This
    // last call also updates the bulk button and the checkboxes.
    refreshView();
}

// Opens the editor for a product, or for a new one when given nullopt. open() returns at once, so
// the saving is done in the accepted handler, which uses a captured isNew because the reference to
// the product may be gone by then.
void ProductsScreen::openEditor(const std::optional<Product>& product) {
    auto* dialog = new ProductEditorDialog(container_, product, offeredCategories(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, isNew = !product] {
        const ProductEditorResult result = *dialog->result();
        const CatalogOutcome outcome =
            CatalogAdministration(container_, canDelete_)
                .saveProduct(result.product, isNew, result.quantityBranchId);
        report(outcome.message);
        // The next empty editor opens after a successful save that asked for it; after a failed
        // one just the message is shown.
        if (outcome.done && result.saveAndNew) openEditor(std::nullopt);
    });
    dialog->open();
}

// A row may be out of range by now, as a menu can stay open while a filter shortens the rows; such
// a call does nothing. The product is copied out of the model, so the steps that follow don't
// depend on the row any more.
void ProductsScreen::runAction(int row, ProductRowAction action) {
    if (row < 0 || row >= model_->rowCount()) return;
    const Product product = model_->productAt(row);
    switch (action) {
        case ProductRowAction::Edit: openEditor(product); break;
        case ProductRowAction::Duplicate: duplicate(product); break;
        case ProductRowAction::PrintBarcode: openBarcodePrint({product.id}); break;
        case ProductRowAction::AdjustStock: openStockAdjust(product); break;
        case ProductRowAction::Delete: confirmDelete(product); break;
    }
}

void ProductsScreen::duplicate(const Product& product) {
    report(CatalogAdministration(container_, canDelete_).duplicateProduct(product.id).message);
}

// Nothing is deleted until the dialog is accepted. The handler keeps the id and not the row, since
// rows may have moved while the question was open.
void ProductsScreen::confirmDelete(const Product& product) {
    auto* dialog = new ConfirmDialog(
        QStringLiteral("حذف المنتج"),
        QStringLiteral("هل تريد حذف المنتج \"") + product.nameAr + QStringLiteral("\"؟"),
        QStringLiteral("حذف"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, id = product.id] {
        const CatalogOutcome outcome = CatalogAdministration(container_, canDelete_).deleteProduct(id);
        // A deleted product must leave the selection too, or the bulk button would go on counting
        // it and pass its id to later actions.
        if (outcome.done) toggleSelection(id, false);
        report(outcome.message);
    });
    dialog->open();
}

// Notes the branch once, on opening. The name shown, the stock followed and the quantity saved
// then all belong to that same branch.
void ProductsScreen::openStockAdjust(const Product& product) {
    const Branch branch = container_.read(currentBranchProvider).state();
    auto* dialog = new StockAdjustDialog(product, branch.name, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Takes its argument as auto& so that one lambda serves both watches, whose controllers differ
    // in type. It ignores the argument and reads the stock anew for the captured branch and
    // product.
    const auto follow = [this, dialog, id = product.id, branchId = branch.id,
                         missing = product.stock](auto&) {
        dialog->showStock(shownBranchStock(container_, branchId, id, missing));
    };
    // The two watches are kept in members because they have to outlive this call. Opening the
    // dialog another time replaces them with watches for the new dialog.
    adjustedStock_ = ProviderWatch<ProductInventoryNotifier>(container_, productInventoryProvider,
                                                             dialog, follow);
    adjustedCatalog_ = ProviderWatch<ProductCatalogController>(container_, productCatalogProvider,
                                                               dialog, follow);
    // The quantity is for the branch the dialog names, even when the selection moved meanwhile.
    connect(dialog, &QDialog::accepted, this, [this, dialog, id = product.id, branchId = branch.id] {
        report(CatalogAdministration(container_, canDelete_)
                   .adjustStock(id, *dialog->quantity(), branchId)
                   .message);
    });
    dialog->open();
}

// Serves both the header button, with the ticked ids, and the row action, with a single id; the
// ids travel to the print page as the argument of the route.
void ProductsScreen::openBarcodePrint(const QStringList& ids) {
    container_.read(navigatorProvider).go(QStringLiteral("/dashboard/barcode-print"), ids);
}

// The row is checked for the same reason as in runAction(), and the dialog gets the product by
// value along with the categories without "all".
void ProductsScreen::showDetails(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    auto* dialog =
        new ProductDetailsDialog(model_->productAt(row), offeredCategories(), language(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ProductsScreen::showBulkActions() {
    auto* dialog = new BulkActionsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The choice is optional, so a dialog accepted with nothing chosen runs no action.
        if (const std::optional<BulkAction> action = dialog->chosen()) runBulkAction(*action);
    });
    dialog->open();
}

// Runs one action on all ticked products. The shared `finish` clears the ticks when the outcome is
// done and otherwise leaves them, so the same products stay chosen; the message is reported in
// both cases.
void ProductsScreen::runBulkAction(BulkAction action) {
    const auto finish = [this](const CatalogOutcome& outcome) {
        if (outcome.done) {
            selected_.clear();
            selectedOrder_.clear();
            refreshSelection();
        }
        report(outcome.message);
    };
    switch (action) {
        // Both cases share one call and differ in the flag: Activate passes true, Stop passes
        // false.
        case BulkAction::Activate:
        case BulkAction::Stop:
            finish(CatalogAdministration(container_, canDelete_).setProductsActive(
                selectedOrder_, action == BulkAction::Activate));
            return;
        case BulkAction::Delete:
            finish(CatalogAdministration(container_, canDelete_).deleteProducts(selectedOrder_));
            return;
        case BulkAction::ChangeCategory: {
            auto* picker = new CategoryPickerDialog(offeredCategories(), language(), this);
            picker->setAttribute(Qt::WA_DeleteOnClose);
            // The picker answers after this method has returned, so it keeps a copy of `finish`.
            // The ticks are read when it is accepted, not when it opens, and without a chosen
            // category nothing is moved.
            connect(picker, &QDialog::accepted, this, [this, picker, finish] {
                const std::optional<QString> id = picker->chosen();
                if (!id) return;
                finish(CatalogAdministration(container_, canDelete_).moveProductsToCategory(selectedOrder_, *id));
            });
            picker->open();
            return;
        }
    }
}

}  // namespace dovrel
