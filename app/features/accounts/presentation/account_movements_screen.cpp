/*
 * Shows the journal as a filterable list with count and debit and credit totals, a details page
 * for each row and a CSV export. The filter controls only write to the shared filter state; the
 * watch on the filtered entries then calls refresh(), which rebuilds the pickers and reads summary
 * and first page together. A small journal is read at once, a large one in the background, and
 * both ways end in showListing(). Later pages are fetched by the list model through the source
 * showListing() gives it. A counter numbers the reads so that a late answer is dropped.
 */
#include "features/accounts/presentation/account_movements_screen.h"

#include "core/platform/platform_services.h"
#include "core/routing/navigator.h"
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
#include "features/accounts/presentation/journal_entry_list_model.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/report_export_flow.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

// The model gets branch names and money texts through these functions, which keep a reference to
// the container, so the container has to outlive the screen.
AccountMovementsScreen::AccountMovementsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new JournalEntryListModel(
          [&container](const QString& id) { return shownBranchName(container, id); },
          [&container](double amount) { return storeMoneyText(container, amount); }, this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("accountMovementsScreen"));
    // A short window scrolls the page rather than hiding the movements.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("movementsPageScroll")));
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(12);

    auto* top = new QWidget;
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    auto* lead = new QHBoxLayout;
    QLabel* line = styledLabel(
        QStringLiteral("الحركات المحاسبية مع بحث سريع وفلاتر عملية وتصدير مباشر للإدارة أو "
                       "المحاسب."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), top);
    line->setWordWrap(true);
    lead->addWidget(line, 1);
    csv_ = new QPushButton(MaterialIcon::icon(QStringLiteral("download"), AppColors::white()),
                           QStringLiteral("CSV"), top);
    csv_->setObjectName(QStringLiteral("movementsCsv"));
    AppStyleSheet::setVariant(csv_, ButtonVariant::Filled);
    connect(csv_, &QPushButton::clicked, this, [this] { exportCsv(); });
    lead->addWidget(csv_);
    topColumn->addLayout(lead);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    search_ = dovrel::searchField(QStringLiteral("movementsSearch"), top);
    search_->setPlaceholderText(QStringLiteral("بحث برقم الحركة أو البيان"));
    // textEdited comes only from typing, so text set in code would not be written back to the
    // filter.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        container_.read(journalEntryFiltersProvider).setSearchQuery(text);
    });
    branch_ = new QComboBox(top);
    branch_->setObjectName(QStringLiteral("movementsBranch"));
    // activated comes only from a choice by the user, so refilling the box in refreshPickers()
    // cannot write to the filter.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = branch_->itemData(index);
        container_.read(journalEntryFiltersProvider)
            .setBranch(id.isValid() ? std::optional(id.toString()) : std::nullopt);
    });
    account_ = new QComboBox(top);
    account_->setObjectName(QStringLiteral("movementsAccount"));
    connect(account_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = account_->itemData(index);
        container_.read(journalEntryFiltersProvider)
            .setAccount(id.isValid() ? std::optional(id.toString()) : std::nullopt);
    });
    kind_ = new QComboBox(top);
    kind_->setObjectName(QStringLiteral("movementsKind"));
    kind_->addItem(QStringLiteral("الكل"), QVariant());
    for (JournalReferenceType type : allJournalReferenceTypes) {
        kind_->addItem(journalReferenceTypeLabel(type), static_cast<int>(type));
    }
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        // sale has the enum value 0, so "all" is told apart by an invalid value and not by a 0.
        const QVariant value = kind_->itemData(index);
        container_.read(journalEntryFiltersProvider)
            .setReferenceType(value.isValid()
                                  ? std::optional(static_cast<JournalReferenceType>(value.toInt()))
                                  : std::nullopt);
    });
    date_ = new QPushButton(MaterialIcon::icon(QStringLiteral("calendar_month"),
                                               AppColors::darkOrange()),
                            QString(), top);
    date_->setObjectName(QStringLiteral("movementsDate"));
    AppStyleSheet::setVariant(date_, ButtonVariant::Outlined);
    connect(date_, &QPushButton::clicked, this, [this] { pickDate(); });
    filters->addWidget(captioned(QStringLiteral("بحث برقم الحركة أو البيان"), search_, top), 3);
    filters->addWidget(captioned(QStringLiteral("الفرع"), branch_, top), 2);
    filters->addWidget(captioned(QStringLiteral("الحساب"), account_, top), 2);
    filters->addWidget(captioned(QStringLiteral("نوع الحركة"), kind_, top), 2);
    filters->addWidget(date_, 1, Qt::AlignBottom);
    topColumn->addLayout(filters);
    page->addWidget(new AppSurface(top, QMargins(16, 14, 16, 14), this));

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    const auto figure = [&](const QString& label, const QColor& accent, const char* name) {
        auto* pill = new FigurePill(QStringLiteral("bar_chart"), label, accent,
                                    FigurePill::Arrangement::Stacked, this);
        pill->setObjectName(QString::fromLatin1(name));
        cards->addWidget(pill, 1);
        return pill;
    };
    count_ = figure(QStringLiteral("عدد الحركات"), AppColors::brandOrange(), "movementsCount");
    debit_ = figure(QStringLiteral("إجمالي المدين"), AppColors::green(), "movementsDebit");
    credit_ = figure(QStringLiteral("إجمالي الدائن"), AppColors::errorRed(), "movementsCredit");
    page->addLayout(cards);

    // The block of number, description and accounts is three columns wide.
    auto* delegate = new RecordRowDelegate(3);
    list_ = recordListView(QStringLiteral("movementsList"), model_, delegate, 3, nullptr);
    keepRowsInSight(list_);
    connect(delegate, &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex& index) { openDetails(index.row()); });
    page->addWidget(new AppSurface(list_, QMargins(8, 8, 8, 8), this), 1);

    // Both watches have to be assigned before the first refresh(), which reads the entries and the
    // branches through them; the widgets come earlier still, because refresh() fills them.
    entries_ = ProviderWatch<FilteredJournalEntriesController>(
        container_, filteredJournalEntriesProvider, this, [this](auto&) { refresh(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](auto&) { refresh(); });
    refresh();
}

