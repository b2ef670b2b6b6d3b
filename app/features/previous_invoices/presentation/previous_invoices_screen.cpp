/*
 * Shows the recorded sales under a filter bar, with four figures above a paged list and a details
 * dialog for a chosen row. filter_ is the state that drives the display: changeFilter stores a new
 * one, and showInvoices then reads both the figures and the list again. Changes to the sales,
 * branches or customers end in showInvoices as well, after the data derived from them has been
 * refreshed. The model must exist before the list is built, and the widgets before the watches,
 * since the callbacks write into them.
 */
#include "features/previous_invoices/presentation/previous_invoices_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/await_dialog.h"
#include "core/widgets/elided_label.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/previous_invoices/application/previous_invoices_reading.h"
#include "features/previous_invoices/presentation/previous_invoice_details_dialog.h"
#include "features/previous_invoices/presentation/previous_invoice_list_model.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/record_filter_bar.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/rows_in_sight.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

PreviousInvoicesScreen::PreviousInvoicesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("previousInvoicesScreen"));
    // The functions look names, labels and the money format up when called, so a changed customer
    // name or language needs no new model. buildList hands this model to the view, so it has to be
    // created first.
    model_ = new PreviousInvoiceListModel(
        [this](const Sale& sale) { return customerNameOf(sale); },
        [&container](const Sale& sale) { return shownBranchName(container, sale.branchId); },
        [this](SaleType type) { return typeLabel(type); },
        [&container](double amount) { return StoreMoney(container).format(amount); }, this);
    // A short window scrolls the page so that the list keeps room for three invoices.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("previousInvoicesPageScroll")));
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildSummary());
    page->addWidget(buildFilters());
    page->addWidget(buildList(), 1);

    sales_ = ProviderWatch<SalesInvoicesController>(container_, salesInvoicesProvider, this,
                                                    [this](SalesInvoicesController&) { showInvoices(); });
    // The branch choices are refilled first; the invoices then follow because their rows and the
    // search both use branch names.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillBranches();
                                                      showInvoices();
                                                  });
    customers_ = ProviderWatch<CustomersController>(container_, customersProvider, this,
                                                    [this](CustomersController& c) {
                                                        // The map must be replaced before the rows are
                                                        // shown, as they take their customer names from it.
                                                        customerNames_ = customerNames(c.state().customers);
                                                        showInvoices();
                                                    });
    // Nothing on this screen shows products, so a change needs no redraw. The watch is kept for
    // its current state, which showDetails reads when a dialog opens.
    products_ = ProviderWatch<CatalogBaseProductsController>(
        container_, catalogBaseProductsProvider, this, [](CatalogBaseProductsController&) {});
    // The first fill is done here explicitly, in the same order as in the callbacks: names and
    // branch choices before the invoices that use them.
    customerNames_ = customerNames(customers_.current().state().customers);
    fillBranches();
    showInvoices();
}

// Builds the heading, the four figures and the reset button. The figures stay without a value
// until showInvoices sets them.
QWidget* PreviousInvoicesScreen::buildSummary() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(styledLabel(QStringLiteral("الفواتير السابقة"), AppTypography::headlineMedium(), content));
    row->addStretch(1);
    // Adds each pill to the row as it is made, so the order of the calls below is the order on
    // screen. It captures locals by reference and must not outlive this function.
    const auto figure = [&](const QString& icon, const QString& label, const QColor& accent,
                            const char* name) {
        auto* pill = new FigurePill(icon, label, accent, FigurePill::Arrangement::Stacked, content);
        pill->setObjectName(QString::fromLatin1(name));
        row->addWidget(pill);
        return pill;
    };
    count_ = figure(QStringLiteral("receipt_long"), QStringLiteral("الفواتير"), AppColors::blue(),
                    "invoicesCount");
    total_ = figure(QStringLiteral("payments"), QStringLiteral("الإجمالي"), AppColors::brandOrange(),
                    "invoicesTotal");
    paid_ = figure(QStringLiteral("paid"), QStringLiteral("المدفوع"), AppColors::green(),
                   "invoicesPaid");
    remaining_ = figure(QStringLiteral("pending_actions"), QStringLiteral("المتبقي"),
                        AppColors::muted(), "invoicesRemaining");
    reset_ = new QPushButton(MaterialIcon::icon(QStringLiteral("restart_alt"), AppColors::brandOrange()),
                             QStringLiteral("إعادة ضبط"), content);
    reset_->setObjectName(QStringLiteral("resetInvoiceFilters"));
    AppStyleSheet::setVariant(reset_, ButtonVariant::Outlined);
    // Goes through changeFilter like any other change, so the fields are emptied along with the
    // list's filter. With an already empty filter the click does nothing.
    connect(reset_, &QPushButton::clicked, this, [this] { changeFilter(PreviousInvoicesFilter{}); });
    row->addWidget(reset_);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

