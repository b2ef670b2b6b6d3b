/*
 * Builds the daily income page from three parts (filter bar, eight figure cards, branch panel
 * beside a table) and keeps them in step with three provider watches. A filter control never
 * redraws the page itself: it copies the current filter state, changes one field and hands the
 * copy to changeFilters, and the watches then call showFilters or showSummary. showSummary fills
 * the period line, figures and branch cards and gives the table's model a new page reader for the
 * same query. The widgets must be built before the watches are set, and the watches before the
 * first fill, because the show functions use both.
 */
#include "features/daily_summary/presentation/daily_summary_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/shown_time.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/select_filter_value.h"
#include "features/daily_summary/presentation/daily_income_table_model.h"
#include "features/daily_summary/presentation/manual_income_dialog.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/badge_column_delegate.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/report_export_flow.h"
#include "shared/widgets/report_summary_card.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/text_fitted_columns.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int kBranchPanelWidth = 330;
// Room for the table's titles and six lines, and for a branch card and more.
constexpr int kBodyMinimumHeight = 380;
// Must agree with the length of kColumnWidths and with the number of columns the model gives,
// since the loops below index header sections up to it.
constexpr int kColumnCount = 7;
// The least widths; the other columns widen with their texts, and the statement column takes the
// rest of a table at least 980 wide.
constexpr int kColumnWidths[kColumnCount] = {110, 80, 80, 110, 345, 90, 80};
// The least widths add up to 895, so even at 980 the statement column gets more than its 345: the
// other six take 550 and leave it 430.
constexpr int kLeastTableWidth = 980;
// Positions in the model's column order. kColumnWidths is indexed by the same numbers, so a column
// that moves has to move in the model, here and in the widths together.
constexpr int kDateColumn = 0;
constexpr int kBranchColumn = 1;
constexpr int kSourceColumn = 2;
constexpr int kReferenceColumn = 3;
constexpr int kStatementColumn = 4;
constexpr int kValueColumn = 5;
constexpr int kKindColumn = 6;

// Widens the statement column to the table's free width; a narrower table scrolls sideways beside
// the figure and its kind, pinned at its end. The date and the reference stay whole; the branch
// and the source give up what they lack.
class DailyIncomeColumns final : public QObject {
public:
    // The table is the parent, so this helper lives as long as the table it sizes.
    DailyIncomeColumns(QTableView* table, const TextFittedColumns* fitted)
        : QObject(table), table_(table), fitted_(fitted) {
        // The viewport is watched rather than the table because it also shrinks when the vertical
        // scroll bar appears, with the table's own size unchanged.
        table->viewport()->installEventFilter(this);
        // A column that changes width for another reason, such as a longer text, changes what is
        // left for the statement column.
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fill(); });
    }

    // Returns false so that the viewport still handles its own resize; the filter only looks on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fill();
        return false;
    }