// Rebuilds the choices from the current lists and then puts the filter's values back, since
// clearing a box loses its selection. The blockers keep the passing index changes silent until the
// end of the function.
void AccountMovementsScreen::refreshPickers() {
    const JournalEntryFiltersState& filters = container_.read(journalEntryFiltersProvider).state();
    const QSignalBlocker branchBlock(branch_);
    const QSignalBlocker accountBlock(account_);
    const QSignalBlocker kindBlock(kind_);
    branch_->clear();
    branch_->addItem(QStringLiteral("كل الفروع"), QVariant());
    for (const Branch& b : branches_.current().state()) branch_->addItem(b.name, b.id);
    selectFilterValue(branch_, filters.branchId);
    account_->clear();
    account_->addItem(QStringLiteral("كل الحسابات"), QVariant());
    for (const Account& a : container_.read(accountsProvider).state()) {
        if (a.isActive) account_->addItem(a.code + QStringLiteral(" - ") + a.name, a.id);
    }
    // An inactive account is not offered, yet the list may still be filtered by it.
    QString accountLabel;
    for (const Account& a : container_.read(accountsProvider).state()) {
        if (filters.accountId && a.id == *filters.accountId) {
            accountLabel = a.code + QStringLiteral(" - ") + a.name;
        }
    }
    selectFilterValue(account_, filters.accountId, accountLabel);
    // Row 0 is "all" and the types follow it, so the row is looked up by value rather than
    // computed.
    kind_->setCurrentIndex(
        filters.referenceType ? kind_->findData(static_cast<int>(*filters.referenceType)) : 0);
    date_->setText(filters.date ? shownDay(*filters.date)
                                : QStringLiteral("التاريخ"));
}

void AccountMovementsScreen::refresh() {
    refreshPickers();
    // fetch_add returns the old count, so adding 1 gives this read its own number. A small
    // journal's read is counted too, so that a background answer still on its way is dropped: with
    // reads 4 and 5 started, the answer to 4 finds 5 and is ignored.
    const std::uint64_t read = latestRead_->fetch_add(1) + 1;
    const FilteredJournalEntriesController& entries = entries_.current();
    // Copied, not referenced, because the filter may change before a background answer arrives,
    // and the answer and its later pages belong to the filter it was read with.
    const JournalEntryFiltersState filters = entries.filters();
    if (!entries.isLarge()) {
        showListing(filters, entries.readListing(filters, JournalEntryListModel::pageSize));
        return;
    }
    // Counting a large journal takes longer than a frame: it is read on a worker, and what is
    // shown stays until the newest read's answer comes.
    using Listing = std::optional<JournalEntriesListing>;
    // The screen owns the watcher, so closing the screen also removes it and no answer reaches a
    // deleted screen.
    auto* watcher = new QFutureWatcher<Listing>(this);
    // Connected before setFuture(), so that a read that finishes at once is not missed.
    connect(watcher, &QFutureWatcher<Listing>::finished, this, [this, watcher, read, filters] {
        // Deleted later and not at once, because its own signal is being handled and its result is
        // read on the next line.
        watcher->deleteLater();
        if (latestRead_->load() == read) showListing(filters, watcher->result());
    });
    // The check captures the counter and the read's number but not the screen, and turns false as
    // soon as a newer read starts.
    watcher->setFuture(entries.listingInBackground(
        filters, JournalEntryListModel::pageSize,
        [latest = latestRead_, read] { return latest->load() == read; }));
}

