/*
 * Builds the counter: toolbar, category chips, product grid and cart, shown while a work shift is
 * open, with a panel for opening one otherwise. Typing, chip clicks, tile taps and submitted codes
 * go to the POS controller, and provider watches call the refresh methods that write new state
 * back into the widgets. A tile tap is resolved in two steps: the viewport's event filter notes
 * where the press fell, then the click handler tells the shortage button from the rest of the
 * tile. A sale is recorded synchronously under a flag, and its receipt follows later from timers.
 * Dialog and print coroutines hold a QPointer to the screen, which can be destroyed while they
 * wait.
 */
#include "features/pos/presentation/pos_screen.h"

#include "core/theme/app_style_sheet.h"
#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/theme/app_typography.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/pos_log.h"
#include "features/pos/presentation/barcode_entry.h"
#include "features/pos/presentation/cart_panel.h"
#include "features/pos/presentation/layout_boundary.h"
#include "features/pos/presentation/pos_notice_banner.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_product_model.h"
#include "features/pos/presentation/quick_add_product_dialog.h"
#include "features/pos/presentation/shift_required_panel.h"
#include "features/printing/application/printing_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/sales_invoice/application/sale_recording_message.h"
#include "features/settings/application/settings_providers.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "shared/widgets/snack_bar.h"