QWidget* PreviousInvoicesScreen::buildFilters() {
    QList<std::pair<QString, int>> types;
    // A further sale type would have to be added here as well as in typeLabel. The number stored
    // beside each label is the enum value.
    for (SaleType t : {SaleType::cash, SaleType::dineIn, SaleType::delivery}) {
        types.append({typeLabel(t), static_cast<int>(t)});
    }
    filters_ = new RecordFilterBar(
        {.searchName = QStringLiteral("invoiceSearch"),
         .searchPlaceholder = QStringLiteral("ابحث برقم الفاتورة أو العميل أو الفرع"),
         .branchName = QStringLiteral("invoiceBranch"),
         .typeName = QStringLiteral("invoiceType"),
         .allTypes = QStringLiteral("كل الأنواع"),
         .types = types,
         .from = {QStringLiteral("من"), QStringLiteral("invoiceFrom")},
         .to = {QStringLiteral("إلى"), QStringLiteral("invoiceTo")}},
        [this](const RecordFilterBar::Values& values) {
            // The bar hands over its values as a set, and the filter is made anew from them
            // instead of being changed field by field.
            changeFilter(values.as<PreviousInvoicesFilter>());
        },
        this);
    return filters_;
}

// This and the four accessors below reach into the filter bar, so they need buildFilters to have
// run.
QLineEdit* PreviousInvoicesScreen::searchField() const { return filters_->search(); }

QComboBox* PreviousInvoicesScreen::branchField() const { return filters_->branchBox(); }

QComboBox* PreviousInvoicesScreen::typeField() const { return filters_->typeBox(); }

DayFilterButton* PreviousInvoicesScreen::fromField() const { return filters_->fromButton(); }

DayFilterButton* PreviousInvoicesScreen::toField() const { return filters_->toButton(); }

// Builds the column titles and, below them, a stack of the list and the empty notice, of which
// showInvoices picks one. Most of the work here keeps the titles lined up with rows that the
// delegate paints by itself.
QWidget* PreviousInvoicesScreen::buildList() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Over the rows' number, the five columns and the button's room.
    auto* header = new QWidget(panel);
    header->setObjectName(QStringLiteral("invoiceListHeader"));
    auto* titles = new QHBoxLayout(header);
    titles->setContentsMargins(15, 0, 15, 0);
    titles->setSpacing(12);
    // The number comes first, then the same order as the model's column texts: customer, branch,
    // type, date and total.
    const QStringList names = {QStringLiteral("الفاتورة"), QStringLiteral("العميل"),
                               QStringLiteral("الفرع"),    QStringLiteral("النوع"),
                               QStringLiteral("التاريخ"),  QStringLiteral("الإجمالي")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* label = styledLabel(names.at(i), AppTypography::labelLarge().withColor(AppColors::muted()), header);
        // The number starts its row; the columns are centred.
        if (i > 0) label->setAlignment(Qt::AlignCenter);
        // Equal shares, like the row's columns, whatever the length of each title.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titles->addWidget(label, 1);
    }
    // Leaves free at the end of the titles the width that the rows give to their button.
    titles->addSpacing(RecordRowDelegate::badgeWidth);
    column->addWidget(header);
    auto* divider = new QFrame(panel);
    divider->setFixedHeight(1);
    AppStyleSheet::setStyleProperty(divider, "role", QStringLiteral("divider"));
    column->addWidget(divider);

    pages_ = new QStackedWidget(panel);
    auto* delegate = new RecordRowDelegate(1, 1);
    list_ = recordListView(QStringLiteral("previousInvoicesList"), model_, delegate, 3, pages_);
    // The titles stand over the rows only when the rows' width does not change with the
    // number of invoices: the scroll bar's room is always kept, on the side it takes.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    keepRowsInSight(list_);
    // The scroll bar's width comes from the style, so the titles fit whatever bar the platform
    // draws.
    const int bar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                list_->verticalScrollBar());
    const bool rightToLeft = list_->layoutDirection() == Qt::RightToLeft;
    // Replaces the margins set above. Layout margins name physical sides and are not mirrored, so
    // the side is chosen by hand: with a bar of 12 pixels, right to left gives 27 on the left and
    // 15 on the right, and left to right the reverse.
    titles->setContentsMargins(rightToLeft ? 15 + bar : 15, 0, rightToLeft ? 15 : 15 + bar, 0);
    connect(delegate, &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex& index) { openDetails(index.row()); });
    // A click anywhere else on the row opens the same dialog as its button.
    connect(delegate, &RecordRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { openDetails(index.row()); });
    empty_ = emptyStateLabel(QStringLiteral("لا توجد فواتير مطابقة."),
                             QStringLiteral("previousInvoicesEmpty"), pages_);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    column->addWidget(pages_, 1);
    return new AppSurface(panel, QMargins(12, 12, 12, 12), this);
}