private:
    // Shares out the width in two steps: first the branch and source columns get what they want,
    // less what is lacking, then the statement column gets what remains. The date, reference,
    // amount and kind columns are read but never resized here.
    void fill() {
        // Each resizeSection below emits sectionResized, which is connected to this function;
        // without the flag it would call itself again halfway through the sharing.
        if (filling_) return;
        filling_ = true;
        QHeaderView* header = table_->horizontalHeader();
        const int whole = header->sectionSize(kDateColumn) + header->sectionSize(kReferenceColumn) +
                          header->sectionSize(kValueColumn) + header->sectionSize(kKindColumn);
        // Starts from the wanted width, not the present one, which an earlier pass may have cut.
        // That lets both columns grow back when the table widens.
        int branch = fitted_->wantedWidth(kBranchColumn);
        int source = fitted_->wantedWidth(kSourceColumn);
        // The width the columns share, the pinned figure and kind beside the scrolling part too.
        const int shown = PinnedEndColumns::wholeWidth(table_);
        // With 560 shown, 390 taken by the whole columns, and 120 and 111 wanted, 231 - 170 = 61
        // is lacking. The branch gives up 31 and the source 30, leaving 89 + 81 = 170.
        const int lacking = branch + source - (shown - whole);
        if (lacking > 0) {
            // The odd pixel comes off the branch, so the two cuts add up to exactly what is
            // lacking. At the floor a column stops giving, and the table scrolls for the rest.
            branch = std::max(kLeastShared, branch - (lacking + 1) / 2);
            source = std::max(kLeastShared, source - lacking / 2);
        }
        header->resizeSection(kBranchColumn, branch);
        header->resizeSection(kSourceColumn, source);
        // Summed after the two resizes above, so that it counts the new branch and source widths.
        int others = 0;
        for (int c = 0; c < kColumnCount; ++c) {
            if (c != kStatementColumn) others += header->sectionSize(c);
        }
        // With the others at 550, a table showing 1300 gives the statement 750, and one showing
        // 700 still gives it 980 - 550 = 430 and scrolls. If the others grow past 635, the column
        // stays at its least width of 345.
        header->resizeSection(
            kStatementColumn,
            std::max(kColumnWidths[kStatementColumn],
                     std::max(kLeastTableWidth, shown) - others));
        filling_ = false;
    }

    // The width below which the branch and source columns are not squeezed.
    static constexpr int kLeastShared = 64;
    QTableView* table_;
    const TextFittedColumns* fitted_;
    bool filling_ = false;
};

// A net of exactly zero counts as no loss and takes the orange.
QColor netColor(double net) { return net >= 0 ? AppColors::brandOrange() : AppColors::errorRed(); }

// One line of a branch card: the label in grey, the value in bold in its colour.
QWidget* miniStatLine(const QString& label, const QString& value, const QColor& color,
                      QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(styledLabel(label, AppTypography::bodyMedium().withColor(AppColors::muted()), line));
    row->addStretch(1);
    auto* shown = styledLabel(value, AppTypography::labelLarge().withColor(color), line);
    // The label's own font is copied and changed, so the size and family given by the style stay
    // as they are.
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    row->addWidget(shown);
    return line;
}

}  // namespace

