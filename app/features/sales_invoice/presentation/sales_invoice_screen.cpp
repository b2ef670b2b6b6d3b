/*
 * Builds the sales invoice page and keeps it in step with the draft held by the sales controller.
 * An edit goes from its widget to the controller; watches on the sales, customers, branch and
 * permissions then call refresh(), which redraws the page from the stored state. Typed values are
 * applied on submit or when the field is left, and the field is then set to what the store kept.
 * Both ways of saving pass through record(), and printing begins only once it has returned a sale.
 * Dialogs and prints are awaited in coroutines that guard against the screen being destroyed
 * meanwhile.
 */
#include "features/sales_invoice/presentation/sales_invoice_screen.h"

#include "core/theme/app_style_sheet.h"
#include "core/utils/shown_time.h"
#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "core/widgets/await_dialog.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/printing/application/printing_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sale_recording_message.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/domain/credit_sale_check.h"
#include "features/sales_invoice/domain/sale_ids.h"
#include "features/sales_invoice/presentation/quick_customer_dialog.h"
#include "features/sales_invoice/presentation/quick_product_dialog.h"
#include "features/sales_invoice/sales_invoice_log.h"
#include "features/settings/application/settings_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/half_minute_ticker.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/product_picker_dialog.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <exception>

namespace dovrel {

namespace {

// A line's height: its fields with their margins.
constexpr int kLineHeight = 44;

// One choice in the payment box. The id becomes the item data and goes to the controller with the
// label; the icon is looked up by name. Plain pointers to literals let the table below be
// constexpr.
struct PaymentOption {
    const char16_t* id;
    const char16_t* label;
    const char* icon;
};

// The order matters: showChoices() falls back to the first entry when the draft's method is not
// listed. The credit entry's id has to equal SaleIds::creditPaymentId, or choosing it would not
// bring up the due date row.
constexpr PaymentOption paymentOptions[] = {
    {u"cash", u"نقدي", "payments"},
    {u"card", u"بطاقة", "credit_card"},
    {u"transfer", u"تحويل", "account_balance"},
    {u"credit", u"آجل", "schedule"},
};

// Made without text; showHeader() and showTime() fill the chips in.
QLabel* chip(QWidget* parent, const char* name) {
    auto* label = styledLabel(QString(), AppTypography::labelLarge(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("role", QStringLiteral("infoChip"));
    return label;
}

// A filled button gets a white icon to stand out from its solid background; the others get an
// orange one.
QPushButton* button(const QString& text, const char* icon, const char* name, QWidget* parent,
                    bool filled = false) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(MaterialIcon::icon(QString::fromLatin1(icon),
                                  filled ? AppColors::white() : AppColors::brandOrange()));
    b->setMinimumHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    if (filled) b->setProperty("role", QStringLiteral("solidAction"));
    return b;
}

}  // namespace

SalesInvoiceScreen::SalesInvoiceScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), money_(container) {
    setObjectName(QStringLiteral("salesInvoiceScreen"));
    // A click on an empty part of the page then moves the focus to the screen itself, so Esc and
    // the function keys keep working there and a field being edited is left.
    setFocusPolicy(Qt::StrongFocus);

    // A short window scrolls the page rather than squeezing its panels.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("invoiceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows to the height of the viewport, so the stretch given to the lines panel has
    // room to take up.
    scroll->setWidgetResizable(true);
    // The page itself never scrolls sideways; the lines table has its own horizontal bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(16, 12, 16, 0);
    page->setSpacing(8);
    page->addWidget(buildEntry());
    page->addWidget(buildLines(), 1);
    scroll->setWidget(content);
    // The totals and the save buttons stay in sight.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    outer->setSpacing(10);
    outer->addWidget(scroll, 1);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 0, 16, 0);
    footer->addWidget(buildFooter());
    outer->addLayout(footer);

    snackBar_ = new SnackBar(this);
    snackBar_->setObjectName(QStringLiteral("invoiceSnackBar"));

    addShortcut(Qt::Key_F2, [this] { pickProduct(); });
    addShortcut(Qt::Key_F4, [this] { saveInvoice(); });
    addShortcut(Qt::Key_F6, [this] { saveAndPrintInvoice(); });
    addShortcut(Qt::Key_F8, [this] { saveDraft(); });

    // One callback serves the four watches. They are created after the panels because refresh()
    // writes into the widgets, and before the first refresh() because that reads the sales,
    // customers and permissions through them.
    auto onChange = [this](auto&) { refresh(); };
    sales_ = ProviderWatch<SalesController>(container_, salesProvider, this, onChange);
    customers_ =
        ProviderWatch<CustomerListController>(container_, salesCustomersProvider, this, onChange);
    branch_ = ProviderWatch<CurrentBranchController>(container_, currentBranchProvider, this,
                                                     onChange);
    access_ = ProviderWatch<PermissionAccessController>(container_, permissionAccessProvider,
                                                        this, onChange);
    refresh();
}

void SalesInvoiceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The function keys and Esc reach the screen only while the focus is on it or on something
    // inside it, so it takes the focus each time it is shown.
    setFocus();
}

void SalesInvoiceScreen::keyPressEvent(QKeyEvent* event) {
    // Esc starts a new invoice only when nothing inside the screen took it: an open drop-down
    // or menu closes on it and the invoice stays. A shortcut would fire before the list.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        startNewInvoice();
        return;
    }
    // Other keys, and Esc with a modifier, take the default path, which passes an unhandled key on
    // to the parent.
    QWidget::keyPressEvent(event);
}

void SalesInvoiceScreen::addShortcut(int key, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    // Limits the key to the time when the focus is on this screen or a child of it, so the same
    // key can mean something else on another page or in a dialog window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
}

