/*
 * Shows the transfer being prepared above the table of saved ones. User input goes to the draft
 * controller, and the screen redraws from its state through the watch on it, so the widgets do not
 * hold the draft themselves; the search text and the quantity live in their fields alone.
 * followDraft() handles draft changes and calls rebuild() when the sending branch has moved, while
 * the other watches call rebuild() directly. Saving hands the draft to the transfers controller
 * and clears it once that has succeeded. Default branches are worked out on each read and are not
 * written into the draft.
 */
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"

#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/counted_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "core/widgets/tinted_icon_tile.h"
#include "core/utils/shown_time.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/presentation/transfer_details_dialog.h"
#include "features/inventory_transfers/presentation/transfer_product_delegate.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/inventory_transfers/presentation/transfers_table_delegate.h"
#include "features/inventory_transfers/presentation/transfers_table_model.h"
#include "features/products/application/products_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/table_cell_painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

InventoryTransferScreen::InventoryTransferScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("inventoryTransferScreen"));
    // On a short window the page scrolls, so the saved transfers keep room of their own.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("transferPageScroll"));
    // The content takes the size of the window while that is large enough, which lets the lower
    // card's stretch work; below the content's minimum height the page scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    AppStyleSheet::setStyleProperty(scroll, "role", QStringLiteral("thinScroll"));
    auto* content = new QWidget(scroll);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);
    page->addWidget(buildUpperCard());
    QWidget* lower = buildLowerCard();
    lower->setMinimumHeight(260);
    page->addWidget(lower, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    snack_ = new SnackBar(this);

    // Takes its argument as auto because each watch hands over a different controller type. The
    // watches are made after both cards, since rebuild() writes into their widgets.
    const auto again = [this](auto&) { rebuild(); };
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this, again);
    catalog_ = ProviderWatch<CatalogBaseProductsController>(container_, catalogBaseProductsProvider,
                                                            this, again);
    transfers_ = ProviderWatch<InventoryTransfersController>(container_, inventoryTransfersProvider,
                                                             this, again);
    selected_ =
        ProviderWatch<SelectedBranchNotifier>(container_, selectedBranchProvider, this, again);
    draft_ = ProviderWatch<InventoryTransferDraftController>(
        container_, inventoryTransferDraftProvider, this,
        [this](InventoryTransferDraftController&) { followDraft(); });
    // A kept draft opens on the branches the store still lists, as a new one does.
    QStringList listed;
    for (const Branch& b : container_.read(branchesProvider).state()) listed << b.id;
    // Has to follow the making of draft_, through which the controller is reached. An unchanged
    // draft publishes nothing, so the rebuild() below is needed for the first filling in either
    // case.
    draft_.current().forgetBranchesNotIn(listed);
    rebuild();
}

