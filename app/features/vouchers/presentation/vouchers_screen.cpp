/*
 * Shows the vouchers page: figures and a button for a new voucher on top, a filter bar below, then
 * a paged list that gives way to a notice when it has no rows. The state that ties them together
 * is filter_. A new filter, a change in the vouchers and a change in the branches all end in
 * showVouchers, which computes the figures and reloads the rows from that same filter, so the two
 * agree. The buttons of the header and of the rows leave the page through the navigator.
 */
#include "features/vouchers/presentation/vouchers_screen.h"

#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/elided_label.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/presentation/voucher_list_model.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/record_filter_bar.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/rows_in_sight.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

// The two callbacks hold the container by reference, so it must outlive the model. They look up
// the branch name and the money format at each call, so a row asked for again gets the present
// values.
VouchersScreen::VouchersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new VoucherListModel(
          [&container](const QString& id) { return shownBranchName(container, id); },
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    // A short window scrolls the page rather than hiding the vouchers.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("vouchersPageScroll")));
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildFilters());
    // The stretch of 1 gives the list the height that the header and filters leave over.
    page->addWidget(buildList(), 1);

    // The watches come after the three build calls because their callbacks write to the pills, the
    // filter bar and the stacked pages, which are null or unset before that.
    vouchers_ = ProviderWatch<VouchersController>(container_, vouchersProvider, this,
                                                  [this](VouchersController&) { showVouchers(); });
    // Branch names appear both as filter choices and in the rows, so a change in the branches has
    // to refresh both.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillBranches();
                                                      showVouchers();
                                                  });
    fillBranches();
    showVouchers();
}

QWidget* VouchersScreen::buildHeader() {
    auto* content = new QWidget;
    // On a narrow window the pills and the button wrap onto the next lines.
    auto* row = new FlowLayout(content, 12, 10);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = styledLabel(QStringLiteral("السندات"), AppTypography::headlineMedium(), content);
    title->setObjectName(QStringLiteral("vouchersTitle"));
    row->addWidget(title, 1);
    // Makes one pill, adds it to the row and returns it, so that showVouchers can later set its
    // value through the member. The by-reference capture is fine because the lambda is used only
    // inside this method.
    const auto figure = [&](const QString& icon, const QString& label, const QColor& accent,
                            const char* name) {
        auto* pill = new FigurePill(icon, label, accent, FigurePill::Arrangement::Stacked, content);
        pill->setObjectName(QString::fromLatin1(name));
        row->addWidget(pill);
        return pill;
    };
    count_ = figure(QStringLiteral("receipt_long"), QStringLiteral("السندات"),
                    AppColors::brandOrange(), "vouchersCount");
    receipts_ = figure(QStringLiteral("call_received"), QStringLiteral("قبض"), AppColors::green(),
                       "vouchersReceipts");
    payments_ = figure(QStringLiteral("call_made"), QStringLiteral("صرف"), AppColors::errorRed(),
                       "vouchersPayments");
    value_ = figure(QStringLiteral("account_balance_wallet"), QStringLiteral("القيمة"),
                    AppColors::blue(), "vouchersValue");
    auto* add = new QPushButton(
        MaterialIcon::icon(QStringLiteral("add"), AppColors::white()), QStringLiteral("سند جديد"),
        content);
    add->setObjectName(QStringLiteral("newVoucherButton"));
    AppStyleSheet::setVariant(add, ButtonVariant::Elevated);
    connect(add, &QPushButton::clicked, this, [this] {
        container_.read(navigatorProvider).go(QStringLiteral("/dashboard/vouchers/new"));
    });
    row->addWidget(add);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

QWidget* VouchersScreen::buildFilters() {
    QList<std::pair<QString, int>> types;
    // Each type travels as its label and its enum value as an int. The choices follow
    // allVoucherTypes, so a type added there appears here without further change.
    for (VoucherType type : allVoucherTypes) types.append({voucherTypeLabel(type), static_cast<int>(type)});
    filters_ = new RecordFilterBar(
        {.searchName = QStringLiteral("voucherSearch"),
         .searchCaption = QStringLiteral("بحث برقم السند أو البيان أو المصدر"),
         .branchName = QStringLiteral("voucherBranchFilter"),
         .typeName = QStringLiteral("voucherTypeFilter"),
         .allTypes = QStringLiteral("الكل"),
         .types = types,
         .typeBeforeBranch = true,
         .from = {QStringLiteral("من يوم"), QStringLiteral("voucherFromDay")},
         .to = {QStringLiteral("إلى يوم"), QStringLiteral("voucherToDay")},
         .clearableDays = std::pair{firstVoucherDay, lastVoucherDay}},
        [this](const RecordFilterBar::Values& values) { changeFilter(values.as<VoucherListFilter>()); },
        this);
    return filters_;
}

QWidget* VouchersScreen::buildList() {
    // The stack is made first because both of its pages are created with it as their parent; the
    // surface at the end wraps the whole stack, so the list and the notice share one frame.
    pages_ = new QStackedWidget;
    auto* delegate = new RecordRowDelegate(2);
    // 6 between neighbouring rows.
    list_ = recordListView(QStringLiteral("vouchersList"), model_, delegate, 3, pages_);
    keepRowsInSight(list_);
    // The delegate reports the index of the row whose button was clicked, and only its row number
    // goes on to openDetails.
    connect(delegate, &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex& index) { openDetails(index.row()); });

    empty_ = new QWidget(pages_);
    empty_->setObjectName(QStringLiteral("vouchersEmpty"));
    auto* column = new QVBoxLayout(empty_);
    column->addStretch(1);
    auto* icon = new QLabel(empty_);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("receipt_long"), AppColors::line(), 72));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = styledLabel(QStringLiteral("لا توجد سندات مطابقة."),
                             AppTypography::bodyLarge().withColor(AppColors::muted()), empty_);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    return new AppSurface(pages_, QMargins(12, 12, 12, 12), this);
}