// The container is kept by reference here and in the model's money formatter, so it has to outlive
// the screen.
DailySummaryScreen::DailySummaryScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("dailySummaryScreen"));
    // Made before buildBody, which hands it to the table. The formatter builds a StoreMoney for
    // each amount instead of holding on to one.
    model_ = new DailyIncomeTableModel(
        [&container](double amount) { return StoreMoney(container).format(amount); }, this);
    // A short window scrolls the page rather than squeezing the lines and branches away.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dailySummaryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppStyleSheet::setStyleProperty(scroll, "role", QStringLiteral("thinScroll"));
    // Has no parent until the scroll area takes it over at the end of the constructor.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dailySummaryContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildCards());
    // The stretch gives spare height to the body; the header and the cards keep their own.
    page->addWidget(buildBody(), 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    snackBar_ = new SnackBar(this);

    // Set after the widgets exist, because the callbacks write straight into them.
    summary_ = ProviderWatch<DailyIncomeSummaryController>(
        container_, dailyIncomeSummaryProvider, this,
        [this](DailyIncomeSummaryController&) { showSummary(); });
    filters_ = ProviderWatch<DailyIncomeFiltersController>(
        container_, dailyIncomeFiltersProvider, this,
        [this](DailyIncomeFiltersController&) { showFilters(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { fillBranches(); });
    // Draws the first state by hand. The branches go in first, since showFilters can select a
    // branch only once the box lists it.
    fillBranches();
    showFilters();
    showSummary();
    // Last: taking the page in sizes, and so styles, its labels; a label styled before its
    // colour was set gets its first colour back when the screen is put into the shell.
    scroll->setWidget(content);
}

// Builds the titles, the two buttons and the filter row. Nothing is selected here: the controls
// get their values from showFilters, and the branch box its items from fillBranches.
QWidget* DailySummaryScreen::buildHeader() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(styledLabel(QStringLiteral("ملخص الوارد اليومي"),
                                  AppTypography::headlineSmall(), content));
    // Empty until showSummary writes the period's label and its two days.
    periodLine_ = styledLabel(QString(), AppTypography::bodyMedium().withColor(AppColors::muted()),
                              content);
    periodLine_->setObjectName(QStringLiteral("dailySummaryPeriod"));
    titles->addWidget(periodLine_);
    top->addLayout(titles, 1);
    manual_ = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::white()),
                              QStringLiteral("إضافة وارد يدوي"), content);
    manual_->setObjectName(QStringLiteral("addManualIncome"));
    AppStyleSheet::setVariant(manual_, ButtonVariant::Elevated);
    connect(manual_, &QPushButton::clicked, this, [this] { addManualIncome(); });
    export_ = new QPushButton(MaterialIcon::icon(QStringLiteral("download"), AppColors::brandOrange()),
                              QStringLiteral("تصدير CSV"), content);
    export_->setObjectName(QStringLiteral("exportDailyIncome"));
    AppStyleSheet::setVariant(export_, ButtonVariant::Outlined);
    connect(export_, &QPushButton::clicked, this, [this] { exportCsv(); });
    top->addWidget(manual_);
    top->addWidget(export_);
    column->addLayout(top);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    period_ = new QComboBox(content);
    period_->setObjectName(QStringLiteral("dailyPeriod"));
    for (DailyIncomePeriod p : allDailyIncomePeriods) {
        // The enum value travels as the item's data, so neither the handler nor showFilters
        // depends on the order of the items.
        period_->addItem(dailyIncomePeriodFilterLabel(p), static_cast<int>(p));
    }
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so
    // showFilters can set the box without coming back here.
    connect(period_, &QComboBox::activated, this, [this](int index) {
        DailyIncomeFiltersState next = filters_.current().state();
        next.period = static_cast<DailyIncomePeriod>(period_->itemData(index).toInt());
        changeFilters(next);
    });
    anchor_ = new DayFilterButton(QStringLiteral("التاريخ المرجعي"), content);
    anchor_->setObjectName(QStringLiteral("dailyAnchor"));
    // The pick goes into the filter state alone; the button's day is set by showFilters from that
    // state, as with the two buttons below.
    connect(anchor_, &DayFilterButton::dayPicked, this, [this](const QDate& day) {
        DailyIncomeFiltersState next = filters_.current().state();
        next.anchorDate = day;
        changeFilters(next);
    });
    // This button and the next serve the custom period and take the place of the reference day;
    // showFilters decides which are visible.
    from_ = new DayFilterButton(QStringLiteral("من تاريخ"), content);
    from_->setObjectName(QStringLiteral("dailyFrom"));
    connect(from_, &DayFilterButton::dayPicked, this, [this](const QDate& day) {
        DailyIncomeFiltersState next = filters_.current().state();
        next.customFrom = day;
        changeFilters(next);
    });
    to_ = new DayFilterButton(QStringLiteral("إلى تاريخ"), content);
    to_->setObjectName(QStringLiteral("dailyTo"));
    connect(to_, &DayFilterButton::dayPicked, this, [this](const QDate& day) {
        DailyIncomeFiltersState next = filters_.current().state();
        next.customTo = day;
        changeFilters(next);
    });
    branch_ = new QComboBox(content);
    branch_->setObjectName(QStringLiteral("dailyBranch"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        DailyIncomeFiltersState next = filters_.current().state();
        const QVariant id = branch_->itemData(index);
        // The item for all branches carries no data, so its QVariant is invalid and becomes an
        // unset branch filter.
        next.branchId = id.isValid() ? std::optional(id.toString()) : std::nullopt;
        changeFilters(next);
    });
    source_ = new QComboBox(content);
    source_->setObjectName(QStringLiteral("dailySource"));
    // Has to stay the first item, without data: showFilters selects index 0 when no source is set,
    // and the handler below reads the missing data as no filter.
    source_->addItem(QStringLiteral("كل المصادر"));
    for (DailyIncomeSourceType s : allDailyIncomeSourceTypes) {
        source_->addItem(dailyIncomeSourceLabel(s), static_cast<int>(s));
    }
    connect(source_, &QComboBox::activated, this, [this](int index) {
        DailyIncomeFiltersState next = filters_.current().state();
        const QVariant value = source_->itemData(index);
        next.sourceType = value.isValid()
                              ? std::optional(static_cast<DailyIncomeSourceType>(value.toInt()))
                              : std::nullopt;
        changeFilters(next);
    });
    filters->addWidget(captioned(QStringLiteral("الفترة"), period_, content), 1);
    // The day buttons are added without captioned(), so they are set on the bottom edge of the
    // row, level with the boxes of the captioned fields.
    filters->addWidget(anchor_, 1, Qt::AlignBottom);
    filters->addWidget(from_, 1, Qt::AlignBottom);
    filters->addWidget(to_, 1, Qt::AlignBottom);
    filters->addWidget(captioned(QStringLiteral("الفرع"), branch_, content), 1);
    filters->addWidget(captioned(QStringLiteral("المصدر"), source_, content), 1);
    column->addLayout(filters);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