// Returns a widget without a parent; buildEntry() adopts it and places it at the top of its card.
QWidget* SalesInvoiceScreen::buildHeader() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceHeader"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(styledLabel(QStringLiteral("فاتورة مبيعات"), AppTypography::headlineSmall(),
                               content));
    row->addStretch(1);
    number_ = chip(content, "invoiceNumber");
    branchName_ = chip(content, "invoiceBranch");
    createdAt_ = chip(content, "invoiceCreatedAt");
    // The time shown moves on with the clock while the draft stays the same, so no watch would
    // redraw it.
    showEveryHalfMinute(createdAt_, [this] { showTime(); });
    for (QLabel* shown : {number_, branchName_, createdAt_}) row->addWidget(shown, 0, Qt::AlignVCenter);
    return content;
}

QWidget* SalesInvoiceScreen::buildEntry() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The title and the invoice's chips head the card: a short window keeps its room for lines.
    QWidget* header = buildHeader();
    header->setParent(content);
    column->addWidget(header);

    auto* scan = new QHBoxLayout;
    scan->setSpacing(8);
    barcode_ = new QLineEdit(content);
    barcode_->setObjectName(QStringLiteral("invoiceBarcode"));
    barcode_->setPlaceholderText(QStringLiteral("ابحث بالاسم أو امسح الباركود"));
    barcode_->addAction(MaterialIcon::icon(QStringLiteral("search"), AppColors::muted()),
                        QLineEdit::LeadingPosition);
    barcode_->setMinimumHeight(40);
    // Return in the field and the add button share one path, so a scanner that ends its code with
    // Return adds the product without a click.
    connect(barcode_, &QLineEdit::returnPressed, this, [this] { submitBarcode(); });
    scan->addWidget(barcode_, 1);
    auto* add = button(QStringLiteral("إضافة"), "add", "invoiceAddBarcode", content, true);
    connect(add, &QPushButton::clicked, this, [this] { submitBarcode(); });
    auto* pick = button(QStringLiteral("اختيار منتج"), "inventory_2", "invoicePickProduct", content);
    connect(pick, &QPushButton::clicked, this, [this] { pickProduct(); });
    auto* quick = button(QStringLiteral("منتج سريع"), "bolt", "invoiceQuickProduct", content);
    connect(quick, &QPushButton::clicked, this, [this] { addQuickProduct(); });
    scan->addWidget(add);
    scan->addWidget(pick);
    scan->addWidget(quick);
    column->addLayout(scan);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(10);
    customer_ = new QComboBox;
    customer_->setObjectName(QStringLiteral("invoiceCustomer"));
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so redrawing
    // the box does not write back to the draft. The same holds for the sale type and payment
    // boxes.
    connect(customer_, &QComboBox::activated, this, [this](int index) {
        // The customer is found by the id stored with the item rather than by position, and the
        // controller is given the whole record, not just the id.
        const QString id = customer_->itemData(index).toString();
        for (const Customer& c : customers_.current().state()) {
            if (c.id == id) container_.read(salesProvider).setCustomer(c);
        }
    });
    auto* customerBox = new QWidget(content);
    auto* customerRow = new QHBoxLayout(customerBox);
    customerRow->setContentsMargins(0, 0, 0, 0);
    customerRow->setSpacing(4);
    customerRow->addWidget(captioned(QStringLiteral("العميل"), customer_, customerBox, 4, 38), 1);
    auto* quickCustomer = new QToolButton(customerBox);
    quickCustomer->setObjectName(QStringLiteral("invoiceQuickCustomer"));
    quickCustomer->setToolTip(QStringLiteral("عميل سريع"));
    quickCustomer->setAccessibleName(QStringLiteral("عميل سريع"));
    quickCustomer->setIcon(MaterialIcon::icon(QStringLiteral("person_add"), AppColors::brandOrange()));
    quickCustomer->setMinimumSize(38, 38);
    connect(quickCustomer, &QToolButton::clicked, this, [this] { createQuickCustomer(); });
    // Aligned to the bottom to stand level with the box, which is pushed down by its caption.
    customerRow->addWidget(quickCustomer, 0, Qt::AlignBottom);
    choices->addWidget(customerBox, 2);

    saleType_ = new QComboBox;
    saleType_->setObjectName(QStringLiteral("invoiceType"));
    // The sale type names are translated once, as the panel is built. The enum value travels as an
    // int in the item data and is cast back when a choice is made.
    const Translator& translator = *container_.read(translatorProvider);
    saleType_->addItem(translator.tr(QStringLiteral("sales.types.cash")),
                       static_cast<int>(SaleType::cash));
    saleType_->addItem(translator.tr(QStringLiteral("sales.types.dine_in")),
                       static_cast<int>(SaleType::dineIn));
    saleType_->addItem(translator.tr(QStringLiteral("sales.types.delivery")),
                       static_cast<int>(SaleType::delivery));
    connect(saleType_, &QComboBox::activated, this, [this](int index) {
        container_.read(salesProvider)
            .setSaleType(static_cast<SaleType>(saleType_->itemData(index).toInt()));
    });
    choices->addWidget(captioned(QStringLiteral("نوع الفاتورة"), saleType_, content, 4, 38), 1);

    payment_ = new QComboBox;
    payment_->setObjectName(QStringLiteral("invoicePayment"));
    // Wide enough for every choice with its icon, in the field and in its list.
    payment_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const PaymentOption& option : paymentOptions) {
        payment_->addItem(MaterialIcon::icon(QString::fromLatin1(option.icon), AppColors::ink()),
                          QString::fromUtf16(option.label), QString::fromUtf16(option.id));
    }
    // The drop-down list is made at least as wide as the field, so icons and labels are not cut
    // off there.
    payment_->view()->setMinimumWidth(payment_->sizeHint().width());
    connect(payment_, &QComboBox::activated, this, [this](int index) {
        container_.read(salesProvider)
            .setPaymentMethod(payment_->itemData(index).toString(), payment_->itemText(index));
    });
    choices->addWidget(captioned(QStringLiteral("الدفع"), payment_, content, 4, 38), 1);

    tax_ = new QLineEdit;
    tax_->setObjectName(QStringLiteral("invoiceTax"));
    tax_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Text that gives no number counts as 0, so emptying the field removes the tax. The handler
    // always returns true: unlike a line's quantity or price, this field never stops a save.
    applyOnSubmitOrLeave(tax_, this, [this] {
        container_.read(salesProvider).updateTax(parseFiniteNumber(tax_->text()).value_or(0));
        // The field is rewritten from the draft even if the stored tax did not change. Text that
        // was read as 0 would otherwise be left standing beside a draft without tax.
        syncFields(sales_.current().state().draft);
        return true;
    });
    choices->addWidget(captioned(QStringLiteral("ضريبة"), tax_, content, 4, 38), 1);

    paid_ = new QLineEdit;
    paid_->setObjectName(QStringLiteral("invoicePaid"));
    paid_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Handled like the tax: no number means nothing received, and the field then shows what the
    // draft holds.
    applyOnSubmitOrLeave(paid_, this, [this] {
        container_.read(salesProvider)
            .updatePaidAmount(parseFiniteNumber(paid_->text()).value_or(0));
        syncFields(sales_.current().state().draft);
        return true;
    });
    choices->addWidget(captioned(QStringLiteral("المستلم"), paid_, content, 4, 38), 1);
    column->addLayout(choices);

    // The note shares its row with the credit sale's due date and warning, so choosing credit
    // takes no height from the lines.
    auto* extras = new QHBoxLayout;
    extras->setSpacing(12);
    creditRow_ = new QWidget(content);
    creditRow_->setObjectName(QStringLiteral("invoiceCreditRow"));
    auto* credit = new QHBoxLayout(creditRow_);
    credit->setContentsMargins(0, 0, 0, 0);
    credit->setSpacing(12);
    // Created without text, since showChoices() writes either the chosen date or the invitation to
    // choose one.
    dueDate_ = button(QString(), "event", "invoiceDueDate", creditRow_);
    connect(dueDate_, &QPushButton::clicked, this, [this] { pickDueDate(); });
    credit->addWidget(dueDate_);
    debtWarning_ = styledLabel(QString(), AppTypography::labelLarge().withColor(AppColors::amber()),
                               creditRow_);
    debtWarning_->setObjectName(QStringLiteral("invoiceDebtWarning"));
    credit->addWidget(debtWarning_);
    extras->addWidget(creditRow_);

    note_ = new QLineEdit(content);
    note_->setObjectName(QStringLiteral("invoiceNote"));
    note_->setPlaceholderText(QStringLiteral("ملاحظة على الفاتورة"));
    note_->setMinimumHeight(40);
    // The note is taken as typed, with nothing to refuse, and then shown again as the draft holds
    // it.
    applyOnSubmitOrLeave(note_, this, [this] {
        container_.read(salesProvider).updateNote(note_->text());
        syncFields(sales_.current().state().draft);
        return true;
    });
    extras->addWidget(note_, 1);
    column->addLayout(extras);

    return new AppSurface(content, QMargins(20, 12, 20, 12), this);
}