#include <algorithm>

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace dovrel {

namespace {


// The "all" id comes first, then the first fragment found anywhere in the lower-cased id, then an
// icon chosen by position. An id such as "Cold-Drinks" contains "drink" and gets local_drink
// whatever its index.
QString categoryIcon(const QString& id, int index) {
    const QString lower = id.toLower();
    if (lower == allCategoryId) return QStringLiteral("grid_view");
    const std::pair<const char*, const char*> named[] = {
        {"drink", "local_drink"},       {"snack", "cookie"},   {"ice", "icecream"},
        {"clean", "cleaning_services"}, {"kid", "child_care"}, {"bakery", "bakery_dining"}};
    for (const auto& [part, icon] : named) {
        if (lower.contains(QLatin1String(part))) return QString::fromLatin1(icon);
    }
    const char* const cycle[] = {"inventory_2",  "local_offer", "sell",
                                 "shopping_bag", "category",    "redeem"};
    // The divisor must equal the length of cycle. Index 8 gives 8 % 6 = 2, which is "sell"; index
    // must not be negative.
    return QString::fromLatin1(cycle[index % 6]);
}

QColor categoryColor(const QString& id, int index) {
    if (id == allCategoryId) return AppColors::brandOrange();
    return AppColors::categoryColor(index);
}

// The style sheet's name of the chip's colour.
QString categoryColorKey(const QString& id, int index) {
    if (id == allCategoryId) return QStringLiteral("all");
    // Positions past the last colour wrap round and share the keys of the first ones.
    return QString::number(index % AppColors::categoryColorCount);
}

QPushButton* toolbarButton(const QString& text, const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setIcon(MaterialIcon::icon(icon, AppColors::ink()));
    return button;
}

}  // namespace

PosScreen::PosScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("posScreen"));
    stack_ = new QStackedWidget(this);
    shiftPanel_ = new ShiftRequiredPanel(stack_);
    // openShift is a coroutine: it runs as far as its dialog, returns to the event loop and
    // resumes when the dialog ends. A QCoro task starts at once and goes on after its handle is
    // dropped, so the handlers here can call such methods like plain functions.
    connect(shiftPanel_->openButton(), &QPushButton::clicked, this, [this] { openShift(); });
    counter_ = new QWidget(stack_);

    search_ = new QLineEdit(counter_);
    search_->setObjectName(QStringLiteral("posSearch"));
    search_->setPlaceholderText(QStringLiteral("ابحث عن منتج"));
    QAction* submit = search_->addAction(
        MaterialIcon::icon(QStringLiteral("arrow_back"), AppColors::brandOrange()),
        QLineEdit::TrailingPosition);
    connect(submit, &QAction::triggered, this, [this] { submitQuickSearch(); });
    // The grid filters as the cashier types; a key costs one slice of the search at most.
    connect(search_, &QLineEdit::textChanged, this, [this] { applySearch(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { submitQuickSearch(); });
    addProduct_ = toolbarButton(QStringLiteral("إضافة منتج"), QStringLiteral("add_box"), counter_);
    connect(addProduct_, &QPushButton::clicked, this, [this] { openQuickAddProduct(QString()); });
    auto* purchases =
        toolbarButton(QStringLiteral("مشتريات"), QStringLiteral("shopping_cart"), counter_);
    connect(purchases, &QPushButton::clicked, this, [this] {
        container_.read(navigatorProvider).go(QStringLiteral("/dashboard/purchases"));
    });
    branch_ = new QLabel(counter_);
    branch_->setObjectName(QStringLiteral("posBranch"));
    AppTypography::titleSmall().applyTo(branch_);
    branch_->setToolTip(QStringLiteral("الفرع"));
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(branch_);
    toolbar->addWidget(search_, 1);
    toolbar->addWidget(addProduct_);
    toolbar->addWidget(purchases);
    shortage_ = toolbarButton(QStringLiteral("نواقص"), QStringLiteral("assignment_late"), counter_);
    shortage_->setObjectName(QStringLiteral("posShortageButton"));
    connect(shortage_, &QPushButton::clicked, this,
            [this] { openQuickShortageEntry(std::nullopt); });
    toolbar->addWidget(shortage_);

    auto* chipHost = new QWidget(counter_);
    chipRow_ = new QHBoxLayout(chipHost);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->addStretch();
    auto* chipScroll = new QScrollArea(counter_);
    chipScroll->setWidget(chipHost);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setFixedHeight(48);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    model_ = new PosProductModel(this);
    model_->setNewBadgeText(tr("products.new_badge"));
    delegate_ = new PosProductDelegate(this);
    grid_ = new QListView(counter_);
    grid_->setObjectName(QStringLiteral("posGrid"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    // One grid size, set in layoutGrid, holds for all tiles, so the view need not measure each
    // item.
    grid_->setUniformItemSizes(true);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // A bar that came and went would change the viewport's width, and with it the tile size that
    // layoutGrid derives from that width.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    delegate_->watch(grid_);
    // An item view receives its mouse presses through the viewport, not through the view itself.
    // The filter goes in after delegate_ exists because a resize seen there runs layoutGrid, which
    // uses it.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QListView::clicked, this,
            [this](const QModelIndex& index) { tileClicked(index); });

    lostShift_ = new QWidget(counter_);
    lostShift_->setObjectName(QStringLiteral("posLostShift"));
    lostShiftText_ = new QLabel(lostShift_);
    lostShiftText_->setObjectName(QStringLiteral("posLostShiftText"));
    lostShiftText_->setWordWrap(true);
    AppTypography::bodyMedium().applyTo(lostShiftText_);
    QPalette warning = lostShiftText_->palette();
    warning.setColor(QPalette::WindowText, AppColors::errorRed());
    lostShiftText_->setPalette(warning);
    closeLostShift_ = new QPushButton(QStringLiteral("إغلاق الفترة"), lostShift_);
    closeLostShift_->setObjectName(QStringLiteral("posCloseLostShift"));
    connect(closeLostShift_, &QPushButton::clicked, this, [this] { closeShift(); });
    auto* lostRow = new QHBoxLayout(lostShift_);
    lostRow->setContentsMargins(0, 0, 0, 0);
    lostRow->addWidget(lostShiftText_, 1);
    lostRow->addWidget(closeLostShift_);
    // Stays hidden until refreshShift finds an open shift on a branch that no longer takes
    // documents.
    lostShift_->hide();

    auto* products = new QVBoxLayout;
    products->addWidget(lostShift_);
    products->addLayout(toolbar);
    products->addWidget(chipScroll);
    products->addWidget(grid_, 1);

    // The field is handed to the cart panel, but the screen keeps the pointer: completeSale reads
    // the customer's name from it and empties it after a recorded sale.
    customer_ = new QLineEdit;
    customer_->setObjectName(QStringLiteral("customerField"));
    cart_ = new CartPanel(container_, customer_, counter_);
    connect(cart_, &CartPanel::saveRequested, this, [this] { checkout(false); });
    connect(cart_, &CartPanel::payNowRequested, this, [this] { checkout(true); });
    connect(cart_, &CartPanel::noticeRaised, this, &PosScreen::showPosNotice);
    cart_->setFixedWidth(kCartWidth);
    // A scan changes the cart's count, total and lines; that lays out the cart, not the window.
    auto* cartBoundary = new LayoutBoundary(cart_, counter_);
    cartBoundary->setFixedWidth(kCartWidth);
    auto* divider = new QFrame(counter_);
    divider->setFrameShape(QFrame::VLine);
    divider->setProperty("role", QStringLiteral("divider"));

    auto* row = new QHBoxLayout(counter_);
    row->setContentsMargins(16, 12, 0, 0);
    row->addLayout(products, 1);
    row->addWidget(divider);
    row->addWidget(cartBoundary);

    stack_->addWidget(shiftPanel_);
    stack_->addWidget(counter_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);
    // Both messages are children of the screen and belong to neither stack page, so a switch
    // between the shift panel and the counter does not hide them along with a page.
    notice_ = new PosNoticeBanner(this);
    snackBar_ = new SnackBar(this);

    // The watches come after the widgets, since their callbacks write into them.
    shift_ = ProviderWatch<ActiveWorkShiftController>(
        container_, activeWorkShiftProvider, this,
        [this](ActiveWorkShiftController&) { refreshShift(); });
    pos_ = ProviderWatch<PosController>(container_, posControllerProvider, this,
                                        [this](PosController& pos) {
                                            // Cart changes leave the chips as they are.
                                            if (pos.state().selectedCategoryId != chipsFor_) {
                                                refreshCategories();
                                            }
                                        });
    products_ = ProviderWatch<FilteredPosProductsController>(
        container_, filteredPosProductsProvider, this,
        [this](FilteredPosProductsController&) { refreshProducts(); });
    categories_ = ProviderWatch<CatalogCategoriesController>(
        container_, catalogCategoriesProvider, this,
        [this](CatalogCategoriesController&) { refreshCategories(); });
    currentBranch_ = ProviderWatch<CurrentBranchController>(
        container_, currentBranchProvider, this,
        [this](CurrentBranchController&) { refreshBranch(); });
    // refreshShift decides whether the shift's branch still takes documents, so a change in the
    // branch list has to run it again.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { refreshShift(); });
    // The first fill waits until all the watches are assigned, because refreshProducts reads
    // through both products_ and categories_, and refreshCategories through categories_ and pos_.
    refreshShift();
    refreshBranch();
    refreshProducts();
    refreshCategories();
}

// Hides QObject::tr inside this class: an unqualified tr call looks its key up in the app's own
// translator, not in Qt's catalogues. Keys are read as Latin-1.
QString PosScreen::tr(const char* key) const {
    return container_.read(translatorProvider)->tr(QString::fromLatin1(key));
}

void PosScreen::refreshShift() {
    const std::optional<WorkShift>& shift = shift_.current().state();
    // This is the one place that switches pages. The shift watch leads here, so the dialogs that
    // open or close a shift need not touch the stack.
    stack_->setCurrentWidget(shift ? counter_ : shiftPanel_);
    // A shift counts one branch's sales: one on a branch the store lost is closed there first.
    const bool lost = shift && !takesDocuments(container_, shift->branchId);
    if (lost) {
        lostShiftText_->setText(
            QStringLiteral("فترة العمل %1 مفتوحة على فرع لم يعد ضمن فروع المتجر. أغلقها قبل البيع "
                           "على %2.")
                .arg(shift->shiftNumber, container_.read(currentBranchProvider).state().name));
    }
    lostShift_->setVisible(lost);
}

void PosScreen::refreshBranch() {
    branch_->setText(container_.read(currentBranchProvider).state().name);
    // The warning text includes the current branch's name, so a branch change while it shows has
    // to rebuild it.
    if (lostShift_->isVisible()) refreshShift();
}

// The screen can be destroyed while the dialog is open, so self is tested before any member is
// touched again.
QCoro::Task<> PosScreen::closeShift() {
    QPointer<PosScreen> self(this);
    const bool closed = co_await CloseWorkShiftDialog::show(container_, this);
    if (closed && self) {
        self->snackBar_->showMessage(QStringLiteral("تم إغلاق فترة العمل الحالية."), 4000);
    }
}

void PosScreen::refreshProducts() {
    const StoreSettings& store = container_.read(storeSettingsProvider).state();
    // The whole state is handed over each time; the model itself works out which rows have to be
    // repainted.
    model_->setProducts(products_.current().state(), categories_.current().state(), store.currency,
                        container_.read(translatorProvider)->locale(), store.logoPath);
}

void PosScreen::refreshCategories() {
    const QList<ProductCategory>& list = categories_.current().state();
    const QString selected = pos_.current().state().selectedCategoryId;
    // Remembered for the controller's watch, which refreshes the chips only when the selected
    // category differs from this one.
    chipsFor_ = selected;
    const QString language = container_.read(translatorProvider)->locale();
    // Chips belong to categories by position, so only a different count rebuilds them. After a
    // rename or a reorder the loop below rewrites the text, icon, colour and click target of the
    // existing chips.
    if (chips_.size() != list.size()) {
        qDeleteAll(chips_);
        chips_.clear();
        for (int i = 0; i < list.size(); ++i) {
            auto* chip = new QPushButton(chipRow_->parentWidget());
            chip->setCheckable(true);
            // Inserting at i keeps the chips ahead of the stretch added in the constructor, which
            // holds them together at the start of the row.
            chipRow_->insertWidget(i, chip);
            chips_ << chip;
        }
    }
    for (int i = 0; i < list.size(); ++i) {
        const ProductCategory& category = list[i];
        QPushButton* chip = chips_[i];
        const QColor color = categoryColor(category.id, i);
        const bool chosen = category.id == selected;
        chip->setText(category.id == allCategoryId ? QStringLiteral("الكل")
                                                   : category.label(language));
        chip->setIcon(
            MaterialIcon::icon(categoryIcon(category.id, i), chosen ? AppColors::white() : color));
        chip->setChecked(chosen);
        AppStyleSheet::setStyleProperty(chip, "categoryColor", categoryColorKey(category.id, i));
        // A reused chip still carries the handler from the previous refresh. Without this, each
        // refresh would add one more, and a click would also select the categories the chip stood
        // for earlier.
        chip->disconnect(this);
        // The handler holds its own copy of the id, because the category list can be replaced
        // before the click comes.
        const QString id = category.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { pos_.current().setCategory(id); });
    }
}

void PosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event) {
    // Where a click on a tile started: its shortage button or the rest of the tile.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Kept because the clicked signal carries only an index. The point is in viewport
        // coordinates, the same as the visualRect it is tested against in tileClicked.
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    }
    // Five columns at whatever width the grid gets, three rows at whatever height.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) layoutGrid();
    // Neither event is consumed here: the view still needs the press for its clicked signal and
    // the resize for its own layout.
    return QWidget::eventFilter(watched, event);
}