// Makes the cards with titles and no values; showSummary fills them by position.
QWidget* DailySummaryScreen::buildCards() {
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    // The order is a contract with showSummary, which writes cards_[0] to cards_[7] by index. A
    // title moved here alone would stand over another figure.
    const QStringList titles = {
        QStringLiteral("إجمالي الوارد"),   QStringLiteral("إجمالي الصرفيات"),
        QStringLiteral("صافي الوارد"),     QStringLiteral("عدد الفواتير"),
        QStringLiteral("إجمالي المبيعات"), QStringLiteral("إجمالي الخصومات"),
        QStringLiteral("إجمالي الكلفة"),   QStringLiteral("إجمالي الأرباح")};
    for (int i = 0; i < titles.size(); ++i) {
        auto* card = new ReportSummaryCard(titles.at(i), QStringLiteral("analytics"), AppColors::ink(),
                                           QString(), content);
        card->setObjectName(QStringLiteral("dailyFigure%1").arg(i));
        // Four cards to a row: card 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        grid->addWidget(card, i / 4, i % 4);
        cards_.append(card);
    }
    return content;
}

// Puts the branch panel, of fixed width, beside the table, which takes the rest of the row. The
// branch list starts empty and is rebuilt by showSummary.
QWidget* DailySummaryScreen::buildBody() {
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto* panel = new QWidget;
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(styledLabel(QStringLiteral("ملخص الفروع"), AppTypography::titleMedium(), panel));
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("dailyBranchScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppStyleSheet::setStyleProperty(scroll, "role", QStringLiteral("thinScroll"));
    branchList_ = new QWidget;
    branchList_->setObjectName(QStringLiteral("dailyBranchList"));
    branchColumn_ = new QVBoxLayout(branchList_);
    branchColumn_->setContentsMargins(0, 0, 4, 0);
    branchColumn_->setSpacing(10);
    scroll->setWidget(branchList_);
    panelColumn->addWidget(scroll, 1);
    auto* panelSurface = new AppSurface(panel, QMargins(14, 14, 14, 14), body);
    // A fixed panel leaves every change of window width to the table, where DailyIncomeColumns
    // shares it out.
    panelSurface->setFixedWidth(kBranchPanelWidth);
    row->addWidget(panelSurface);

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("dailyIncomeTable"));
    table_->setModel(model_);
    // The kind column is drawn by the badge delegate.
    table_->setItemDelegate(new BadgeColumnDelegate(kKindColumn, table_));
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(46);
    table_->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < kColumnCount; ++c) table_->setColumnWidth(c, kColumnWidths[c]);
    // A stretched last section would claim the free width for the kind column, which is meant for
    // the statement column.
    table_->horizontalHeader()->setStretchLastSection(false);
    // The table scrolls sideways itself, so both its scroll bars stay in sight.
    // Dates, branches, sources, document numbers and figures as wide as their longest text.
    QMap<int, int> fitted;
    for (int c = 0; c < kColumnCount; ++c) {
        // The statement column is left out because DailyIncomeColumns sizes it, and the kind
        // column because it keeps its starting width of 80.
        if (c != kStatementColumn && c != kKindColumn) fitted.insert(c, kColumnWidths[c]);
    }
    new DailyIncomeColumns(table_, new TextFittedColumns(table_, fitted));
    // Pins from the amount column on, so the amount and the kind stay in sight while the others
    // scroll.
    new PinnedEndColumns(table_, kValueColumn);
    GivingWayColumns::set(table_, {kBranchColumn, kSourceColumn, kStatementColumn});
    auto* tableSurface = new AppSurface(table_, QMargins(12, 12, 12, 12), body);
    row->addWidget(tableSurface, 1);
    // Keeps the layout from squeezing the body in a short window; the page's scroll area takes
    // over instead.
    body->setMinimumHeight(kBodyMinimumHeight);
    return body;
}