QWidget* SalesInvoiceScreen::buildLines() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // showLines() selects these pages by index: 0 is the empty state and 1 the table. They must be
    // added in that order.
    linesPages_ = new QStackedWidget(content);

    auto* empty = new QWidget(linesPages_);
    empty->setObjectName(QStringLiteral("invoiceEmptyState"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("receipt_long"), AppColors::muted(), 48));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    for (auto [text, style] : {
             std::pair{QStringLiteral("لم تتم إضافة أي أصناف بعد"), AppTypography::titleMedium()},
             std::pair{QStringLiteral("ابدأ بالباركود أو اختيار منتج أو إضافة منتج سريع."),
                       AppTypography::bodyMedium().withColor(AppColors::muted())},
         }) {
        QLabel* label = styledLabel(text, style, empty);
        label->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(label);
    }
    auto* first = button(QStringLiteral("إضافة أول صنف"), "add", "invoiceAddFirst", empty, true);
    connect(first, &QPushButton::clicked, this, [this] { pickProduct(); });
    emptyColumn->addWidget(first, 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    linesPages_->addWidget(empty);

    // The column numbers are fixed: the widths below and the cells filled in showLines() rely on
    // the same order, from 0 for the product to 6 for the actions.
    table_ = new QTableWidget(0, 7, linesPages_);
    table_->setObjectName(QStringLiteral("invoiceLines"));
    table_->setHorizontalHeaderLabels({QStringLiteral("المنتج"), QStringLiteral("الوحدة"),
                                       QStringLiteral("الكمية"), QStringLiteral("السعر"),
                                       QStringLiteral("الخصم"), QStringLiteral("الإجمالي"),
                                       QStringLiteral("إجراءات")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(kLineHeight);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // The table itself takes no focus; only the fields and buttons in its cells do.
    table_->setFocusPolicy(Qt::NoFocus);
    // Tab leaves a line's field for the next one (and applies it), not the table's next cell.
    table_->setTabKeyNavigation(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setWordWrap(false);
    // At least 1040 wide; narrower panels scroll sideways. The actions stand at the start of
    // their column, under their heading, so the little a narrow panel hides of its end is blank.
    for (auto [col, width] : {std::pair{0, 250}, {1, 100}, {2, 150}, {3, 120}, {4, 120},
                              {5, 130}, {6, 170}}) {
        table_->setColumnWidth(col, width);
    }
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Scrolled sideways, the last column keeps room for its title and buttons.
    table_->horizontalHeader()->setMinimumSectionSize(100);
    // Three lines show whatever the window's height; a shorter window scrolls the page.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() + 3 * kLineHeight +
                             table_->horizontalScrollBar()->sizeHint().height() + 4);
    linesPages_->addWidget(table_);
    column->addWidget(linesPages_, 1);
    return new AppSurface(content, QMargins(10, 8, 10, 8), this);
}

QWidget* SalesInvoiceScreen::buildFooter() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    // Adds a caption with an empty value label below it to the row and returns the label for
    // showFooter() to fill. The boxes appear in the order of the calls.
    auto amount = [&](const QString& caption, const char* name) {
        auto* box = new QWidget(content);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(styledLabel(caption, AppTypography::labelMedium().withColor(
                                                   AppColors::muted()),
                                      box));
        QLabel* value = styledLabel(QString(), AppTypography::titleMedium(), box);
        value->setObjectName(QString::fromLatin1(name));
        column->addWidget(value);
        row->addWidget(box);
        return value;
    };
    subtotal_ = amount(QStringLiteral("المجموع"), "footerSubtotal");
    discount_ = amount(QStringLiteral("الخصم"), "footerDiscount");
    taxAmount_ = amount(QStringLiteral("الضريبة"), "footerTax");
    paidAmount_ = amount(QStringLiteral("المستلم"), "footerPaid");
    remaining_ = amount(QStringLiteral("المتبقي"), "footerRemaining");
    // The received amount keeps this tone, while the remaining one changes its tone in
    // showFooter().
    paidAmount_->setProperty("tone", QStringLiteral("success"));
    total_ = styledLabel(QString(), AppTypography::headlineSmall().withColor(AppColors::white()),
                         content);
    total_->setObjectName(QStringLiteral("footerTotal"));
    total_->setProperty("role", QStringLiteral("totalBadge"));
    row->addWidget(total_);
    row->addStretch(1);

    auto* fresh = button(QStringLiteral("جديد"), "note_add", "invoiceNew", content);
    connect(fresh, &QPushButton::clicked, this, [this] { startNewInvoice(); });
    auto* hold = button(QStringLiteral("تعليق"), "pause_circle", "invoiceHold", content);
    connect(hold, &QPushButton::clicked, this, [this] { saveDraft(); });
    auto* save = button(QStringLiteral("حفظ"), "save", "invoiceSave", content);
    // The returned task is dropped on purpose here and in the other handlers: a QCoro task starts
    // running when called and finishes without being awaited.
    connect(save, &QPushButton::clicked, this, [this] { saveInvoice(); });
    auto* savePrint = button(QStringLiteral("حفظ وطباعة"), "print", "invoiceSaveAndPrint", content,
                             true);
    connect(savePrint, &QPushButton::clicked, this, [this] { saveAndPrintInvoice(); });
    for (QPushButton* b : {fresh, hold, save, savePrint}) row->addWidget(b);
    return new AppSurface(content, QMargins(20, 8, 20, 8), this);
}

// Redraws the page from the one draft. Nothing called from here may change the controller's state,
// because the watch would then call refresh() again from within itself.
void SalesInvoiceScreen::refresh() {
    const Sale& draft = sales_.current().state().draft;
    showHeader(draft);
    showChoices(draft);
    showLines(draft);
    showFooter(draft);
    syncFields(draft);
}

void SalesInvoiceScreen::showHeader(const Sale& draft) {
    number_->setText(draft.invoiceNumber);
    // The branch the invoice is recorded on, which follows the selection.
    branchName_->setText(branchNameOf(container_, draft.branchId));
    showTime();
}

void SalesInvoiceScreen::showTime() {
    // The invoice is dated when it is recorded, so the open form shows the time it is now.
    createdAt_->setText(dateTimeText(platform().clock->now()));
}

void SalesInvoiceScreen::showChoices(const Sale& draft) {
    const QList<Customer>& customers = customers_.current().state();
    {
        const QSignalBlocker block(customer_);
        // Refilled only when the list itself changed, not on every scan or edit.
        if (!shownCustomers_ || !customers.isSharedWith(*shownCustomers_)) {
            // Keeping a copy makes the test above a cheap pointer comparison. It also makes it
            // reliable: QList shares its data until written to, so while this copy exists a change
            // to the list has to detach into new data and cannot pass unnoticed.
            shownCustomers_ = customers;
            customer_->clear();
            for (const Customer& c : customers) customer_->addItem(c.name, c.id);
        }
        // With no customer, or with an id that is not in the list, the index is -1 and the box
        // shows no selection.
        customer_->setCurrentIndex(draft.customerId ? customer_->findData(*draft.customerId) : -1);
    }
    {
        const QSignalBlocker block(saleType_);
        saleType_->setCurrentIndex(saleType_->findData(static_cast<int>(draft.type)));
    }
    {
        const QSignalBlocker block(payment_);
        // findData() gives -1 for a method that is not offered; max() turns that into 0, the cash
        // entry, so the box is never blank.
        payment_->setCurrentIndex(std::max(0, payment_->findData(draft.paymentMethodId)));
    }
    // Read from the box after its index is set, so the row follows the choice on display,
    // including the fallback to cash.
    const bool credit = payment_->currentData().toString() == SaleIds::creditPaymentId;
    creditRow_->setVisible(credit);
    dueDate_->setText(draft.dueDate
                          ? QStringLiteral("الاستحقاق ") +
                                shownTime(*draft.dueDate, ShownForm::day)
                          : QStringLiteral("تحديد تاريخ الاستحقاق"));
    // Stays 0 when there is no customer or the id is not in the list, which hides the warning
    // below.
    double balance = 0;
    for (const Customer& c : customers) {
        if (draft.customerId && c.id == *draft.customerId) balance = c.balance;
    }
    // The label sits inside the credit row, so an existing debt is seen only while credit is the
    // chosen payment, even when the balance is above zero.
    debtWarning_->setVisible(money_.isAboveZero(balance));
    debtWarning_->setText(QStringLiteral("تنبيه: العميل لديه دين سابق ") + money_.format(balance));
}

void SalesInvoiceScreen::showLines(const Sale& draft) {
    // Done before the early return below, so the right page is chosen even when the rows need no
    // rebuilding.
    linesPages_->setCurrentIndex(draft.items.isEmpty() ? 0 : 1);
    const bool override = mayOverridePrice();
    // Rebuilding destroys the fields, including one being typed in, so it happens only when the
    // lines or the permission changed. The permission counts because each price and discount field
    // is made read-only, or not, when it is created.
    if (shownItems_ == draft.items && shownOverride_ == override) return;
    shownItems_ = draft.items;
    shownOverride_ = override;
    // The focus moves on to the same place in the new rows.
    int focusRow = -1;
    int focusColumn = -1;
    QString focusName;
    // The focused widget is either the cell itself, as for a price, or a child of it, as for the
    // plus button in a quantity cell. Row and column find the cell, and the object name tells its
    // children apart, so all three are remembered.
    if (QWidget* focused = QApplication::focusWidget(); focused && table_->isAncestorOf(focused)) {
        for (int row = 0; row < table_->rowCount() && focusRow < 0; ++row) {
            for (int column = 0; column < table_->columnCount(); ++column) {
                QWidget* cell = table_->cellWidget(row, column);
                if (cell && (cell == focused || cell->isAncestorOf(focused))) {
                    focusRow = row;
                    focusColumn = column;
                    focusName = focused->objectName();
                    break;
                }
            }
        }
    }
    // The old fields are going: losing the focus now applies nothing from them.
    for (QLineEdit* old : table_->findChildren<QLineEdit*>()) old->blockSignals(true);
    // Fields are made anew so each starts from the stored value.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(draft.items.size()));
    // Collects the height of the tallest line, from which the table's minimum height is worked out
    // after the loop.
    int lineHeight = kLineHeight;
    for (int row = 0; row < draft.items.size(); ++row) {
        const SaleItem& item = draft.items[row];
        auto* name = new QTableWidgetItem(item.productName);
        name->setToolTip(item.productName);
        table_->setItem(row, 0, name);
        table_->setItem(row, 1, new QTableWidgetItem(item.unitName));
        table_->setCellWidget(row, 2, quantityCell(item));
        table_->setCellWidget(row, 3, amountCell(item, item.unitPrice, false));
        table_->setCellWidget(row, 4, amountCell(item, item.discount, true));
        table_->setItem(row, 5, new QTableWidgetItem(money_.format(item.total())));
        table_->setCellWidget(row, 6, actionsCell(item));
        // A line is as tall as its tallest field asks, the grid line under it aside.
        int height = kLineHeight;
        for (int column = 0; column < table_->columnCount(); ++column) {
            if (QWidget* cell = table_->cellWidget(row, column)) {
                // Applies the style first; a size hint taken earlier could miss the font and
                // padding the style sheet gives the field.
                cell->ensurePolished();
                // With the grid shown, a hint of 47 gives a line of 48, while a hint of 40 gives
                // 41 and the line keeps the default 44.
                height = std::max(height, cell->minimumSizeHint().height() + (table_->showGrid() ? 1 : 0));
            }
        }
        table_->setRowHeight(row, height);
        // With lines of 44 and 48 the table reserves 3 * 48 = 144 for its lines, so three of the
        // tallest would fit.
        lineHeight = std::max(lineHeight, height);
    }
    // Three lines show whatever the window's height; a shorter window scrolls the page.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() + 3 * lineHeight +
                             table_->horizontalScrollBar()->sizeHint().height() + 4);
    // The place is a position, not a line. After the first of three lines is removed, the focus
    // lands on the line that moved up; after the last is removed, its row no longer exists and the
    // focus is not restored.
    if (focusRow >= 0 && focusRow < table_->rowCount()) {
        QWidget* cell = table_->cellWidget(focusRow, focusColumn);
        // A price or discount field is the whole cell and matches by its own name; the quantity
        // and action widgets are looked up inside their cell.
        QWidget* target = cell && cell->objectName() == focusName
                              ? cell
                              : cell ? cell->findChild<QWidget*>(focusName) : nullptr;
        if (target) target->setFocus();
    }
}