void PosScreen::layoutGrid() {
    const int available = grid_->viewport()->width();
    // Without a width the tiles would be empty. The viewport's resize event leads back here once
    // it has one.
    if (available <= 0) return;
    // Narrow tiles grow taller rather than cutting off their name and chips; a short grid
    // keeps three rows in sight with shorter tiles, down to tiles without their picture, which
    // stand fewer to a row so that the price stands whole beside its button.
    const auto tileFor = [this, available](int columns) {
        // Rounded down so that all columns fit: 1003 pixels in 5 columns give 200 each with 3 to
        // spare, while 201 would need 1005 and push the last tile to the next row.
        const int width = available / columns;
        // A tile 200 wide wants 200 / 0.82, cut to 243. One 150 wide would want only 182, so the
        // minimum of 232 applies.
        const int natural = std::max(static_cast<int>(width / PosProductDelegate::kAspect),
                                     PosProductDelegate::kMinimumHeight);
        // In a viewport 600 high, three rows leave 200 each, so a tile that wants 243 is cut to
        // 200. If leastHeight is more than that share, it wins, and the grid scrolls to show the
        // third row in full.
        const int shareOfThree = grid_->viewport()->height() / kRowsInSight;
        return QSize(width, std::max(std::min(natural, shareOfThree),
                                     PosProductDelegate::leastHeight(grid_->font())));
    };
    QSize tile = tileFor(kColumns);
    // Whether the picture fits is known only once a size has been worked out, so the usual column
    // count is tried first. The second size is taken without another test.
    if (PosProductDelegate::withoutPicture(tile, grid_->font())) tile = tileFor(kColumnsWithoutPictures);
    // The delegate and the view must hold the same size, or tiles would not match their cells. The
    // delegate gets it first, since setGridSize makes the view lay out again.
    delegate_->setTileSize(tile);
    grid_->setGridSize(tile);
}