// The one way from a control to the filter provider. The controls follow when the filters watch
// calls showFilters.
void DailySummaryScreen::changeFilters(const DailyIncomeFiltersState& next) {
    // Picking the value already set changes nothing, so the provider is left alone.
    if (next == filters_.current().state()) return;
    container_.read(dailyIncomeFiltersProvider).set(next);
}

// Copies the filter state into the controls and never writes to the provider. Safe to repeat, and
// fillBranches calls it again after refilling its box.
void DailySummaryScreen::showFilters() {
    const DailyIncomeFiltersState& f = filters_.current().state();
    {
        const QSignalBlocker block(period_);
        period_->setCurrentIndex(period_->findData(static_cast<int>(f.period)));
    }
    const bool custom = f.period == DailyIncomePeriod::custom;
    // Either the reference day or the pair of custom days is shown, never both.
    anchor_->setVisible(!custom);
    from_->setVisible(custom);
    to_->setVisible(custom);
    anchor_->setDay(f.anchorDate);
    // With no custom start the reference day is shown in its place; this does not store it in the
    // filter.
    from_->setDay(f.customFrom.value_or(f.anchorDate));
    // With no custom end the button gets the custom start, so a range with one picked day reads as
    // that day. With neither set it gets no day.
    to_->setDay(f.customTo ? f.customTo : f.customFrom);
    selectFilterValue(branch_, f.branchId);
    const QSignalBlocker block(source_);
    // Index 0 is the item for all sources; findData looks up the others by the enum value stored
    // with them.
    source_->setCurrentIndex(f.sourceType ? source_->findData(static_cast<int>(*f.sourceType)) : 0);
}

// Rebuilds the branch box whenever the branches change.
void DailySummaryScreen::fillBranches() {
    {
        // Clearing and refilling moves the current index several times; the blocker keeps those
        // passing states from being signalled.
        const QSignalBlocker block(branch_);
        branch_->clear();
        branch_->addItem(QStringLiteral("كل الفروع"));
        for (const Branch& b : container_.read(branchesProvider).state()) branch_->addItem(b.name, b.id);
    }
    // Clearing lost the selection, so it is set again from the filter state, which the refill has
    // not touched.
    showFilters();
}

