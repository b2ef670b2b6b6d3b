/*
 * Lays out the purchases page and keeps it in step with the application's state. The widgets hold
 * no purchase of their own: user actions go to the purchase controller, whose changes come back
 * through the watch and are drawn again by `showDraft`. Suppliers, catalog, settings and branches
 * are watched in the same way, each redrawing what depends on it. The build functions must run
 * before the watches and the first filling, since the show functions write into the widgets made
 * there. The recent list is read in pages through the controller and reloaded only when the saved
 * count or the settings change.
 */
#include "features/purchases/presentation/purchases_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "core/widgets/flow_layout.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/purchases/presentation/purchase_line_row.h"
#include "features/purchases/presentation/purchase_product_delegate.h"
#include "features/purchases/presentation/purchase_product_model.h"
#include "features/purchases/presentation/recent_purchase_delegate.h"
#include "features/purchases/presentation/recent_purchases_model.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/half_minute_ticker.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

QWidget* card(QWidget* child, QWidget* parent) {
    return new AppSurface(child, QMargins(14, 14, 14, 14), parent);
}

}  // namespace

PurchasesScreen::PurchasesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("purchasesScreen"));
    // A short window scrolls the page rather than cutting a line of the purchase.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("purchasesPageScroll")));
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);
    page->addWidget(buildHeader());
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(buildProductsColumn());
    // The draft column alone stretches; the products and the recent purchases stand beside it at
    // fixed widths.
    body->addWidget(buildDraftColumn(), 1);
    body->addWidget(buildRecentColumn());
    page->addLayout(body, 1);
    snack_ = new SnackBar(this);

    // The watches run their callbacks on later changes; the first contents are put in by the calls
    // at the end of the constructor.
    purchase_ = ProviderWatch<PurchaseController>(container_, purchaseProvider, this,
                                                  [this](PurchaseController&) { showDraft(); });
    // The draft outlives the screen; its number is the one the next save stores.
    purchase_.current().takeNumberFromStore();
    suppliers_ =
        ProviderWatch<CustomerListController>(container_, supplierCustomersProvider, this,
                                              [this](CustomerListController&) { fillSuppliers(); });
    catalog_ = ProviderWatch<CatalogProductsController>(
        container_, catalogProductsProvider, this,
        [this](CatalogProductsController&) { showProducts(); });
    settings_ = ProviderWatch<StoreSettingsController>(container_, storeSettingsProvider, this,
                                                       [this](StoreSettingsController&) {
                                                           // No saved count is -1, so `showDraft` below finds a
                                                           // difference and reloads the recent list, whose
                                                           // amounts would otherwise stay in the former
                                                           // currency.
                                                           shownSavedCount_ = -1;
                                                           showProducts();
                                                           showDraft();
                                                       });
    // The draft holds only the id of its branch, so a renamed branch shows once the name is looked
    // up again.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { showDraft(); });
    fillSuppliers();
    showProducts();
    showDraft();
}

QString PurchasesScreen::tr(const char* key) const {
    return container_.read(translatorProvider)->tr(QString::fromLatin1(key));
}

// Made anew from the container on each call, so an amount is written by the settings in force when
// it is drawn.
QString PurchasesScreen::money(double amount) const {
    return StoreMoney(container_).format(amount);
}