void PosScreen::showPosNotice(const QString& text, bool isError) {
    // A notice replaces the snack bar message, so the two do not show at once.
    snackBar_->hide();
    notice_->showNotice(text, isError);
}

void PosScreen::addProductToCart(const Product& product) {
    // A refusal by the stock rule is silent for taps; a new line takes the keyboard to its
    // quantity.
    (void)pos_.current().addProduct(product);
}

void PosScreen::applySearch() {
    pos_.current().setSearchQuery(search_->text());
}

void PosScreen::submitQuickSearch() {
    // The barcode test, the lookup and the add all use this one converted and trimmed form, while
    // the plain filter below still gets the text as typed.
    const QString code = latinDigits(search_->text()).trimmed();
    if (code.isEmpty() || !looksLikeBarcode(code)) {
        applySearch();
        return;
    }
    // An unknown code leads straight to creating the product, with the code filled in. The search
    // text stays if that dialog is cancelled; openQuickAddProduct empties it only once there is a
    // product.
    if (!container_.read(productCatalogProvider).findByBarcode(code)) {
        showPosNotice(tr("pos.barcode_not_found"), true);
        openQuickAddProduct(code);
        return;
    }
    // Success empties the field for the next scan. After a refusal the code stays, so it can be
    // submitted again once the stock or the setting has been changed.
    if (pos_.current().addByBarcode(code)) {
        search_->clear();
        applySearch();
    } else {
        showPosNotice(QStringLiteral("المنتج موجود لكن الرصيد الحالي لا يكفي. عدّل الرصيد أو فعّل "
                                     "البيع بالسالب."),
                      true);
    }
}