QWidget* InventoryTransferScreen::buildUpperCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        styledLabel(QStringLiteral("النقل المخزني"), AppTypography::headlineSmall(), content));
    auto* subtitle = styledLabel(
        QStringLiteral("جهّز تحويلات الفروع بسرعة مع متابعة المخزون المتاح قبل الحفظ ومراجعة "
                       "التحويلات الأخيرة من نفس الشاشة."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    last_ = iconButton(QStringLiteral("آخر تحويل"), QStringLiteral("history"),
                       ButtonVariant::Outlined, content);
    last_->setObjectName(QStringLiteral("transferLast"));
    // The newest transfer is looked up at the click, so the button shows the one saved last and
    // not the one known when the button was made.
    connect(last_, &QPushButton::clicked, this, [this] {
        if (const auto& newest = container_.read(inventoryTransfersProvider).state().newest) {
            showTransferDetails(*newest);
        }
    });
    head->addWidget(last_, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // The order matters: metrics_ is filled in it, and the figures are later written by index, 0
    // for the draft's items, 1 for the offered products and 2 for the saved transfers.
    const QList<std::tuple<QString, QString, QColor>> specs = {
        {QStringLiteral("عناصر المسودة"), QStringLiteral("playlist_add"), AppColors::brandOrange()},
        {QStringLiteral("منتجات متاحة"), QStringLiteral("inventory_2"), AppColors::blue()},
        {QStringLiteral("التحويلات المحفوظة"), QStringLiteral("swap_horiz"), AppColors::green()}};
    for (const auto& [title, icon, accent] : specs) {
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto* mark = new TintedIconTile(icon, accent, 40, body);
        mark->setObjectName(QStringLiteral("transferMetricIcon"));
        row->addWidget(mark, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(
            styledLabel(title, AppTypography::labelLarge().withColor(AppColors::muted()), body));
        auto* value =
            styledLabel(QString(), AppTypography::headlineSmall().withColor(accent), body);
        auto* caption =
            styledLabel(QString(), AppTypography::bodySmall().withColor(AppColors::muted()), body);
        texts->addWidget(value);
        texts->addWidget(caption);
        row->addLayout(texts, 1);
        metrics_.append(std::make_pair(value, caption));
        cards->addWidget(new AppSurface(body, QMargins(14, 12, 14, 12), content), 1);
    }
    column->addLayout(cards);
    // This caption is set once here. The captions at 0 and 2 are written anew with their figures.
    metrics_[1].second->setText(QStringLiteral("من الفرع المرسل"));

    auto* branchRow = new QHBoxLayout;
    branchRow->setSpacing(12);
    from_ = new QComboBox(content);
    from_->setObjectName(QStringLiteral("transferFrom"));
    // activated comes from the user's choice alone, so refilling the box in showBranches() is not
    // taken for a choice and does not write to the draft.
    connect(from_, &QComboBox::activated, this, [this](int index) {
        const QString id = from_->itemData(index).toString();
        std::optional<QString> to = draft_.current().state().toBranchId;
        // The new sender was the chosen receiver, so the first other branch takes its place: with
        // branches A, B, C and receiver B, choosing B as sender makes A the receiver. With no
        // other branch the receiver is left unset.
        if (to && *to == id) {
            to.reset();
            for (const Branch& b : container_.read(branchesProvider).state()) {
                if (b.id != id) {
                    to = b.id;
                    break;
                }
            }
        }
        // Both branches go in one call, so no draft in which the sender is also the chosen
        // receiver is stored or shown in between.
        draft_.current().setBranches(id, to);
    });
    to_ = new QComboBox(content);
    to_->setObjectName(QStringLiteral("transferTo"));
    connect(to_, &QComboBox::activated, this, [this](int index) {
        draft_.current().setReceivingBranch(to_->itemData(index).toString());
    });
    notes_ = new QLineEdit(content);
    notes_->setObjectName(QStringLiteral("transferNotes"));
    // textEdited is not sent for text set by the program, so showing the draft's notes in this
    // field does not write them back to the draft.
    connect(notes_, &QLineEdit::textEdited, this,
            [this](const QString& text) { draft_.current().setNotes(text); });
    branchRow->addWidget(captioned(QStringLiteral("من فرع"), from_, content), 1);
    branchRow->addWidget(captioned(QStringLiteral("إلى فرع"), to_, content), 1);
    branchRow->addWidget(captioned(QStringLiteral("ملاحظات التحويل"), notes_, content), 2);
    column->addLayout(branchRow);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(12);
    search_ = dovrel::searchField(QStringLiteral("transferSearch"), content);
    search_->setPlaceholderText(QStringLiteral("بحث عن منتج متاح"));
    // Unlike the notes, the search is not part of the draft: every change of the text, by the user
    // or the program, just lists the products again.
    connect(search_, &QLineEdit::textChanged, this, [this] { showProducts(); });
    quantity_ = new QLineEdit(QStringLiteral("1"), content);
    quantity_->setObjectName(QStringLiteral("transferQuantity"));
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    quantity_->setFixedWidth(120);
    clear_ = iconButton(QStringLiteral("مسح العناصر"), QStringLiteral("delete_sweep"),
                        ButtonVariant::Outlined, content);
    clear_->setObjectName(QStringLiteral("transferClear"));
    connect(clear_, &QPushButton::clicked, this, [this] { draft_.current().clearItems(); });
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(captioned(QStringLiteral("الكمية"), quantity_, content, 2, 40));
    searchRow->addWidget(clear_, 0, Qt::AlignBottom);
    column->addLayout(searchRow);

    productModel_ = new TransferProductModel(this);
    // The search may end after setProducts() has returned, so its outcome is shown once more from
    // here.
    productModel_->onSearchFinished([this] { showSearchOutcome(); });
    strip_ = new QListView(content);
    strip_->setObjectName(QStringLiteral("transferProducts"));
    strip_->setModel(productModel_);
    strip_->setItemDelegate(new TransferProductDelegate(strip_));
    // Left to right without wrapping makes the list a single row that scrolls sideways.
    strip_->setFlow(QListView::LeftToRight);
    strip_->setWrapping(false);
    strip_->setUniformItemSizes(true);
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setSelectionMode(QAbstractItemView::NoSelection);
    strip_->setMouseTracking(true);
    strip_->viewport()->setAutoFillBackground(false);
    strip_->viewport()->setCursor(Qt::PointingHandCursor);
    strip_->setFixedHeight(TransferProductDelegate::kHeight + 16);
    connect(strip_, &QListView::clicked, this,
            [this](const QModelIndex& index) { addDraftItem(index.row()); });
    noProducts_ = emptyStateLabel(QStringLiteral("لا توجد منتجات متاحة مطابقة."),
                                  QStringLiteral("transferNoProducts"), content);
    // The same height as the strip it takes turns with, so what stands below does not jump when a
    // search finds nothing.
    noProducts_->setFixedHeight(TransferProductDelegate::kHeight + 16);
    column->addWidget(strip_);
    column->addWidget(noProducts_);

    draftBox_ = new QWidget(content);
    draftBox_->setObjectName(QStringLiteral("transferDraftBox"));
    draftBox_->setAttribute(Qt::WA_StyledBackground);
    auto* box = new QVBoxLayout(draftBox_);
    box->setContentsMargins(14, 10, 14, 10);
    box->setSpacing(6);
    auto* boxHead = new QHBoxLayout;
    boxHead->addWidget(
        styledLabel(QStringLiteral("مسودة التحويل"), AppTypography::titleMedium(), draftBox_), 1);
    draftTotal_ = styledLabel(QString(), AppTypography::labelLarge(), draftBox_);
    AppStyleSheet::setStyleProperty(draftTotal_, "role", QStringLiteral("infoChip"));
    boxHead->addWidget(draftTotal_);
    box->addLayout(boxHead);
    // The rows have a layout of their own inside the box, so rows added later still come above the
    // save button.
    draftRows_ = new QVBoxLayout;
    draftRows_->setSpacing(4);
    box->addLayout(draftRows_);
    save_ = iconButton(QStringLiteral("حفظ التحويل"), QStringLiteral("save"), ButtonVariant::Filled,
                       draftBox_);
    save_->setObjectName(QStringLiteral("transferSave"));
    connect(save_, &QPushButton::clicked, this, [this] { saveTransfer(); });
    box->addWidget(save_, 0, Qt::AlignLeading);
    column->addWidget(draftBox_);
    // A styled card rather than a surface: it grows with the draft box.
    content->setObjectName(QStringLiteral("transferCard"));
    content->setAttribute(Qt::WA_StyledBackground);
    column->setContentsMargins(18, 16, 18, 16);
    return content;
}

QWidget* InventoryTransferScreen::buildLowerCard() {
    // The order of the pages counts: reloadTable() picks 0 for the empty label and 1 for the
    // table.
    lowerPages_ = new QStackedWidget;
    noTransfers_ = emptyStateLabel(QStringLiteral("لا توجد تحويلات مخزنية محفوظة حتى الآن."),
                                   QStringLiteral("transferNoSaved"), lowerPages_);
    lowerPages_->addWidget(noTransfers_);
    tableModel_ = new TransfersTableModel(this);
    table_ = new QTableView(lowerPages_);
    table_->setObjectName(QStringLiteral("transfersTable"));
    table_->setModel(tableModel_);
    auto* delegate = new TransfersTableDelegate(table_);
    // At least 1160 wide, the notes taking what the others leave. Narrower, the table scrolls
    // sideways beside its details buttons, which stay in sight, and the notes give way first.
    const int details = TransfersTableDelegate::actionsWidth();
    // The five fixed columns make 695, so the notes get 465 less the details column: with details
    // at 100 they start at 365, and 1160 is met exactly. Once details passes 225 the floor of 240
    // holds and the table grows wider than 1160.
    const int others = 170 + 130 + 130 + 100 + 165 + details;
    RowActionsDelegate::setUpTable(table_, delegate,
                                   {170, 130, 130, 100, 165, std::max(240, 1160 - others), details});
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Otherwise the last column, which holds the details buttons, would be stretched over the
    // spare width instead of keeping its own.
    table_->horizontalHeader()->setStretchLastSection(false);
    new PinnedEndColumns(table_, TransfersTableModel::ActionsColumn);
    GivingWayColumns::set(table_, {TransfersTableModel::NotesColumn});
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table_->verticalHeader()->setDefaultSectionSize(56);
    table_->setWordWrap(true);
    connect(delegate, &RowActionsDelegate::actionTriggered, this,
            [this](int row, int) { showTransferDetails(tableModel_->transfer(row)); });
    lowerPages_->addWidget(table_);
    return new AppSurface(lowerPages_, QMargins(8, 8, 8, 8), this);
}

// Without a choice in the draft the sender is the selected branch, so it can change while the
// draft does not. That is why the screen watches the selected branch as well.
QString InventoryTransferScreen::sendingBranch() const {
    const std::optional<QString>& chosen = draft_.current().state().fromBranchId;
    return chosen ? *chosen : container_.read(selectedBranchProvider).state();
}

// A kept or selected id can outlive its branch. The screen then shows no products and zero stock
// for it, in line with createTransfer(), which refuses such a sender.
bool InventoryTransferScreen::senderListed() const {
    return takesDocuments(container_, sendingBranch());
}

// A choice in the draft wins; otherwise the first listed branch that is not the sender is taken.
// With the sender as the single branch there is none, and saveTransfer() stops with a message.
std::optional<QString> InventoryTransferScreen::receivingBranch() const {
    if (const std::optional<QString>& chosen = draft_.current().state().toBranchId) return chosen;
    const QString from = sendingBranch();
    for (const Branch& b : container_.read(branchesProvider).state()) {
        if (b.id != from) return b.id;
    }
    return std::nullopt;
}

qint64 InventoryTransferScreen::available(const QString& productId, const QString& branchId) const {
    const auto& index = container_.read(productCatalogProvider).index();
    // A missing index and an unknown product both give -1, so the index is not touched below and
    // stockFor() gets no catalog stock to go by.
    const qsizetype i = index ? index->indexOfId(productId) : -1;
    return container_.read(productInventoryProvider)
        .stockFor(branchId, productId,
                  i < 0 ? std::nullopt : std::optional<qint64>(index->products()[i].stock));
}

QHash<QString, QString> InventoryTransferScreen::branchNames() const {
    QHash<QString, QString> names;
    for (const Branch& b : container_.read(branchesProvider).state()) {
        // For an id listed twice the first name stays.
        if (!names.contains(b.id)) names.insert(b.id, b.name);
    }
    return names;
}

// Brings every part of the screen up to date with the providers. It runs at the start, on a change
// of any watched provider but the draft, and from followDraft() when the sender has moved.
void InventoryTransferScreen::rebuild() {
    showBranches();
    showProducts();
    showDraftFigures();
    const InventoryTransfersState& saved = container_.read(inventoryTransfersProvider).state();
    metrics_[2].first->setText(QString::number(saved.count));
    metrics_[2].second->setText(
        saved.newest ? shownTime(saved.newest->createdAt, ShownForm::day)
                     : QStringLiteral("لا توجد بيانات بعد"));
    last_->setEnabled(saved.newest.has_value());
    // The saved rows are read again just when their number has changed. On other changes the table
    // keeps the rows it has loaded and takes over the branch names, which may have been edited.
    if (saved.count != shownCount_) {
        shownCount_ = saved.count;
        reloadTable();
    } else {
        tableModel_->setBranchNames(branchNames());
    }
}

void InventoryTransferScreen::followDraft() {
    // The products are listed again only when the draft moved to another sending branch, not
    // for every letter of its notes.
    if (sendingBranch() != shownSender_) {
        rebuild();
        return;
    }
    showBranches();
    showDraftFigures();
}

void InventoryTransferScreen::showBranches() {
    const QList<Branch>& branches = container_.read(branchesProvider).state();
    const QString from = sendingBranch();
    const std::optional<QString> to = receivingBranch();
    // Clearing and filling the boxes moves their current index several times; the blockers keep
    // that silent until the method ends.
    const QSignalBlocker a(from_), b(to_);
    from_->clear();
    to_->clear();
    for (const Branch& branch : branches) {
        from_->addItem(branch.name, branch.id);
        // The sender is left out of the receiving box, so the same branch cannot be picked on both
        // sides there.
        if (branch.id != from) to_->addItem(branch.name, branch.id);
    }
    // findData() gives -1 for a branch that is no longer listed, which leaves the box without a
    // choice instead of showing another branch as if it were chosen.
    from_->setCurrentIndex(from_->findData(from));
    to_->setCurrentIndex(to ? to_->findData(*to) : -1);
}

void InventoryTransferScreen::showDraftFigures() {
    // Typing in the notes changes the draft and so leads back here. A plain setText() would send
    // the cursor to the end of the field each time.
    showUnlessTyping(notes_, draft_.current().state().notes);
    const QList<InventoryTransferItem>& items = draft();
    int total = 0;
    // The card shows two different counts: items of 2 and 3 units give 2 as the figure and 5 in
    // the caption.
    for (const InventoryTransferItem& item : items) total += item.quantity;
    metrics_[0].first->setText(QString::number(items.size()));
    metrics_[0].second->setText(total == 0
                                    ? QStringLiteral("جاهزة للإضافة")
                                    : QStringLiteral("إجمالي الكمية ") + QString::number(total));
    clear_->setEnabled(!items.isEmpty());
    showDraft();
}

void InventoryTransferScreen::showProducts() {
    // Noted on each listing, since followDraft() compares against it to tell whether the products
    // must be listed again.
    shownSender_ = sendingBranch();
    // The sending branch's quantities as they are now; they are read here, not watched.
    const ProductInventoryNotifier& inventory = container_.read(productInventoryProvider);
    const auto& catalog = container_.read(productCatalogProvider).index();
    // A sender the list has lost offers nothing, whatever stock it left behind.
    productModel_->setProducts(catalog && senderListed()
                                   ? BranchProducts(catalog, inventory.liveStock(), sendingBranch(),
                                                    inventory.version())
                                   : BranchProducts(),
                               search_->text());
    // Shows what is known at once. If the search is still going on, the model's callback brings
    // the control back here when it ends.
    showSearchOutcome();
}

void InventoryTransferScreen::showSearchOutcome() {
    // A search still going on may find rows yet.
    const bool none = productModel_->rowCount() == 0 && !productModel_->isSearching();
    strip_->setVisible(!none);
    noProducts_->setVisible(none);
    // While the model has no count yet, the card keeps the figure it showed before.
    if (const std::optional<int> held = productModel_->heldCount()) {
        metrics_[1].first->setText(QString::number(*held));
    }
}

void InventoryTransferScreen::showDraft() {
    for (QWidget* row : draftRowWidgets_) {
        // deleteLater() leaves the row alive until control is back in the event loop, so it is
        // hidden at once. It must not be deleted directly: this can run from the click of the
        // row's own remove button, which is still sending its signal.
        row->hide();
        row->deleteLater();
    }
    draftRowWidgets_.clear();
    const QList<InventoryTransferItem>& items = draft();
    draftBox_->setVisible(!items.isEmpty());
    int total = 0;
    // The sender and whether it is listed are the same for every row, so they are worked out once
    // before the loop.
    const QString from = sendingBranch();
    const bool listed = senderListed();
    for (const InventoryTransferItem& item : items) {
        total += item.quantity;
        auto* row = new QWidget(draftBox_);
        row->setObjectName(QStringLiteral("transferDraftRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(16);
        line->addWidget(styledLabel(item.productName, AppTypography::titleSmall(), row), 1);
        line->addWidget(styledLabel(QStringLiteral("الكمية: ") + QString::number(item.quantity),
                                    AppTypography::bodyMedium(), row));
        line->addWidget(styledLabel(
            QStringLiteral("المتاح: ") +
                QString::number(listed ? available(item.productId, from) : 0),
            AppTypography::bodyMedium().withColor(AppColors::muted()), row));
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("transferDraftRemove"));
        remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        // The click comes later, when the item in the draft's list may be gone, so the button
        // keeps a copy of the id and not a reference to the item.
        const QString productId = item.productId;
        connect(remove, &QToolButton::clicked, this,
                [this, productId] { removeDraftItem(productId); });
        line->addWidget(remove);
        draftRows_->addWidget(row);
        draftRowWidgets_ << row;
    }
    draftTotal_->setText(
        countedText(total, {QStringLiteral("وحدة"), QStringLiteral("وحدتان"), QStringLiteral("وحدات")}));
}

void InventoryTransferScreen::reloadTable() {
    // The model is given a loader that it may call after this method has returned. The guarded
    // pointer turns null when the screen is destroyed, and the loader then answers with an empty
    // page that ends the paging.
    QPointer<InventoryTransferScreen> self(this);
    tableModel_->reload(
        [self](std::optional<std::int64_t> below, int limit) {
            return self ? self->container_.read(inventoryTransfersProvider).page(below, limit)
                        : InventoryTransferPage{};
        },
        branchNames());
    // Goes by the rows that were loaded and not by the count, so the label also shows when a
    // failed read gave nothing.
    lowerPages_->setCurrentIndex(tableModel_->rowCount() == 0 ? 0 : 1);
}

QStringList InventoryTransferScreen::metricTexts() const {
    QStringList texts;
    // Two texts per card, the figure and then its caption, in the order of metrics_.
    for (const auto& [value, caption] : metrics_) texts << value->text() << caption->text();
    return texts;
}

QStringList InventoryTransferScreen::draftRowTexts() const {
    QStringList rows;
    for (QWidget* row : draftRowWidgets_) {
        QStringList parts;
        // The labels come in the order showDraft() made them, so a row reads as name, quantity and
        // available stock.
        for (QLabel* label : row->findChildren<QLabel*>()) parts << label->text();
        rows << parts.join(QStringLiteral(" | "));
    }
    return rows;
}

void InventoryTransferScreen::addDraftItem(int productRow) {
    // A row outside the model is ignored, as productAt() below needs one that is there.
    if (productRow < 0 || productRow >= productModel_->rowCount()) return;
    const int amount = TransferRules::typedAmount(quantity_->text());
    // Text that is not a whole number arrives as 0, so it is refused with the same message as a
    // typed 0 or less. The field is left as it is for the user to correct.
    if (amount <= 0) {
        snack_->showMessage(TransferMessages::addQuantityNotPositive);
        return;
    }
    // Back to 1, so the amount meant for this product is not used for the next one. Whether the
    // branch holds enough is not checked on adding; createTransfer() does that on saving.
    quantity_->setText(QStringLiteral("1"));
    draft_.current().addItem(productModel_->productAt(productRow), amount);
}

void InventoryTransferScreen::removeDraftItem(const QString& productId) {
    draft_.current().removeItem(productId);
}

void InventoryTransferScreen::saveTransfer() {
    const std::optional<QString> to = receivingBranch();
    if (!to) {
        snack_->showMessage(TransferMessages::noReceivingBranch);
        return;
    }
    // A copy, so the items and notes handed to createTransfer() stay the same whatever happens to
    // the draft while the transfer is saved.
    const InventoryTransferDraft draft = draft_.current().state();
    const std::optional<QString> refused =
        container_.read(inventoryTransfersProvider)
            .createTransfer(sendingBranch(), draft.items, draft.notes.trimmed(), *to);
    // A refusal leaves the draft and the quantity as they were, so the user can correct the cause
    // and save again.
    if (refused) {
        snack_->showMessage(*refused);
        return;
    }
    quantity_->setText(QStringLiteral("1"));
    // Cleared after success, so pressing save again does not move the same items a second time.
    // The branches stay for the next transfer.
    draft_.current().clearSaved();
    snack_->showMessage(TransferMessages::saved);
}

TransferDetailsDialog* InventoryTransferScreen::showTransferDetails(
    const InventoryTransfer& transfer) {
    auto* dialog = new TransferDetailsDialog(transfer, branchNames(), this);
    // The dialog deletes itself once closed, so the returned pointer must not be kept beyond that.
    // open() returns at once and does not wait for the user.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace dovrel
