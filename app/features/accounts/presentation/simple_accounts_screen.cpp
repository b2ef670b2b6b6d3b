/*
 * Runs the accounts page: figure cards, filters, the table and a details panel for the selected
 * account. Data flows in one direction. User actions change the controllers behind the providers,
 * four watches (accounts, filters, balances, branches) report changes, and refresh() derives
 * everything on screen from their current states. The screen's own state is little more than the
 * remembered id of the selected account and the dialog that is open. Adding and editing share
 * openDialog(), which stores the result only after the dialog is accepted.
 */
#include "features/accounts/presentation/simple_accounts_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/accounts/application/store_money_text.h"
#include "features/accounts/domain/account_form.h"
#include "features/accounts/domain/account_list_view.h"
#include "features/accounts/domain/account_type.h"
#include "features/accounts/presentation/account_dialog.h"
#include "features/accounts/presentation/account_quick_details.h"
#include "features/accounts/presentation/accounts_table_delegate.h"
#include "features/accounts/presentation/accounts_table_model.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/figure_card.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

namespace dovrel {

namespace {

// From this width in pixels on, the details panel stands beside the list; below it, under the
// list.
constexpr int wideLayout = 980;

// An account without a branch id belongs to no single branch and gets the general label instead of
// a lookup.
QString branchNameFor(const QList<Branch>& branches, const std::optional<QString>& branchId) {
    return branchId ? shownBranchName(branches, *branchId) : QStringLiteral("عام");
}

}  // namespace

// The order matters: widgets first, then the watches, then refresh(), which writes to nearly all
// of those widgets and reads all four watches.
SimpleAccountsScreen::SimpleAccountsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new AccountsTableModel(this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("simpleAccountsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);
    page->addWidget(buildTopBar());
    page->addWidget(buildFilters());

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("accountsTable"));
    table_->setModel(model_);
    auto* delegate = new AccountsTableDelegate(table_);
    // Widths in column order. The 260 of the name column gives way to the stretch mode set below,
    // so that column takes up the width the others leave.
    RowActionsDelegate::setUpTable(table_, delegate,
                                   {80, 260, 110, 120, TableCellPainter::actionsWidth(1)});
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table_->horizontalHeader()->setSectionResizeMode(AccountsTableModel::NameColumn,
                                                     QHeaderView::Stretch);
    keepRowsInSight(table_);
    // The row is checked against the current count because row() reads the list without a range
    // check of its own. The action number is ignored, as there is only the edit button.
    connect(delegate, &RowActionsDelegate::actionTriggered, this, [this](int row, int) {
        if (row >= 0 && row < model_->rowCount()) openDialog(model_->row(row).account, {});
    });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click in the actions column belongs to the edit button and leaves the selection as it
        // is.
        if (index.column() != AccountsTableModel::ActionsColumn) {
            select(model_->row(index.row()).account.id);
        }
    });
    empty_ = styledLabel(QStringLiteral("لا توجد حسابات"),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), this);
    empty_->setObjectName(QStringLiteral("accountsEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    auto* listBox = new QWidget;
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // Table and empty text share this box with equal stretch, and refresh() shows just one of
    // them, so the visible one fills it.
    listColumn->addWidget(table_, 1);
    listColumn->addWidget(empty_, 1);

    details_ = new AccountQuickDetails;
    detailsSurface_ = new AppSurface(details_, QMargins(16, 16, 16, 16), this);
    body_ = new QBoxLayout(QBoxLayout::LeftToRight);
    body_->setSpacing(12);
    body_->addWidget(new AppSurface(listBox, QMargins(8, 8, 8, 8), this), 1);
    body_->addWidget(detailsSurface_);
    page->addLayout(body_, 1);

    // Like the handlers below, this looks up the selection at the moment of the click, so it never
    // works on an outdated copy of the account.
    connect(details_, &AccountQuickDetails::editRequested, this,
            [this] { openDialog(selectedAccount(), {}); });
    connect(details_, &AccountQuickDetails::addChildRequested, this, [this] {
        // No account but a parent id means a new account under the selected one.
        if (const auto account = selectedAccount()) openDialog(std::nullopt, account->id);
    });
    connect(details_, &AccountQuickDetails::toggleRequested, this, [this] {
        const auto account = selectedAccount();
        // Only a failure is reported here; a successful change shows through the accounts watch.
        if (account && !accounts_.current().toggleActive(account->id)) {
            snackBar_->showMessage(QStringLiteral("تعذر حفظ حالة الحساب"));
        }
    });
    connect(details_, &AccountQuickDetails::deleteRequested, this, [this] { deleteSelected(); });

    // A generic lambda, because the four watches pass controllers of different types. The argument
    // isn't needed: refresh() reads all states anew.
    const auto onChange = [this](auto&) { refresh(); };
    accounts_ = ProviderWatch<AccountsController>(container_, accountsProvider, this, onChange);
    filters_ =
        ProviderWatch<AccountFiltersController>(container_, accountFiltersProvider, this, onChange);
    balances_ = ProviderWatch<AccountBalancesController>(container_, accountBalancesProvider, this,
                                                         onChange);
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this, onChange);
    refresh();
}