void PreviousInvoicesScreen::fillBranches() {
    filters_->setBranches(branchChoices(container_));
}

// The one way to a new filter, whether it comes from the fields or from the reset button. An equal
// filter stops here, which spares the store a needless read.
void PreviousInvoicesScreen::changeFilter(const PreviousInvoicesFilter& filter) {
    if (filter == filter_) return;
    // Stored before the fields are written: should the bar report those values back, they equal
    // filter_ and the round ends at the first line.
    filter_ = filter;
    filters_->showValues(RecordFilterBar::Values::of(filter_));
    showInvoices();
}

// Reads everything again for the current filter. The figures come from a query of their own over
// all matching sales, so with 250 matches the count says 250 even while the list holds a single
// page.
void PreviousInvoicesScreen::showInvoices() {
    const PreviousInvoiceFigures figures = previousInvoiceFigures(container_, filter_);
    const StoreMoney money(container_);
    count_->setValue(QString::number(figures.count));
    total_->setValue(money.format(figures.total));
    paid_->setValue(money.format(figures.paid));
    // Red as soon as something is owed, muted at 0.
    remaining_->setValue(money.format(figures.remaining),
                         figures.remaining > 0 ? AppColors::errorRed() : AppColors::muted());
    // The list keeps its own copy for the pages it fetches later. A cursor only makes sense with
    // the filter it was read under, so those pages must not pick up a filter_ that has changed
    // since.
    const PreviousInvoicesFilter filter = filter_;
    model_->reload([this, filter](const std::optional<PreviousInvoicesCursor>& after, int limit) {
        return previousInvoicesPage(container_, filter, after, limit);
    });
    // Decided after the reload, so the row count is that of the new list. The cast gives both
    // sides of the choice a common pointer type.
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

// Reads the translator on each call, so the label follows the current language. A value outside
// the three cases gives an empty text.
QString PreviousInvoicesScreen::typeLabel(SaleType type) const {
    const Translator& translator = *container_.read(translatorProvider);
    switch (type) {
        case SaleType::cash: return translator.tr(QStringLiteral("sales.types.cash"));
        case SaleType::dineIn: return translator.tr(QStringLiteral("sales.types.dine_in"));
        case SaleType::delivery: return translator.tr(QStringLiteral("sales.types.delivery"));
    }
    return {};
}

QString PreviousInvoicesScreen::customerNameOf(const Sale& sale) const {
    return resolveCustomerName(sale, customerNames_);
}

void PreviousInvoicesScreen::openDetails(int row) {
    // An invalid index has row -1, and a reload may have left fewer rows than the click assumed.
    if (row < 0 || row >= model_->rowCount()) return;
    // The task is dropped and runs on by itself until the dialog closes.
    showDetails(model_->rowAt(row));
}

// Takes the sale by value because it waits while the dialog is open, and a reload in that time may
// replace the model's rows. The copy lives in the coroutine for as long as it runs.
QCoro::Task<> PreviousInvoicesScreen::showDetails(Sale sale) {
    // The first two letters are enough to choose the language: ar_EG becomes ar.
    const QString language = container_.read(translatorProvider)->locale().left(2);
    QStringList productNames;
    // A reference into the provider's state, used only before the wait below.
    const QList<Product>& products = products_.current().state();
    for (const SaleItem& item : sale.items) {
        // One name for each item in the same order, since the dialog matches them to the lines by
        // position.
        productNames << resolveProductName(item, products, language);
    }
    // The dialog is a child of this screen and is deleted with it, which turns the pointer null.
    QPointer<PreviousInvoiceDetailsDialog> dialog = new PreviousInvoiceDetailsDialog(
        container_, sale, customerNameOf(sale), shownBranchName(container_, sale.branchId),
        typeLabel(sale.type), productNames, this);
    co_await awaitDialog(dialog);
    // After the wait the screen itself may be gone, so only the guarded pointer is used here.
    // Deleting later lets the event that closed the dialog finish first; a reprint still running
    // then finds its own pointer null and stops.
    if (dialog) dialog->deleteLater();
}

}  // namespace dovrel