QWidget* SalesInvoiceScreen::quantityCell(const SaleItem& item) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    // No room above or below: the line is as tall as its fields, so three lines stay in sight.
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    auto* minus = new QToolButton(cell);
    minus->setObjectName(QStringLiteral("lineMinus"));
    minus->setText(QStringLiteral("-"));
    auto* field = new QLineEdit(QString::number(item.quantity), cell);
    field->setObjectName(QStringLiteral("lineQuantity"));
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* plus = new QToolButton(cell);
    plus->setObjectName(QStringLiteral("linePlus"));
    plus->setText(QStringLiteral("+"));
    // Copied for the handlers, because item refers into the draft's list and that list may change
    // before a button is pressed.
    const QString id = item.id;
    // The buttons work from the quantity at the time the row was built. That holds because a
    // changed quantity rebuilds the rows: at 3, plus sends 4, and the new button then holds 4 and
    // sends 5.
    const int quantity = item.quantity;
    connect(minus, &QToolButton::clicked, this,
            [this, id, quantity] { container_.read(salesProvider).updateQuantity(id, quantity - 1); });
    connect(plus, &QToolButton::clicked, this,
            [this, id, quantity] { container_.read(salesProvider).updateQuantity(id, quantity + 1); });
    // A refused figure is said and the field shows the quantity the line kept.
    applyOnSubmitOrLeave(field, this, [this, id, field] {
        const std::optional<int> value = parseWholeNumber(field->text());
        // The smallest figure accepted is 1. A 0, a negative figure or text that is no whole
        // number is refused before it reaches the controller.
        const bool taken = value && *value >= 1;
        if (taken) container_.read(salesProvider).updateQuantity(id, *value);
        // Runs whether or not the figure was taken. The update above may already have rebuilt the
        // table through refresh(), in which case this field is an old one and showStored() leaves
        // it alone.
        showStored(field, id, [](const SaleItem& line) { return QString::number(line.quantity); });
        if (!taken) showMessage(QStringLiteral("أدخل كمية صحيحة أكبر من صفر."));
        // False marks the figure as refused, which makes record() and saveDraft() stop when this
        // field has the focus.
        return taken;
    });
    row->addWidget(minus);
    row->addWidget(field, 1);
    row->addWidget(plus);
    return cell;
}