QWidget* PurchasesScreen::buildHeader() {
    auto* content = new QWidget;
    // One row in reading order: the title, the four pills, then the two buttons; it wraps on a
    // narrow window.
    auto* row = new FlowLayout(content, 8, 10);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = styledLabel(QStringLiteral("المشتريات"), AppTypography::headlineSmall(), content);
    title->setObjectName(QStringLiteral("purchasesTitle"));
    row->addWidget(title);

    // The order matters: `showDraft` fills the pills by position, 0 for the number, 1 for the
    // units, 2 for the total and 3 for the saved total, and the widths reserved in the loop follow
    // the same positions.
    const QList<std::pair<QString, QString>> labels = {
        {QStringLiteral("رقم المسودة"), QStringLiteral("receipt_long")},
        {QStringLiteral("العناصر"), QStringLiteral("inventory_2")},
        {QStringLiteral("الإجمالي"), QStringLiteral("payments")},
        {QStringLiteral("المحفوظ"), QStringLiteral("savings")}};
    for (const auto& [label, icon] : labels) {
        auto* pill = new FigurePill(icon, label, AppColors::brandOrange(),
                                    FigurePill::Arrangement::Inline, content);
        pill->setObjectName(QStringLiteral("purchaseMetricPill"));
        // Sized once for the widest value it will show, so that the row does not move as the
        // figures change.
        pill->reserveValueWidth(pills_.isEmpty()       ? QStringLiteral("PUR-00000000-0000")
                                : pills_.size() == 1 ? QStringLiteral("000000")
                                                     : money(999999999));
        pills_ << pill;
        row->addWidget(pill);
    }
    // Takes what the row leaves free, so that the buttons stand at its end.
    row->addWidget(new QWidget(content), 1);

    new_ = iconButton(tr("purchases.new_purchase"), QStringLiteral("note_add"),
                      ButtonVariant::Outlined, content);
    new_->setObjectName(QStringLiteral("purchasesNew"));
    // The controller is looked up at the click, not kept from the time the button was made.
    connect(new_, &QPushButton::clicked, this,
            [this] { container_.read(purchaseProvider).startNewPurchase(); });
    save_ = iconButton(tr("purchases.save_purchase"), QStringLiteral("save"), ButtonVariant::Filled,
                       content);
    save_->setObjectName(QStringLiteral("purchasesSave"));
    connect(save_, &QPushButton::clicked, this, [this] { savePurchase(); });
    row->addWidget(new_);
    row->addWidget(save_);
    return card(content, this);
}

QWidget* PurchasesScreen::buildProductsColumn() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        styledLabel(QStringLiteral("إضافة منتجات"), AppTypography::titleMedium(), content));
    search_ = dovrel::searchField(QStringLiteral("purchasesSearch"), content);
    search_->setPlaceholderText(QStringLiteral("بحث بالاسم أو الباركود"));
    // Each keystroke starts the search again with the text as typed.
    connect(search_, &QLineEdit::textChanged, this, [this] { showProducts(); });
    column->addWidget(search_);
    productModel_ = new PurchaseProductModel(this);
    // The search runs in slices and may end after `showProducts` has returned; only then is it
    // certain whether the list is empty.
    productModel_->onSearchFinished([this] { showEmptyProducts(); });
    productDelegate_ = new PurchaseProductDelegate(this);
    products_ = cardListView(QStringLiteral("purchasesProducts"), content);
    products_->setModel(productModel_);
    products_->setItemDelegate(productDelegate_);
    products_->viewport()->setCursor(Qt::PointingHandCursor);
    // A click anywhere on the tile adds the product, not just one on the add mark.
    connect(products_, &QListView::clicked, this,
            [this](const QModelIndex& index) { addProduct(index.row()); });
    emptyProducts_ = emptyStateLabel(QStringLiteral("لا توجد منتجات مطابقة."),
                                     QStringLiteral("purchasesNoProducts"), content);
    // List and label have the same stretch and are shown one at a time, so the label takes the
    // list's place when nothing matches.
    column->addWidget(products_, 1);
    column->addWidget(emptyProducts_, 1);
    QWidget* box = card(content, this);
    box->setFixedWidth(390);
    return box;
}