// The barcode is taken by value because the coroutine outlives its caller: a reference to the
// local code in submitQuickSearch would dangle as soon as that method returned.
QCoro::Task<> PosScreen::openQuickAddProduct(QString barcode) {
    QPointer<PosScreen> self(this);
    const std::optional<Product> product =
        co_await QuickAddProductDialog::show(container_, barcode, this);
    // No product means the dialog gave none. Nothing below suspends again, so one test of self is
    // enough for the rest of the method.
    if (!product || !self) co_return;
    // The product exists by now whatever the cart answers; the result only decides which notice is
    // shown.
    const bool added = pos_.current().addProduct(*product);
    search_->clear();
    pos_.current().setSearchQuery(QString());
    if (added) {
        showPosNotice(QStringLiteral("تمت إضافة المنتج إلى السلة مباشرة."));
    } else {
        showPosNotice(QStringLiteral("تم إنشاء المنتج لكن الرصيد الحالي لا يسمح ببيعه الآن."),
                      true);
    }
}

void PosScreen::tileClicked(const QModelIndex& index) {
    const Product product = model_->productAt(index.row());
    QStyleOptionViewItem option;
    // The hit test must use the rectangle, direction and font that the tile is drawn with, or the
    // button would be looked for in the wrong place.
    option.rect = grid_->visualRect(index);
    option.direction = grid_->layoutDirection();
    option.font = grid_->font();
    if (delegate_->shortageButtonRect(option, index).contains(pressedAt_)) {
        openQuickShortageEntry(product);
    } else {
        addProductToCart(product);
    }
}