// Builds the price or the discount field, chosen by the flag. The field is the cell itself,
// without a box around it, which is why showLines() compares the cell's own name when it restores
// the focus.
QWidget* SalesInvoiceScreen::amountCell(const SaleItem& item, double value, bool discount) {
    auto* field = new QLineEdit(money_.fieldText(value));
    field->setObjectName(discount ? QStringLiteral("lineDiscount") : QStringLiteral("linePrice"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Without the permission the stored amount is shown and cannot be changed.
    field->setReadOnly(!mayOverridePrice());
    const QString id = item.id;
    applyOnSubmitOrLeave(field, this, [this, id, field, discount] {
        const std::optional<double> number = parseFiniteNumber(field->text());
        // Without the permission the field is read only: nothing typed, nothing refused.
        const bool allowed = mayOverridePrice();
        // Zero is allowed for both price and discount; -5 or text that is no number is refused.
        // Without the permission the result counts as taken, so leaving or saving from the
        // read-only field raises no message and does not stop the save.
        const bool taken = !allowed || (number && *number >= 0);
        // The permission is asked for again when the value is applied, not remembered from when
        // the field was built, so a right withdrawn in between stops the change.
        if (allowed && taken) {
            SalesController& sales = container_.read(salesProvider);
            if (discount) {
                sales.updateDiscount(id, *number);
            } else {
                sales.updateUnitPrice(id, *number);
            }
        }
        // The field goes back to the stored amount after a refusal and takes the currency's format
        // after a success.
        showStored(field, id, [this, discount](const SaleItem& line) {
            return money_.fieldText(discount ? line.discount : line.unitPrice);
        });
        if (!taken) {
            showMessage(discount ? QStringLiteral("أدخل قيمة صحيحة")
                                 : QStringLiteral("أدخل سعرًا صحيحًا"));
        }
        return taken;
    });
    return field;
}

void SalesInvoiceScreen::showStored(QLineEdit* field, const QString& lineId,
                                    const std::function<QString(const SaleItem&)>& text) {
    // A field of a rebuilt table has gone quiet; its successor already shows the stored value.
    if (field->signalsBlocked()) return;
    // The line is looked up by id in the current draft, since the item the cell was built from may
    // be outdated. If the line has been removed, the field is left as it is.
    for (const SaleItem& line : sales_.current().state().draft.items) {
        if (line.id != lineId) continue;
        const QString stored = text(line);
        // Setting equal text again would still move the cursor and drop the selection and undo
        // history.
        if (field->text() != stored) field->setText(stored);
        return;
    }
}

QWidget* SalesInvoiceScreen::actionsCell(const SaleItem& item) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    // No room above or below: the line is as tall as its fields, so three lines stay in sight.
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    auto* replace = new QToolButton(cell);
    replace->setObjectName(QStringLiteral("lineReplace"));
    replace->setToolTip(QStringLiteral("استبدال المنتج"));
    replace->setIcon(MaterialIcon::icon(QStringLiteral("swap_horiz"), AppColors::blue()));
    auto* remove = new QToolButton(cell);
    remove->setObjectName(QStringLiteral("lineRemove"));
    remove->setToolTip(QStringLiteral("حذف السطر"));
    remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
    // Both actions carry the line's id rather than its row, because rows move up when an earlier
    // line is removed.
    const QString id = item.id;
    connect(replace, &QToolButton::clicked, this, [this, id] { replaceProduct(id); });
    connect(remove, &QToolButton::clicked, this,
            [this, id] { container_.read(salesProvider).removeItem(id); });
    row->addWidget(replace);
    row->addWidget(remove);
    row->addStretch(1);
    return cell;
}

void SalesInvoiceScreen::showFooter(const Sale& draft) {
    subtotal_->setText(money_.format(draft.subtotal));
    discount_->setText(money_.format(draft.discount));
    taxAmount_->setText(money_.format(draft.tax));
    paidAmount_->setText(money_.format(draft.paidAmount));
    // Compared at the currency's decimals: 0.004 left of a USD sale is nothing left.
    const double rest = money_.isAboveZero(draft.total - draft.paidAmount)
                            ? money_.round(draft.total - draft.paidAmount)
                            : 0.0;
    remaining_->setText(money_.format(rest));
    // Tested on the rounded figure, so tone and text agree. With a total of 100 and 120 received
    // the difference is -20: the label shows 0 in the success tone, not a negative amount.
    AppStyleSheet::setStyleProperty(remaining_, "tone", rest > 0 ? QStringLiteral("error") : QStringLiteral("success"));
    total_->setText(money_.format(draft.total));
}

void SalesInvoiceScreen::syncFields(const Sale& draft) {
    // "" for nothing, else the stored amount at the currency's decimals.
    const auto amountText = [this](double value) {
        // Rounding comes first, so an amount too small for the currency's decimals leaves the
        // field empty instead of showing a zero.
        return money_.round(value) == 0 ? QString() : money_.fieldText(value);
    };
    showUnlessTyping(tax_, amountText(draft.tax));
    showUnlessTyping(paid_, amountText(draft.paidAmount));
    showUnlessTyping(note_, draft.note);
}

QCoro::Task<> SalesInvoiceScreen::submitBarcode() {
    // Codes are stored in Latin digits; an Arabic keyboard types others.
    const QString code = latinDigits(barcode_->text()).trimmed();
    if (code.isEmpty()) co_return;
    // A code the catalog does not know opens the quick product dialog with the code filled in. The
    // product made there then joins the invoice just as a found one does.
    std::optional<Product> product = container_.read(productCatalogProvider).findByBarcode(code);
    if (!product) {
        // The screen can be destroyed while the dialog is open. The guard must be tested before
        // any member is used after the await, container_ and barcode_ included.
        QPointer<SalesInvoiceScreen> self(this);
        product = co_await QuickProductDialog::show(container_, this, code);
        if (!self || !product) co_return;
    }
    container_.read(salesProvider).addProduct(*product);
    // Cleared only after a product was added. When the quick dialog is cancelled, the code stays
    // in the field to be corrected or tried again.
    barcode_->clear();
}

QCoro::Task<> SalesInvoiceScreen::pickProduct() {
    QPointer<SalesInvoiceScreen> self(this);
    ProviderContainer& container = container_;
    // The picker works on the list of products as it was when it was opened.
    const std::optional<Product> product = co_await ProductPickerDialog::pick(
        this, container.read(catalogProductsProvider).state().toList());
    // If the screen is gone, the choice is dropped: the draft is changed only on behalf of a
    // screen that still exists.
    if (self && product) container.read(salesProvider).addProduct(*product);
}

// The id is taken by value so that it lives in the coroutine. The button whose handler passed it
// can be deleted by a rebuild of the table while the picker is open.
QCoro::Task<> SalesInvoiceScreen::replaceProduct(QString lineId) {
    QPointer<SalesInvoiceScreen> self(this);
    ProviderContainer& container = container_;
    const std::optional<Product> product = co_await ProductPickerDialog::pick(
        this, container.read(catalogProductsProvider).state().toList());
    if (self && product) container.read(salesProvider).replaceItemProduct(lineId, *product);
}

QCoro::Task<> SalesInvoiceScreen::addQuickProduct() {
    QPointer<SalesInvoiceScreen> self(this);
    ProviderContainer& container = container_;
    const std::optional<Product> product =
        co_await QuickProductDialog::show(container, this, QString());
    // The product was stored in the catalog by the dialog; only the step of putting it on the
    // invoice remains here.
    if (self && product) container.read(salesProvider).addProduct(*product);
}

QCoro::Task<> SalesInvoiceScreen::createQuickCustomer() {
    QPointer<SalesInvoiceScreen> self(this);
    ProviderContainer& container = container_;
    // The dialog stores nothing, so this coroutine gives the customer its id, adds it to the list
    // and links it to the draft, in that order.
    std::optional<Customer> customer = co_await QuickCustomerDialog::show(this);
    if (!self || !customer) co_return;
    CustomersController& customers = container.read(customersProvider);
    // An id no stored customer has, which the dialog cannot know.
    customer->id = customers.freeCustomerId(millisSinceEpoch(platform().clock->now()));
    // When the customer is refused, the draft keeps the one it had; the link below is made only
    // for a customer that was added.
    if (!customers.addCustomer(*customer)) {
        self->showMessage(QStringLiteral("تعذر حفظ العميل."));
        co_return;
    }
    container.read(salesProvider).setCustomer(*customer);
    self->showMessage(QStringLiteral("تمت إضافة العميل وربطه بالفاتورة الحالية."));
}

QCoro::Task<> SalesInvoiceScreen::pickDueDate() {
    QPointer<SalesInvoiceScreen> self(this);
    ProviderContainer& container = container_;
    const QDateTime now = toQDateTime(platform().clock->now());
    const std::optional<TimePoint> due = container.read(salesProvider).state().draft.dueDate;
    // Opens on the draft's due date if it has one, otherwise 30 days from today. The range given
    // to the picker runs from yesterday to 1825 days ahead.
    auto* dialog = new DatePickerDialog(due ? toQDateTime(*due).date() : now.date().addDays(30),
                                        now.date().addDays(-1), now.date().addDays(1825), this);
    dialog->setObjectName(QStringLiteral("invoiceDueDatePicker"));
    QPointer<DatePickerDialog> watched(dialog);
    const int result = co_await awaitDialog(dialog);
    // A sign-out while the picker is open destroys the screen and the picker with it.
    if (!self || !watched) co_return;
    // The date is read before the deletion is scheduled, and the deletion comes before the test of
    // the result, so a cancelled picker is cleaned up too.
    const QDate picked = watched->selectedDate();
    watched->deleteLater();
    if (result != QDialog::Accepted) co_return;
    // The due date is stored as the moment the picked day begins in local time.
    container.read(salesProvider).updateDueDate(fromQDateTime(picked.startOfDay()));
}

std::optional<Sale> SalesInvoiceScreen::record() {
    // A save from the keyboard or a click leaves the focus in the field it was typed in: what
    // it shows is recorded, and a figure refused stops the save.
    if (!applyFocusedField(this)) return std::nullopt;
    // The draft is read only now, because applying the focused field may just have changed it. The
    // switch has no default, so a compiler can warn when a new problem is added without a message.
    switch (creditSaleProblem(sales_.current().state().draft, customers_.current().state())) {
        case CreditSaleProblem::none: break;
        case CreditSaleProblem::noRealCustomer:
            showMessage(QStringLiteral("اختر عميلًا حقيقيًا قبل حفظ فاتورة الدين."));
            return std::nullopt;
        case CreditSaleProblem::noDueDate:
            showMessage(QStringLiteral("حدد تاريخ استحقاق لفاتورة الدين قبل الحفظ."));
            return std::nullopt;
    }
    SalesController& sales = container_.read(salesProvider);
    std::optional<Sale> sale;
    try {
        // There are two ways to fail. An exception means that storing went wrong and is answered
        // with the fixed notStored message; an empty result means that the controller declined,
        // and it is then asked for the reason and the product concerned.
        sale = sales.saveCurrentSaleAndReturn();
    } catch (const std::exception& e) {
        qCWarning(logSalesInvoice, "the invoice could not be recorded: %s", e.what());
        showMessage(saleRecordingProblemText(SaleRecordingProblem::notStored, QString()));
        return std::nullopt;
    }
    // The message is shown here, so callers only have to stop when they get no sale.
    if (!sale) {
        showMessage(
            saleRecordingProblemText(sales.lastRecordingProblem(), sales.lastShortProductName()));
    }
    return sale;
}

QCoro::Task<> SalesInvoiceScreen::saveInvoice() {
    const std::optional<Sale> sale = record();
    if (!sale) co_return;
    // Said before any printing starts: the sale is recorded whatever the printer does, and a
    // failed print adds its own message later.
    showMessage(QStringLiteral("تم حفظ الفاتورة بنجاح."));
    // Named from the recorded sale rather than from the current draft or selection, so the print
    // carries the branch the sale belongs to.
    const QString branchName = branchNameOf(container_, sale->branchId);
    const PrinterSettings printer = container_.read(printerSettingsProvider).state();
    // Started together; neither waits for the other.
    if (printer.autoPrint) printInvoiceWithFeedback(branchName, *sale);
    if (printer.kitchenPrint) printKitchenWithFeedback(branchName, *sale);
}

QCoro::Task<> SalesInvoiceScreen::saveAndPrintInvoice() {
    QPointer<SalesInvoiceScreen> self(this);
    const std::optional<Sale> sale = record();
    if (!sale) co_return;
    // Printing was asked for by the user, so the autoPrint setting is not consulted. This path
    // waits for the outcome, because its closing message depends on it.
    const bool printed =
        co_await printInvoiceWithFeedback(branchNameOf(container_, sale->branchId), *sale);
    // A failed print is never reported as sent; its own message stays.
    if (self && printed) self->showMessage(QStringLiteral("تم حفظ الفاتورة وإرسالها للطباعة."));
}

// The branch name and the sale are taken by value because saveInvoice() does not wait: it may
// finish, and its own sale be gone, while this print is still under way.
QCoro::Task<bool> SalesInvoiceScreen::printInvoiceWithFeedback(QString branchName, Sale sale) {
    QPointer<SalesInvoiceScreen> self(this);
    const bool printed =
        co_await container_.read(salesPrintServiceProvider).printInvoice(branchName, sale);
    // A failed print changes nothing about the sale, which was recorded before. The message is
    // left out if the screen has been destroyed meanwhile, but the result still goes back to the
    // caller.
    if (!printed && self) {
        self->showMessage(QStringLiteral("تعذرت الطباعة الآن. تحقق من إعدادات الطابعة."));
    }
    co_return printed;
}

// Works like the invoice print, by-value parameters included, but has its own message, so the user
// can tell which of two prints started together has failed.
QCoro::Task<bool> SalesInvoiceScreen::printKitchenWithFeedback(QString branchName, Sale sale) {
    QPointer<SalesInvoiceScreen> self(this);
    const bool printed =
        co_await container_.read(salesPrintServiceProvider).printKitchenTicket(branchName, sale);
    if (!printed && self) {
        self->showMessage(QStringLiteral("تعذرت طباعة المطبخ الآن. تحقق من إعدادات الطابعة."));
    }
    co_return printed;
}

void SalesInvoiceScreen::saveDraft() {
    // As in record(), the value still being typed is applied first, and a refused one keeps the
    // draft from being held. The credit sale checks are not made here, so an invoice can be held
    // before its customer or due date is chosen.
    if (!applyFocusedField(this)) return;
    showMessage(container_.read(salesProvider).saveCurrentDraftSnapshot()
                    ? QStringLiteral("تم تعليق الفاتورة كمسودة ويمكن استكمالها لاحقًا.")
                    : QStringLiteral("لا يمكن تعليق فاتورة فارغة."));
}

// Used by both the button and Esc. The page is redrawn by the watch on the sales state, not from
// here.
void SalesInvoiceScreen::startNewInvoice() { container_.read(salesProvider).startNewInvoice(); }

// Reads the watched state on each call, so a changed permission counts from the next check on.
bool SalesInvoiceScreen::mayOverridePrice() const {
    return access_.current().state().can(PermissionKeys::posOverridePrice);
}

void SalesInvoiceScreen::showMessage(const QString& text) {
    // A print can finish after the user has gone to another page; its message is then dropped
    // rather than kept for later.
    if (!isVisible()) return;
    snackBar_->showMessage(text);
}

}  // namespace dovrel