QWidget* PurchasesScreen::buildDraftColumn() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* head = new QWidget;
    // The date stands beside the supplier, and under it when the column is too narrow for both.
    auto* headRow = new FlowLayout(head, 12, 8);
    headRow->setContentsMargins(0, 0, 0, 0);
    supplier_ = new QComboBox(head);
    supplier_->setObjectName(QStringLiteral("purchasesSupplier"));
    // `activated` is sent for a user's choice and not for changes made in code, so refilling the
    // box does not write to the draft. The index points into the same provider list that
    // `fillSuppliers` filled the box from, in the same order; the bounds are checked before the
    // list is read.
    connect(supplier_, &QComboBox::activated, this, [this](int index) {
        const QList<Customer>& list = container_.read(supplierCustomersProvider).state();
        if (index >= 0 && index < list.size()) {
            container_.read(purchaseProvider).setSupplier(list[index]);
        }
    });
    headRow->addWidget(captioned(tr("purchases.supplier"), supplier_, head), 1);
    // A caption over a value, in the tinted box of the purchase's head.
    const auto infoBox = [&](const QString& caption, const QString& valueName) {
        auto* box = new QWidget(head);
        box->setObjectName(QStringLiteral("purchaseInfoBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 6, 12, 6);
        lines->setSpacing(2);
        lines->addWidget(styledLabel(
            caption, AppTypography::labelMedium().withColor(AppColors::muted()), box));
        QLabel* value = styledLabel(QString(), AppTypography::titleSmall(), box);
        value->setObjectName(valueName);
        lines->addWidget(value);
        headRow->addWidget(box);
        return value;
    };
    date_ = infoBox(QStringLiteral("تاريخ الشراء"), QStringLiteral("purchasesDate"));
    // Renews the time while the page stays open, without redrawing the rest of the draft.
    showEveryHalfMinute(date_, [this] { showTime(); });
    // The branch whose stock the purchase raises, which follows the selection.
    branch_ = infoBox(QStringLiteral("الفرع"), QStringLiteral("purchasesBranch"));
    column->addWidget(card(head, content));

    auto* lines = new QWidget;
    linesPages_ = new QStackedWidget(lines);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(linesPages_);
    emptyLines_ = emptyStateLabel(tr("purchases.messages.empty"),
                                  QStringLiteral("purchasesEmptyLines"), linesPages_);
    // Page 0 is the empty notice and page 1 the scrolling lines; `showLines` picks between them by
    // these numbers.
    linesPages_->addWidget(emptyLines_);
    auto* scroll = new QScrollArea(linesPages_);
    linesScroll_ = scroll;
    scroll->setObjectName(QStringLiteral("purchasesLines"));
    // The host takes the width of the panel, so rows fill it and no sideways scrolling is needed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppStyleSheet::setStyleProperty(scroll, "role", QStringLiteral("thinScroll"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* rowsHost = new QWidget;
    linesHost_ = rowsHost;
    linesColumn_ = new QVBoxLayout(rowsHost);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(8);
    // This stretch stays the last item and pushes a short list to the top; `showLines` inserts its
    // rows before it.
    linesColumn_->addStretch(1);
    scroll->setWidget(rowsHost);
    linesPages_->addWidget(scroll);
    column->addWidget(card(lines, content), 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("purchaseTotalBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(18, 12, 18, 12);
    auto* barLabel = styledLabel(tr("purchases.total"), AppTypography::titleMedium(), bar);
    barRow->addWidget(barLabel, 1);
    total_ = styledLabel(QString(), AppTypography::headlineSmall(), bar);
    total_->setObjectName(QStringLiteral("purchasesTotal"));
    barRow->addWidget(total_);
    column->addWidget(bar);
    return content;
}

QWidget* PurchasesScreen::buildRecentColumn() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        styledLabel(QStringLiteral("المشتريات الأخيرة"), AppTypography::titleMedium(), content));
    recentPages_ = new QStackedWidget(content);
    noSaved_ = emptyStateLabel(tr("purchases.messages.no_saved"),
                               QStringLiteral("purchasesNoSaved"), recentPages_);
    recentModel_ = new RecentPurchasesModel(this);
    recent_ = cardListView(QStringLiteral("purchasesRecent"), recentPages_);
    recent_->setModel(recentModel_);
    // Owned by the list it paints for, because setItemDelegate does not take ownership.
    recent_->setItemDelegate(new RecentPurchaseDelegate(recent_));
    // Page 0 is the notice and page 1 the list, the numbers `reloadRecent` switches by.
    recentPages_->addWidget(noSaved_);
    recentPages_->addWidget(recent_);
    column->addWidget(recentPages_, 1);
    QWidget* box = card(content, this);
    box->setFixedWidth(300);
    return box;
}

// In the order the pills were built: number, units, total, saved total.
QStringList PurchasesScreen::pillValues() const {
    QStringList values;
    for (const FigurePill* pill : pills_) values << pill->valueText();
    return values;
}

void PurchasesScreen::showTime() {
    // A purchase is dated when it is saved, so the open form shows the time it is now.
    date_->setText(dateTimeText(platform().clock->now()));
}

// Redraws whatever depends on the draft from the controller's present state, so it can be called
// at any time once the widgets exist. It runs on each change of the draft, which is why the costly
// parts, rebuilding rows and reading the store, are held back by checks of their own.
void PurchasesScreen::showDraft() {
    const PurchaseState& state = container_.read(purchaseProvider).state();
    const Purchase& draft = state.draft;
    // Units, not lines: two lines of 3 and 4 show 7.
    int count = 0;
    for (const PurchaseItem& line : draft.items) count += line.quantity;
    pills_[0]->setValue(draft.number);
    pills_[1]->setValue(QString::number(count));
    pills_[2]->setValue(money(draft.total));
    pills_[3]->setValue(money(state.savedTotal));
    showTime();
    branch_->setText(branchNameOf(container_, draft.branchId));
    total_->setText(money(draft.total));
    // The selected supplier is part of the draft, so a new or changed draft has to move the
    // selection too.
    fillSuppliers();
    showLines(draft);
    // Editing a line leaves the saved count alone, so typing does not read the recent purchases
    // from the store again. The count is noted before the reload, so that a redraw during the
    // reload would not start another one.
    if (state.savedCount != shownSavedCount_) {
        shownSavedCount_ = state.savedCount;
        reloadRecent();
    }
}

// Brings the rows in line with the draft in one of two ways: the same line ids in the same order
// are updated in place, while a line added, removed or moved rebuilds the whole list.
void PurchasesScreen::showLines(const Purchase& draft) {
    const StoreMoney storeMoney(container_);
    // The same lines take their new figures where they stand, so a field being typed into, or
    // just reached with Tab, keeps its text and the focus.
    bool sameLines = rows_.size() == draft.items.size();
    // Compares ids by position and stops at the first difference. The sizes were compared first,
    // so the index is valid in both lists.
    for (qsizetype i = 0; sameLines && i < rows_.size(); ++i) {
        sameLines = rows_[i]->lineId() == draft.items[i].id;
    }
    if (sameLines) {
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const PurchaseItem& line = draft.items[i];
            // The line total comes from the stored unit cost, not from the field's text, which is
            // cut to the currency's decimals.
            rows_[i]->display(line, storeMoney.fieldText(line.unitCost),
                              storeMoney.format(line.quantity * line.unitCost));
        }
        // Needed here as well: an empty draft with no rows counts as "the same lines", and the
        // notice must still be chosen.
        linesPages_->setCurrentIndex(draft.items.isEmpty() ? 0 : 1);
        return;
    }
    // The row whose field was just submitted is still on the stack: old rows go later.
    for (PurchaseLineRow* row : rows_) {
        // Hidden at once, since deletion waits for the event loop and the old rows would otherwise
        // show among the new ones until then.
        row->hide();
        row->deleteLater();
    }
    // From here on rows_ names only live rows, so the next comparison and the heights below leave
    // out those awaiting deletion.
    rows_.clear();
    for (const PurchaseItem& line : draft.items) {
        // Made without a parent; inserting it into the column hands it to the host widget, which
        // then owns it.
        auto* row = new PurchaseLineRow(line, storeMoney.fieldText(line.unitCost),
                                        storeMoney.format(line.quantity * line.unitCost));
        PurchaseController* controller = &container_.read(purchaseProvider);
        // With the controller as receiver, the link ends by itself when either the row or the
        // controller is destroyed. The controller's change comes back through the watch to this
        // function while the row is still sending its signal.
        connect(row, &PurchaseLineRow::quantitySubmitted, controller,
                &PurchaseController::updateQuantity);
        connect(row, &PurchaseLineRow::costSubmitted, controller,
                &PurchaseController::updateUnitCost);
        connect(row, &PurchaseLineRow::removeRequested, controller,
                &PurchaseController::removeItem);
        connect(row, &PurchaseLineRow::figureRefused, this,
                [this](const QString& message) { snack_->showMessage(message); });
        // count() - 1 is the place of the closing stretch, so rows keep the draft's order above
        // it. Old rows awaiting deletion may still be counted, but the stretch is last all the
        // same.
        linesColumn_->insertWidget(linesColumn_->count() - 1, row);
        // Applies the style sheet now, because fonts and paddings from it change the size hint
        // read below.
        row->ensurePolished();
        rows_ << row;
    }
    // The scroll area learns of the taller list here, not from a later layout pass.
    int height = 0;
    int tallest = 0;
    for (PurchaseLineRow* row : rows_) {
        // Adds one spacing for each row: three rows of 90 with a spacing of 8 make 294.
        height += row->sizeHint().height() + linesColumn_->spacing();
        tallest = std::max(tallest, row->sizeHint().height());
    }
    linesHost_->setMinimumHeight(height);
    // Each line stands whole in the panel; more lines scroll.
    linesScroll_->setMinimumHeight(tallest);
    linesPages_->setCurrentIndex(draft.items.isEmpty() ? 0 : 1);
}