// A missing listing means that the read failed; a read that found no entries arrives with a
// summary whose count is 0.
void AccountMovementsScreen::showListing(const JournalEntryFiltersState& filters,
                                         std::optional<JournalEntriesListing> listing) {
    if (!listing) {
        // No figure of a journal that could not be read: none of them is shown as zero.
        for (FigurePill* pill : {count_, debit_, credit_}) pill->setValue(QStringLiteral("-"));
        csv_->setEnabled(false);
        // A source without rows empties the list, so rows of an earlier filter do not stand beside
        // the dashes.
        model_->reload([](std::optional<JournalPageKey>, int) { return JournalEntryListModel::Page{}; });
        snackBar_->showMessage(FilteredJournalEntriesController::readFailedMessage);
        return;
    }
    const JournalEntriesSummary& summary = listing->summary;
    const auto money = [this](double amount) { return storeMoneyText(container_, amount); };
    count_->setValue(QString::number(summary.count));
    debit_->setValue(money(summary.totalDebit));
    credit_->setValue(money(summary.totalCredit));
    csv_->setEnabled(summary.count > 0);
    // The first page came with the summary; the later ones are read as the list scrolls, with
    // the filter of the first even while a newer filter's answer is awaited.
    model_->reload([this, filters, first = std::optional(std::move(listing->page))](
                       std::optional<JournalPageKey> after, int limit) mutable {
        JournalEntriesPage page;
        // The page already read is handed out once, for a request from the start at the expected
        // size. It is moved out and reset, so a second request from the start reads the journal
        // again instead of getting an emptied page. Changing it is why the lambda is mutable.
        if (!after && first && limit == JournalEntryListModel::pageSize) {
            page = std::move(*first);
            first.reset();
        } else if (std::optional<JournalEntriesPage> read =
                       entries_.current().readPage(filters, after, limit)) {
            page = std::move(*read);
        } else {
            snackBar_->showMessage(FilteredJournalEntriesController::readFailedMessage);
        }
        return JournalEntryListModel::Page{std::move(page.entries), page.next};
    });
}

void AccountMovementsScreen::pickDate() {
    // One picker at a time: the pointer is set while a picker exists.
    if (picker_) return;
    const std::optional<QDate>& day = container_.read(journalEntryFiltersProvider).state().date;
    picker_ = new DatePickerDialog(day.value_or(toQDateTime(platform().clock->now()).date()),
                                   QDate(2025, 1, 1), QDate(2027, 12, 31), this);
    picker_->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the chosen day is taken when the dialog is accepted, while it
    // still exists.
    connect(picker_, &QDialog::accepted, this, [this] {
        container_.read(journalEntryFiltersProvider).setDate(picker_->selectedDate());
    });
    // Without this the pointer would keep its old value after the dialog deletes itself, and the
    // check at the top would turn away each later click.
    connect(picker_, &QObject::destroyed, this, [this] { picker_ = nullptr; });
    picker_->open();
}

void AccountMovementsScreen::openDetails(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    (void)container_.read(navigatorProvider).go(QStringLiteral("/dashboard/movements/") +
                                          model_->record(row).id);
}

// The name carries the minute of the export: on 19 April 2026 at 09:30 it is
// account_movements_20260419_0930.
void AccountMovementsScreen::exportCsv() {
    const QString name = QStringLiteral("account_movements_") +
                         formatFixed(platform().clock->now(), QStringLiteral("yyyyMMdd_HHmm"));
    // The three texts are for a finished, a cancelled and a failed export, in that order; the
    // first and last end in a colon, ready for the detail that follows.
    exportReport(container_, this, snackBar_, name, FilteredJournalEntriesController::csvHeaders(),
                 entries_.current().csvBatches(),
                 {QStringLiteral("تم تصدير الحركات إلى: "), QStringLiteral("تم إلغاء تصدير الحركات"),
                  QStringLiteral("تعذر تصدير الحركات: ")});
}

}  // namespace dovrel