// Reached in two ways: a tile's shortage button passes its product, and the success notice then
// names the item; the toolbar button passes none and gets a general notice.
QCoro::Task<> PosScreen::openQuickShortageEntry(std::optional<Product> product) {
    QPointer<PosScreen> self(this);
    ProviderContainer& container = container_;
    const std::optional<ShortageEntry> entry =
        co_await ShortageEntryDialog::show(container, std::nullopt, product, this);
    if (!entry || !self) co_return;
    if (!container.read(shortagesProvider).addEntry(*entry)) {
        self->showPosNotice(QStringLiteral("تعذر حفظ سجل النقص. حاول مرة أخرى."), true);
    } else if (product) {
        self->showPosNotice(QStringLiteral("تمت إضافة ") + entry->itemName +
                            QStringLiteral(" إلى النواقص مباشرة."));
    } else {
        self->showPosNotice(QStringLiteral("تمت إضافة سجل نقص جديد بنجاح."));
    }
}

QCoro::Task<> PosScreen::openShift() {
    QPointer<PosScreen> self(this);
    // The counter follows the open shift by itself.
    const bool opened = co_await OpenWorkShiftDialog::show(container_, this);
    if (opened && self) {
        self->snackBar_->showMessage(QStringLiteral("تم فتح فترة العمل ويمكنك البدء الآن."), 4000);
    }
}

void PosScreen::checkout(bool printReceipt) {
    // The sale is what the cart shows: a quantity refused as it was typed stops it.
    if (checkingOut_ || !cart_->applyTypedQuantity()) return;
    // The flag is tested before the typed quantity is applied, so a request that arrives during a
    // running checkout is dropped without touching the cart.
    checkingOut_ = true;
    cart_->setCheckoutInProgress(true);
    // Drawn now: the recording below keeps the event loop busy until it ends.
    cart_->repaint();
    completeSale(printReceipt);
    // Reached after a refused sale as well, since completeSale reports problems through a notice
    // and simply returns.
    checkingOut_ = false;
    cart_->setCheckoutInProgress(false);
}

void PosScreen::completeSale(bool printReceipt) {
    snackBar_->hide();
    notice_->hideNotice();
    // Losing the focus makes a line edit emit editingFinished, so handlers of that signal run
    // before the cart is read. Focus outside this screen is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    const CheckoutOutcome outcome =
        checkoutCart(container_, customer_->text(), tr("pos.cash_customer"));
    // After a refusal the search text and the customer's name stay, so the cashier can correct the
    // cause and try again. An empty cart has its own text; other problems are worded from the
    // problem and the product it names.
    if (!outcome.sale) {
        showPosNotice(outcome.problem == SaleRecordingProblem::noLines
                          ? tr("pos.no_items_to_print")
                          : saleRecordingProblemText(outcome.problem, outcome.shortProductName),
                      true);
        return;
    }
    search_->clear();
    customer_->clear();
    applySearch();
    if (!printReceipt) return;
    // The name comes from the sale's own branch, not the current one, and is looked up now because
    // the receipt is built later.
    const QString branch = branchNameOf(container_, outcome.sale->branchId);
    // Undone in printSaleInBackground, whether the print succeeds, fails or throws.
    cart_->setReceiptPrinting(true);
    // After the next frame, so the emptied cart is drawn before the receipt is built.
    QTimer::singleShot(0, this, [this, sale = *outcome.sale, branch] {
        // Sale and branch are copied into the lambdas because outcome is gone when they run. With
        // this as the context object, a pending timer is dropped if the screen is destroyed first.
        QTimer::singleShot(kPrintDelayMs, this,
                           [this, sale, branch] { printSaleInBackground(sale, branch); });
    });
}

QCoro::Task<> PosScreen::printSaleInBackground(Sale sale, QString branchName) {
    QPointer<PosScreen> self(this);
    bool printed = false;
    // An exception is caught here and leaves printed false, so it ends in the same notice as a
    // print that returned false.
    try {
        printed = co_await container_.read(salesPrintServiceProvider)
                      .printThermalReceipt(branchName, sale);
    } catch (const std::exception& e) {
        qCWarning(logPos, "the receipt could not be built: %s", e.what());
    }
    // Comes before the test of the result, so the cart's printing state ends after a failure too.
    if (self) self->cart_->setReceiptPrinting(false);
    if (printed || !self) co_return;
    qCDebug(logPos).noquote()
        << QStringLiteral("Fast payment print failed for sale %1.").arg(sale.invoiceNumber);
    // The sale stays recorded; the cashier is told the receipt did not come out.
    self->showPosNotice(self->tr("pos.receipt_print_failed"), true);
}

}  // namespace dovrel