// Fills the box anew from the supplier list and selects the draft's supplier. The draft itself is
// only read, so a supplier no longer in the list leaves the box without a selection while the
// draft keeps its id and name.
void PurchasesScreen::fillSuppliers() {
    const QList<Customer>& list = container_.read(supplierCustomersProvider).state();
    const Purchase& draft = container_.read(purchaseProvider).state().draft;
    // Clearing and adding items moves the current index; the blocker keeps those passing changes
    // from being signalled until the function ends.
    const QSignalBlocker block(supplier_);
    supplier_->clear();
    int selected = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        supplier_->addItem(list[i].name, list[i].id);
        // The first match wins, should an id occur twice.
        if (selected < 0 && draft.supplierId && list[i].id == *draft.supplierId) {
            selected = static_cast<int>(i);
        }
    }
    supplier_->setCurrentIndex(selected);
}

// Hands the model the catalog, the search text and the currency together, so it serves a change of
// any of the three.
void PurchasesScreen::showProducts() {
    productDelegate_->setFallbackImage(container_.read(storeSettingsProvider).state().logoPath);
    productModel_->setProducts(container_.read(catalogProductsProvider).state(), search_->text(),
                               StoreMoney(container_));
    // A first answer for what is known by now; the callback set in `buildProductsColumn` asks
    // again when the search has ended.
    showEmptyProducts();
}