// Needs filters_, so it may run only after buildFilters.
void VouchersScreen::fillBranches() { filters_->setBranches(branchChoices(container_)); }

void VouchersScreen::changeFilter(const VoucherListFilter& filter) {
    // An unchanged filter stops here, which spares a reload. It also ends any echo: filter_ is set
    // before showValues, so if the bar reports those same values back, the nested call returns at
    // once.
    if (filter == filter_) return;
    filter_ = filter;
    filters_->showValues(RecordFilterBar::Values::of(filter_));
    showVouchers();
}

void VouchersScreen::showVouchers() {
    // The figures come from the filter and not from the model's rows, so they don't depend on how
    // many pages have been loaded.
    const VoucherFigures figures = voucherFigures(container_, filter_);
    count_->setValue(QString::number(figures.count));
    receipts_->setValue(QString::number(figures.receipts));
    payments_->setValue(QString::number(figures.payments));
    value_->setValue(StoreMoney(container_).format(figures.value));
    // The loader captures this copy by value, so each page it fetches uses the filter of this
    // reload even if filter_ has changed since.
    const VoucherListFilter filter = filter_;
    // Fetches one page: below is the mark to continue from, limit the number of rows asked for,
    // and nextBelow is handed back as the mark for the following page.
    model_->reload([this, filter](std::optional<std::int64_t> below, int limit) {
        VoucherPage page = voucherPage(container_, filter, below, limit);
        return VoucherListModel::Page{std::move(page.vouchers), page.nextBelow};
    });
    // Must follow the reload, since the row count decides between the notice and the list.
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

void VouchersScreen::openDetails(int row) {
    // Rejects a row the model doesn't hold, such as the -1 of an invalid index or a row gone after
    // a reload. With 5 rows, 0 to 4 pass.
    if (row < 0 || row >= model_->rowCount()) return;
    // The voucher's id becomes the last part of the route: an id of 42 opens
    // /dashboard/vouchers/42.
    container_.read(navigatorProvider)
        .go(QStringLiteral("/dashboard/vouchers/") + model_->record(row).id);
}

}  // namespace dovrel