// Creates the cards without figures; refresh() fills them in.
QWidget* SimpleAccountsScreen::buildTopBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    count_ = new FigureCard(QStringLiteral("account_tree"), QStringLiteral("الحسابات"),
                            AppColors::brandOrange(), bar);
    count_->setObjectName(QStringLiteral("accountsCount"));
    active_ = new FigureCard(QStringLiteral("check_circle"), QStringLiteral("النشطة"),
                             AppColors::green(), bar);
    active_->setObjectName(QStringLiteral("accountsActive"));
    balance_ = new FigureCard(QStringLiteral("account_balance_wallet"), QStringLiteral("الرصيد"),
                              AppColors::blue(), bar);
    balance_->setObjectName(QStringLiteral("accountsBalance"));
    row->addWidget(count_, 1);
    row->addWidget(active_, 1);
    // Twice the stretch of the other two cards, as an amount of money needs more room than a
    // count.
    row->addWidget(balance_, 2);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::white()),
                                QStringLiteral("إضافة حساب"), bar);
    add->setObjectName(QStringLiteral("addAccount"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    // Neither account nor parent: a new account at the top level.
    connect(add, &QPushButton::clicked, this, [this] { openDialog(std::nullopt, std::nullopt); });
    row->addWidget(add);
    return bar;
}

// The controls write to the filter provider and never touch the table; the rows change when the
// filters watch calls refresh().
QWidget* SimpleAccountsScreen::buildFilters() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    search_ = dovrel::searchField(QStringLiteral("accountsSearch"), bar);
    search_->setPlaceholderText(QStringLiteral("بحث"));
    // textEdited reports typing but not changes made by code, so the clear() of the reset button
    // doesn't send a query from here.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        container_.read(accountFiltersProvider).setSearchQuery(text);
    });
    type_ = new QComboBox(bar);
    type_->setObjectName(QStringLiteral("accountsType"));
    // Carries no data, which stands for "no type filter". It must stay first, because refresh()
    // selects index 0 when no type is set.
    type_->addItem(QStringLiteral("الكل"), QVariant());
    for (AccountType type : allAccountTypes) {
        type_->addItem(accountTypeLabel(type), static_cast<int>(type));
    }
    // activated fires only when the user picks an item, so setCurrentIndex() in refresh() can't
    // come back here and start a loop.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = type_->itemData(index);
        container_.read(accountFiltersProvider)
            .setType(value.isValid() ? std::optional(static_cast<AccountType>(value.toInt()))
                                     : std::nullopt);
    });
    auto* reset = new QPushButton(MaterialIcon::icon(QStringLiteral("restart_alt"),
                                                     AppColors::darkOrange()),
                                  QStringLiteral("إعادة ضبط"), bar);
    reset->setObjectName(QStringLiteral("accountsReset"));
    AppStyleSheet::setVariant(reset, ButtonVariant::Outlined);
    connect(reset, &QPushButton::clicked, this, [this] {
        // The field is emptied by hand because refresh() leaves it alone; the type picker follows
        // the filter state by itself.
        search_->clear();
        container_.read(accountFiltersProvider).reset();
    });
    row->addWidget(captioned(QStringLiteral("بحث"), search_, bar), 2);
    row->addWidget(captioned(QStringLiteral("النوع"), type_, bar), 1);
    // The two fields have captions above them; bottom alignment puts the button level with the
    // inputs.
    row->addWidget(reset, 0, Qt::AlignBottom);
    return bar;
}

// At a width of 980 the panel sits beside the list, 320 px wide and free in height; at 979 it
// moves below, 238 px high and free in width.
void SimpleAccountsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= wideLayout;
    body_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        // A fixed width sets minimum and maximum together. Each branch therefore also lifts both
        // limits the other one set; otherwise the panel would keep its old height here, or stay
        // 320 px wide when stacked.
        detailsSurface_->setFixedWidth(320);
        detailsSurface_->setMinimumHeight(0);
        detailsSurface_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        detailsSurface_->setMinimumWidth(0);
        detailsSurface_->setMaximumWidth(QWIDGETSIZE_MAX);
        detailsSurface_->setFixedHeight(238);
    }
}

// Resolves the remembered id with the same call and inputs as refresh(), so the panel's buttons
// act on the account it shows. The result can be empty.
std::optional<Account> SimpleAccountsScreen::selectedAccount() const {
    const QList<Account>& chart = accounts_.current().state();
    return selectedAccountOf(chart, visibleAccounts(chart, filters_.current().state()),
                             selectedId_);
}

// A full refresh is needed because the highlight is a flag in the rows and the panel is filled
// there too.
void SimpleAccountsScreen::select(const QString& accountId) {
    selectedId_ = accountId;
    refresh();
}