void PurchasesScreen::showEmptyProducts() {
    // A search still going on may find rows yet.
    const bool none = productModel_->rowCount() == 0 && !productModel_->isSearching();
    products_->setVisible(!none);
    emptyProducts_->setVisible(none);
}

void PurchasesScreen::reloadRecent() {
    // The loader is handed to the model, so it checks that the screen still exists before using
    // it. If it is gone, the default page has no purchases and no nextBelow, which ends the
    // paging.
    QPointer<PurchasesScreen> self(this);
    // Copied into the callback, so rows loaded later are written in the same currency as the first
    // ones; a change of currency takes a new reload.
    const StoreMoney format(container_);
    recentModel_->reload(
        [self](std::optional<std::int64_t> below, int limit) {
            return self ? self->container_.read(purchaseProvider).page(below, limit)
                        : PurchasePage{};
        },
        [format](double amount) { return format.format(amount); });
    // Judged straight after the reload, so the first page has to be in the model by the time
    // `reload` returns.
    recentPages_->setCurrentIndex(recentModel_->rowCount() == 0 ? 0 : 1);
}

// The row is checked against the model as it is now, before it is looked up. What is passed on is
// the product with the branch's stock, a copy that does not depend on the row staying where it is.
void PurchasesScreen::addProduct(int row) {
    if (row < 0 || row >= productModel_->rowCount()) return;
    container_.read(purchaseProvider).addProduct(productModel_->productAt(row));
}

void PurchasesScreen::savePurchase() {
    // A figure typed and not yet left counts, also when the save leaves the focus where it is;
    // one refused stops the save, said and shown as the line keeps it.
    if (!applyFocusedField(this)) return;
    // Reads the draft as it stands after the focused field was applied, so the order of the two
    // steps decides whether a figure just typed is saved. The outcome only picks the message here;
    // what the page shows of the new state comes through the watch.
    switch (container_.read(purchaseProvider).saveCurrentPurchase()) {
        case PurchaseSaveOutcome::saved: snack_->showMessage(tr("purchases.messages.saved")); break;
        case PurchaseSaveOutcome::empty: snack_->showMessage(tr("purchases.messages.empty")); break;
        case PurchaseSaveOutcome::notStored:
            snack_->showMessage(PurchaseMessages::notStored);
            break;
        case PurchaseSaveOutcome::branchMoved:
            snack_->showMessage(PurchaseMessages::branchMoved);
            break;
    }
}

}  // namespace dovrel
