#include "features/vouchers/presentation/vouchers_screen.h"

#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/presentation/voucher_list_model.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// The earliest day stands for "no day chosen"; the box shows "الكل" for it.
const QDate noDay(2000, 1, 1);

QDateEdit* dayFilter(const QString& objectName) {
    auto* edit = new QDateEdit;
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setMinimumDate(noDay);
    edit->setSpecialValueText(QStringLiteral("الكل"));
    edit->setDate(noDay);
    return edit;
}

std::optional<QDate> chosenDay(const QDate& day) {
    return day == noDay ? std::nullopt : std::optional<QDate>(day);
}

}  // namespace

VouchersScreen::VouchersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new VoucherListModel(
          [&container](const QString& id) { return branchNameOrId(container, id); },
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildFilters());
    page->addWidget(buildList(), 1);

    vouchers_ = ProviderWatch<VouchersController>(container_, vouchersProvider, this,
                                                  [this](VouchersController&) { showVouchers(); });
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
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    search_ = searchField(QStringLiteral("voucherSearch"));
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        VoucherListFilter next = filter_;
        next.search = text;
        changeFilter(next);
    });
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("voucherTypeFilter"));
    type_->addItem(QStringLiteral("الكل"));
    for (VoucherType type : allVoucherTypes) {
        type_->addItem(voucherTypeLabel(type), static_cast<int>(type));
    }
    connect(type_, &QComboBox::activated, this, [this](int index) {
        VoucherListFilter next = filter_;
        const QVariant value = type_->itemData(index);
        next.type = value.isValid() ? std::optional(static_cast<VoucherType>(value.toInt()))
                                    : std::nullopt;
        changeFilter(next);
    });
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("voucherBranchFilter"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        VoucherListFilter next = filter_;
        const QVariant value = branch_->itemData(index);
        next.branchId = value.isValid() ? std::optional(value.toString()) : std::nullopt;
        changeFilter(next);
    });
    from_ = dayFilter(QStringLiteral("voucherFromDay"));
    to_ = dayFilter(QStringLiteral("voucherToDay"));
    for (QDateEdit* edit : {from_, to_}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            VoucherListFilter next = filter_;
            next.from = chosenDay(from_->date());
            next.to = chosenDay(to_->date());
            changeFilter(next);
        });
    }

    row->addWidget(
        captioned(QStringLiteral("بحث برقم السند أو البيان أو المصدر"), search_, content), 3);
    row->addWidget(captioned(QStringLiteral("النوع"), type_, content), 1);
    row->addWidget(captioned(QStringLiteral("الفرع"), branch_, content), 1);
    row->addWidget(captioned(QStringLiteral("من يوم"), from_, content), 1);
    row->addWidget(captioned(QStringLiteral("إلى يوم"), to_, content), 1);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

QWidget* VouchersScreen::buildList() {
    pages_ = new QStackedWidget;
    auto* delegate = new RecordRowDelegate(2);
    // 6 between neighbouring rows.
    list_ = recordListView(QStringLiteral("vouchersList"), model_, delegate, 3, pages_);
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

void VouchersScreen::fillBranches() {
    const QSignalBlocker block(branch_);
    branch_->clear();
    branch_->addItem(QStringLiteral("كل الفروع"));
    for (const Branch& b : container_.read(branchesProvider).state()) branch_->addItem(b.name, b.id);
    selectFilterValue(branch_, filter_.branchId);
}

void VouchersScreen::changeFilter(const VoucherListFilter& filter) {
    if (filter == filter_) return;
    filter_ = filter;
    showVouchers();
}

void VouchersScreen::showVouchers() {
    const VoucherFigures figures = voucherFigures(container_, filter_);
    count_->setValue(QString::number(figures.count));
    receipts_->setValue(QString::number(figures.receipts));
    payments_->setValue(QString::number(figures.payments));
    value_->setValue(StoreMoney(container_).format(figures.value));
    const VoucherListFilter filter = filter_;
    model_->reload([this, filter](std::optional<std::int64_t> below, int limit) {
        VoucherPage page = voucherPage(container_, filter, below, limit);
        return VoucherListModel::Page{std::move(page.vouchers), page.nextBelow};
    });
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

void VouchersScreen::openDetails(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    container_.read(navigatorProvider)
        .go(QStringLiteral("/dashboard/vouchers/") + model_->record(row).id);
}

}  // namespace dovrel