void SimpleAccountsScreen::refresh() {
    const QList<Account>& chart = accounts_.current().state();
    const QHash<QString, double>& balances = balances_.current().state();
    const AccountFiltersState& filters = filters_.current().state();
    const QList<Account> visible = visibleAccounts(chart, filters);
    const std::optional<Account> selected = selectedAccountOf(chart, visible, selectedId_);

    QHash<QString, QString> names;
    // Names come from the whole chart and not from the visible accounts, so a child still shows
    // its parent's name when the filter hides the parent.
    for (const Account& a : chart) names.insert(a.id, a.name);
    QList<AccountListRow> rows;
    rows.reserve(visible.size());
    for (const Account& a : visible) {
        const double balance = shownBalance(balances, a);
        // A parent id that the chart doesn't contain yields an empty name, the same as no parent
        // at all.
        rows.append({a, a.parentId ? names.value(*a.parentId) : QString(),
                     accountDepth(chart, a), balance, storeMoneyText(container_, balance),
                     selected && selected->id == a.id});
    }
    model_->setRows(std::move(rows));
    table_->setVisible(!visible.isEmpty());
    empty_->setVisible(visible.isEmpty());

    // Counted over the whole chart, so searching or picking a type doesn't change the cards.
    const AccountsMetrics metrics = accountsMetrics(chart, balances);
    count_->setValue(QString::number(metrics.total));
    active_->setValue(QString::number(metrics.active));
    balance_->setValue(storeMoneyText(container_, metrics.balance));

    // The field shows what is typed; the type picker follows the filter.
    const int typeIndex = filters.type ? type_->findData(static_cast<int>(*filters.type)) : 0;
    type_->setCurrentIndex(typeIndex);

    // Without a selection the panel gets empty texts and no permission to delete; the check of
    // selected comes first each time, which keeps the empty optional from being read.
    details_->display(selected,
                   selected ? storeMoneyText(container_, shownBalance(balances, *selected))
                            : QString(),
                   selected ? branchNameFor(branches_.current().state(), selected->branchId)
                            : QString(),
                   selected && accounts_.current().canDeleteAccount(selected->id));
}

// An account means editing it, a parent id alone means adding a child, and neither means adding at
// the top level.
void SimpleAccountsScreen::openDialog(const std::optional<Account>& account,
                                      const std::optional<QString>& parentId) {
    // One dialog at a time: a second request is dropped while the first is open.
    if (dialog_) return;
    AccountsController& accounts = accounts_.current();
    const std::optional<QString> parent =
        parentId ? parentId : (account ? account->parentId : std::nullopt);
    // The code is suggested for the parent in effect: the one passed in if there is one, else the
    // edited account's own, else none for the top level.
    const AccountForm start = accountFormFor(account, parentId, accounts.suggestNextCode(parent),
                                             storeCurrencyDecimals(container_));
    dialog_ = new AccountDialog(account, start, accounts.state(), container_, this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // The handler runs long after this function has returned, so whether an account is being added
    // is worked out now and copied; the reference to account may be gone by then. The dialog can
    // still be read, because deletion on close waits for the event loop.
    connect(dialog_, &QDialog::accepted, this, [this, adding = !account] {
        const std::optional<Account>& saved = dialog_->result();
        // Accepted without a result means there is nothing to store.
        if (!saved) return;
        AccountsController& chart = accounts_.current();
        const bool stored = adding ? chart.addAccount(*saved) : chart.updateAccount(*saved);
        if (!stored) snackBar_->showMessage(QStringLiteral("تعذر حفظ الحساب"));
    });
    // Ends the guard at the top; without it no dialog could be opened after the first.
    connect(dialog_, &QObject::destroyed, this, [this] { dialog_ = nullptr; });
    // open() returns at once, and the outcome arrives through the accepted signal.
    dialog_->open();
}

void SimpleAccountsScreen::deleteSelected() {
    const std::optional<Account> account = selectedAccount();
    if (!account) return;
    AccountsController& accounts = accounts_.current();
    // Asked before the attempt, so that a failure can be explained: a deletion that was allowed
    // but failed is a storage problem, one that wasn't allowed is an account in use.
    const bool allowed = accounts.canDeleteAccount(account->id);
    if (accounts.deleteAccount(account->id)) {
        // The remembered id names an account that is gone, so it is dropped before the refresh
        // picks the selection again.
        selectedId_.reset();
        refresh();
        snackBar_->showMessage(QStringLiteral("تم حذف الحساب"));
    } else if (allowed) {
        snackBar_->showMessage(QStringLiteral("تعذر حذف الحساب من قاعدة البيانات"));
    } else {
        snackBar_->showMessage(QStringLiteral("لا يمكن حذف الحساب لأنه مرتبط بحركات أو فروع"));
    }
}

}  // namespace dovrel
