/*
 * Shows one account's statement and lets the user narrow it by branch and period. User choices are
 * written to the shared providers instead of to the widgets; the watches then call refresh(),
 * which redraws the pickers, info row, cards and table from the providers' state. Table rows are
 * fetched in pages through a callback given to the model. The date picker and the CSV export are
 * side paths that start from the buttons.
 */
#include "features/accounts/presentation/account_statement_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/shown_time.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_money_text.h"
#include "features/accounts/presentation/statement_table_model.h"
#include "features/branches/application/branches_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/report_export_flow.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/text_fitted_columns.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {


// The caller supplies the wording for a missing day, because the buttons invite a choice while the
// info row describes an open end.
QString dayText(const std::optional<QDate>& day, const QString& none) {
    return day ? shownDay(*day) : none;
}

ElidedLabel* infoValue(QWidget* parent) {
    return new ElidedLabel(QString(), AppTypography::titleSmall().withWeight(QFont::Bold), parent);
}

}  // namespace

// Builds every widget first, then attaches the watches, then fills the view with one refresh().
// That order is required, since refresh() writes to nearly all of the widgets and reads both
// watches.
AccountStatementScreen::AccountStatementScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new StatementTableModel(this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("accountStatementScreen"));
    // A short window scrolls the page rather than hiding the statement's lines.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("statementPageScroll")));
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(12);

    // Filters.
    auto* filters = new QWidget;
    auto* filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    auto* lead = new QHBoxLayout;
    QLabel* line = styledLabel(
        QStringLiteral("كشف حساب واضح جدًا مع رصيد جاري وتصفية حسب الحساب والفترة والفرع."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), filters);
    line->setWordWrap(true);
    lead->addWidget(line, 1);
    csv_ = new QPushButton(MaterialIcon::icon(QStringLiteral("download"), AppColors::white()),
                           QStringLiteral("CSV"), filters);
    csv_->setObjectName(QStringLiteral("statementCsv"));
    AppStyleSheet::setVariant(csv_, ButtonVariant::Filled);
    connect(csv_, &QPushButton::clicked, this, [this] { exportCsv(); });
    lead->addWidget(csv_);
    filterColumn->addLayout(lead);
    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    account_ = new QComboBox(filters);
    account_->setObjectName(QStringLiteral("statementAccount"));
    // The activated signal comes only from a user's choice, not from code that changes the index,
    // so refilling the box in refreshPickers() does not write the selection back to the provider.
    connect(account_, &QComboBox::activated, this, [this](int index) {
        container_.read(selectedAccountProvider).set(account_->itemData(index).toString());
    });
    branch_ = new QComboBox(filters);
    branch_->setObjectName(QStringLiteral("statementBranch"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        // The "كل الفروع" item carries an invalid QVariant, which becomes nullopt here, meaning no
        // branch filter. A real branch passes its id.
        const QVariant id = branch_->itemData(index);
        container_.read(accountStatementFiltersProvider)
            .setBranch(id.isValid() ? std::optional(id.toString()) : std::nullopt);
    });
    start_ = new QPushButton(filters);
    start_->setObjectName(QStringLiteral("statementStart"));
    connect(start_, &QPushButton::clicked, this, [this] { pickDate(true); });
    end_ = new QPushButton(filters);
    end_->setObjectName(QStringLiteral("statementEnd"));
    connect(end_, &QPushButton::clicked, this, [this] { pickDate(false); });
    for (QPushButton* b : {start_, end_}) {
        b->setIcon(MaterialIcon::icon(QStringLiteral("calendar_month"), AppColors::darkOrange()));
        AppStyleSheet::setVariant(b, ButtonVariant::Outlined);
    }
    clearStart_ = dayClearButton(QStringLiteral("statementStartClear"), filters);
    // Clearing a day only writes to the filters; the day text and this button's visibility change
    // in the refresh() that follows from the provider's notice.
    connect(clearStart_, &QToolButton::clicked, this,
            [this] { container_.read(accountStatementFiltersProvider).setStartDate(std::nullopt); });
    clearEnd_ = dayClearButton(QStringLiteral("statementEndClear"), filters);
    connect(clearEnd_, &QToolButton::clicked, this,
            [this] { container_.read(accountStatementFiltersProvider).setEndDate(std::nullopt); });
    pickers->addWidget(captioned(QStringLiteral("الحساب"), account_, filters), 3);
    pickers->addWidget(captioned(QStringLiteral("الفرع"), branch_, filters), 2);
    pickers->addWidget(start_, 1, Qt::AlignBottom);
    pickers->addWidget(clearStart_, 0, Qt::AlignBottom);
    pickers->addWidget(end_, 1, Qt::AlignBottom);
    pickers->addWidget(clearEnd_, 0, Qt::AlignBottom);
    filterColumn->addLayout(pickers);
    page->addWidget(new AppSurface(filters, QMargins(16, 14, 16, 14), this));

    // What the statement is of.
    auto* info = new QWidget;
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(16);
    // Takes the member pointer by reference and fills it in, so each call both lays out a caption
    // with its value and stores the label that refresh() later writes to.
    const auto infoCell = [info, infoRow](const QString& label, ElidedLabel*& value) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(new ElidedLabel(
            label, AppTypography::labelSmall().withColor(AppColors::muted()), info));
        value = infoValue(info);
        cell->addWidget(value);
        infoRow->addLayout(cell, 1);
    };
    infoCell(QStringLiteral("الحساب"), infoAccount_);
    infoCell(QStringLiteral("الفرع"), infoBranch_);
    infoCell(QStringLiteral("الفترة"), infoPeriod_);
    infoAccount_->setObjectName(QStringLiteral("statementInfoAccount"));
    infoPeriod_->setObjectName(QStringLiteral("statementInfoPeriod"));
    page->addWidget(new AppSurface(info, QMargins(16, 10, 16, 10), this));

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    opening_ = new MiniSummaryCard(QStringLiteral("الرصيد الافتتاحي"), QString(), AppColors::blue(),
                                   this);
    opening_->setObjectName(QStringLiteral("statementOpening"));
    debit_ = new MiniSummaryCard(QStringLiteral("إجمالي المدين"), QString(), AppColors::green(),
                                 this);
    debit_->setObjectName(QStringLiteral("statementDebit"));
    credit_ = new MiniSummaryCard(QStringLiteral("إجمالي الدائن"), QString(),
                                  AppColors::errorRed(), this);
    credit_->setObjectName(QStringLiteral("statementCredit"));
    closing_ = new MiniSummaryCard(QStringLiteral("الرصيد الختامي"), QString(),
                                   AppColors::brandOrange(), this);
    closing_->setObjectName(QStringLiteral("statementClosing"));
    for (MiniSummaryCard* card : {opening_, debit_, credit_, closing_}) cards->addWidget(card, 1);
    page->addLayout(cards);

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("statementTable"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setShowGrid(false);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->verticalHeader()->setDefaultSectionSize(40);
    QHeaderView* header = table_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Fixed is set for all columns first and the description is then made an exception; in the
    // other order the general call would overwrite it. The model has to be set before this point,
    // because a mode for a single column needs that column to exist.
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The description takes the width the other columns leave, and gives way first.
    header->setSectionResizeMode(StatementTableModel::DescriptionColumn, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    GivingWayColumns::set(table_, {StatementTableModel::DescriptionColumn});
    // Every column but the description as wide as its heading and its widest text, so dates,
    // references and figures stay whole.
    QMap<int, int> fitted;
    for (int c = 0; c < StatementTableModel::ColumnCount; ++c) {
        if (c != StatementTableModel::DescriptionColumn) fitted.insert(c, 80);
    }
    new TextFittedColumns(table_, fitted);
    keepRowsInSight(table_);
    empty_ = styledLabel(QStringLiteral("لا توجد حركات ضمن الفلاتر الحالية."),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), this);
    empty_->setObjectName(QStringLiteral("statementEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    auto* rows = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    // The table and the message have equal stretch, but refresh() shows just one of them at a
    // time, so the visible one fills the whole surface.
    rowsColumn->addWidget(table_, 1);
    rowsColumn->addWidget(empty_, 1);
    page->addWidget(new AppSurface(rows, QMargins(8, 8, 8, 8), this), 1);

    // These two watches are what triggers a refresh after construction. The chosen account and the
    // filters are read but not watched here, so a change to them reaches the screen through the
    // statement provider's notice.
    statement_ = ProviderWatch<AccountStatementController>(
        container_, accountStatementProvider, this, [this](auto&) { refresh(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](auto&) { refresh(); });
    refresh();
}

// Rebuilds both boxes from the current accounts and branches and restores the selection from the
// providers, which hold the real choice; the boxes merely mirror it.
void AccountStatementScreen::refreshPickers() {
    // Clearing and refilling moves the current index several times. Signals stay blocked until the
    // method returns, so no listener sees those passing values.
    const QSignalBlocker accountBlock(account_);
    const QSignalBlocker branchBlock(branch_);
    const std::optional<QString>& chosen = container_.read(selectedAccountProvider).state();
    account_->clear();
    for (const Account& a : container_.read(accountsProvider).state()) {
        // An inactive account is offered only while it is the chosen one.
        if (!a.isActive && a.id != chosen) continue;
        account_->addItem(a.code + QStringLiteral(" - ") + a.name, a.id);
    }
    // Needed even with no choice, because adding the first item to an empty box makes it current;
    // -1 leaves nothing selected. findData also gives -1 for a chosen id that is not in the list.
    account_->setCurrentIndex(chosen ? account_->findData(*chosen) : -1);

    const std::optional<QString>& branchId =
        container_.read(accountStatementFiltersProvider).state().branchId;
    branch_->clear();
    branch_->addItem(QStringLiteral("كل الفروع"), QVariant());
    for (const Branch& b : branches_.current().state()) branch_->addItem(b.name, b.id);
    selectFilterValue(branch_, branchId);
}

// Redraws everything from provider state and keeps nothing from the previous pass, so it can run
// after any change. It writes to widgets and the model, not to the providers.
void AccountStatementScreen::refresh() {
    refreshPickers();
    const AccountStatementController& statement = statement_.current();
    const AccountStatementFiltersState& filters =
        container_.read(accountStatementFiltersProvider).state();
    const std::optional<Account> account = statement.account();
    const AccountStatementTotals totals = statement.totals();
    // Captures only the screen and no local variable, so a copy of it remains usable after this
    // method returns.
    const auto money = [this](double amount) { return storeMoneyText(container_, amount); };

    start_->setText(dayText(filters.startDate, QStringLiteral("من تاريخ")));
    end_->setText(dayText(filters.endDate, QStringLiteral("إلى تاريخ")));
    // A clear button is visible only while its own day is set, as there is nothing to clear
    // otherwise.
    clearStart_->setVisible(filters.startDate.has_value());
    clearEnd_->setVisible(filters.endDate.has_value());
    infoAccount_->setText(account ? account->name : QStringLiteral("-"));
    QString branchName = QStringLiteral("كل الفروع");
    if (filters.branchId) {
        // The id is the fallback: a filter on "b7" shows "b7" if no listed branch has that id, and
        // the branch's name if one does.
        branchName = *filters.branchId;
        for (const Branch& b : branches_.current().state()) {
            if (b.id == *filters.branchId) branchName = b.name;
        }
    }
    infoBranch_->setText(branchName);
    // Each end is worded separately, so a period with only an end day reads "من البداية - "
    // followed by that day, and with neither day set it reads "من البداية - حتى الآن".
    infoPeriod_->setText(dayText(filters.startDate, QStringLiteral("من البداية")) +
                         QStringLiteral(" - ") +
                         dayText(filters.endDate, QStringLiteral("حتى الآن")));
    opening_->valueLabel()->setText(money(totals.openingBalance));
    debit_->valueLabel()->setText(money(totals.totalDebit));
    credit_->valueLabel()->setText(money(totals.totalCredit));
    closing_->valueLabel()->setText(money(totals.closingBalance));

    model_->reload(
        [this](const std::optional<StatementCursor>& after, int limit) {
            // Asks the watch for the controller on each call instead of holding on to the
            // reference taken above, so a page requested later comes from the controller current
            // at that time.
            return statement_.current().page(after, limit);
        },
        money);
    // Uses the controller's row count rather than the model's, which is loaded in pages. With a
    // count of 0 the message replaces the table, yet the cards still show their figures, such as
    // an opening balance of 500.
    const bool any = totals.rowCount > 0;
    table_->setVisible(any);
    empty_->setVisible(!any);
    csv_->setEnabled(account && any);
}

// Opens one dialog for either end of the period. It returns at once, and the result arrives later
// through the accepted signal, which is why the lambda keeps its own copy of start.
void AccountStatementScreen::pickDate(bool start) {
    // One picker at a time, whichever end it is for; a second request is ignored while one exists.
    if (picker_) return;
    const AccountStatementFiltersState& filters =
        container_.read(accountStatementFiltersProvider).state();
    const std::optional<QDate> current = start ? filters.startDate : filters.endDate;
    // Starts on the day already set for this end, or on today by the platform clock when none is
    // set.
    picker_ = new DatePickerDialog(current.value_or(toQDateTime(platform().clock->now()).date()),
                                   QDate(2025, 1, 1), QDate(2027, 12, 31), this);
    // Closing deletes the dialog, but the deletion is deferred, so picker_ is still valid when the
    // accepted handler reads the chosen day.
    picker_->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker_, &QDialog::accepted, this, [this, start] {
        AccountStatementFiltersController& period =
            container_.read(accountStatementFiltersProvider);
        if (start) {
            period.setStartDate(picker_->selectedDate());
        } else {
            period.setEndDate(picker_->selectedDate());
        }
    });
    // Without this reset the pointer would dangle and the guard at the top would refuse every
    // later picker.
    connect(picker_, &QObject::destroyed, this, [this] { picker_ = nullptr; });
    picker_->open();
}

// Exports through the current controller's batches, not the table, so the rows written do not
// depend on how many pages the model has loaded.
void AccountStatementScreen::exportCsv() {
    const AccountStatementController& statement = statement_.current();
    const std::optional<Account> account = statement.account();
    // The button is disabled without an account, but this method is public and can be called
    // directly, and the success message needs the account's name.
    if (!account) return;
    // The clock's minute goes into the name: 14 March 2025 at 09:05 gives statement_20250314_0905.
    const QString name = QStringLiteral("statement_") +
                         formatFixed(platform().clock->now(), QStringLiteral("yyyyMMdd_HHmm"));
    // The three messages are for success, cancellation and failure, in that order; the first and
    // last end in a colon because more text is to follow.
    exportReport(container_, this, snackBar_, name, AccountStatementController::csvHeaders(),
                 statement.csvBatches(),
                 {QStringLiteral("تم تصدير كشف حساب ") + account->name + QStringLiteral(" إلى: "),
                  QStringLiteral("تم إلغاء تصدير كشف الحساب"),
                  QStringLiteral("تعذر تصدير كشف الحساب: ")});
}

}  // namespace dovrel