// Redraws everything that depends on the summary, then restarts the table from its first page with
// the same query, so figures and lines cover the same period and filters.
void DailySummaryScreen::showSummary() {
    const DailyIncomeView& view = summary_.current().state();
    const DailyIncomeSummary& s = view.summary;
    const StoreMoney money(container_);
    periodLine_->setText(s.periodLabel + QStringLiteral(" • ") + shownDay(view.query.from) +
                         QStringLiteral(" - ") + shownDay(view.query.to));
    // The indexes follow the titles in buildCards. The invoice count is a plain number; the other
    // seven go through the money format.
    cards_[0]->setValue(money.format(s.totalIncome), AppColors::green());
    cards_[1]->setValue(money.format(s.totalExpense), AppColors::errorRed());
    cards_[2]->setValue(money.format(s.netIncome), netColor(s.netIncome));
    cards_[3]->setValue(QString::number(s.invoiceCount), AppColors::blue());
    cards_[4]->setValue(money.format(s.salesTotal), AppColors::brandOrange());
    cards_[5]->setValue(money.format(s.discountTotal), AppColors::errorRed());
    cards_[6]->setValue(money.format(s.estimatedCost), AppColors::muted());
    cards_[7]->setValue(money.format(s.estimatedProfit), AppColors::darkOrange());

    // takeAt hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting its null pointer does nothing. An empty layout returns
    // null and ends the loop.
    while (QLayoutItem* item = branchColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const DailyIncomeBranchSummary& b : s.branches) {
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("dailyBranchCard"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(styledLabel(b.branchName, AppTypography::titleSmall(), card));
        column->addWidget(miniStatLine(QStringLiteral("وارد"), money.format(b.income), AppColors::green(), card));
        column->addWidget(miniStatLine(QStringLiteral("صرف"), money.format(b.expense), AppColors::errorRed(), card));
        column->addWidget(miniStatLine(QStringLiteral("صافي"), money.format(b.net), netColor(b.net), card));
        column->addWidget(miniStatLine(QStringLiteral("فواتير"), QString::number(b.salesCount), AppColors::blue(), card));
        branchColumn_->addWidget(new AppSurface(card, QMargins(12, 10, 12, 10), branchList_));
    }
    // Keeps a few cards together at the top instead of spread over the panel's height. It is
    // removed with the cards on the next pass, so it never piles up.
    branchColumn_->addStretch(1);

    // A copy, because view refers to the watched state while the model keeps the reader below for
    // pages it asks for later.
    const DailyIncomeQuery query = view.query;
    // The reader gets the cursor to continue after and the most lines to read, and asks for that
    // page of the copied query.
    model_->reload([this, query](const std::optional<DailyIncomeCursor>& after, int limit) {
        return dailyIncomePage(container_, query, after, limit);
    });
}

// Exports by query rather than from the table's model, so the file does not depend on how far the
// table has been scrolled.
void DailySummaryScreen::exportCsv() {
    // The name carries the day of the export by the platform's clock, not the period being
    // exported.
    const QString name = QStringLiteral("daily_income_") +
                         formatFixed(platform().clock->now(), QStringLiteral("yyyyMMdd")) +
                         QStringLiteral(".csv");
    exportReport(container_, this, snackBar_, name, dailyIncomeCsvHeaders(),
                 dailyIncomeCsvBatches(container_, summary_.current().state().query,
                                       StoreMoney(container_).decimals()));
}

// Runs as a coroutine: it returns to the event loop while the dialog is open and goes on when the
// dialog ends.
QCoro::Task<> DailySummaryScreen::addManualIncome() {
    // The screen can be destroyed while the dialog is open. After the co_await only this guarded
    // pointer may be used, not the members directly.
    QPointer<DailySummaryScreen> self(this);
    const bool added = co_await ManualIncomeDialog::show(container_, this);
    // A cancelled dialog gives false and leaves no message.
    if (added && self) self->snackBar_->showMessage(QStringLiteral("تمت إضافة الوارد اليدوي بنجاح."));
}

}  // namespace dovrel
