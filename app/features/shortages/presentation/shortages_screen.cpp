/*
 * Builds the shortages screen: a header with filters and actions over two tabs, one with entry
 * cards beside a summary rail and one with a report table. Choices made in the widgets are written
 * to the filter and report controllers, and the provider watches bring changes back through the
 * show and fill methods, which set the widgets from controller state. Clicks on entries lead to
 * dialogs, a menu or status changes, and the outcome is told in the snack bar. Actions that wait
 * for a dialog are coroutines, so they check that the screen still exists before they touch it
 * again.
 */
#include "features/shortages/presentation/shortages_screen.h"

#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/shown_time.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/await_dialog.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/shortages/application/shortage_outputs.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/domain/shortage_csv.h"
#include "features/shortages/presentation/shortage_card_delegate.h"
#include "features/shortages/presentation/shortage_details_dialog.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/shortages/presentation/shortage_list_model.h"
#include "features/shortages/presentation/shortage_report_row_delegate.h"
#include "features/shortages/presentation/shortage_status_style.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/report_export_flow.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

QString dateText(const std::optional<QDate>& date) {
    return date ? shownDay(*date)
                : QStringLiteral("غير محدد");
}

// The icon is coloured here to suit the variant: white on a filled button, brand orange on the
// others.
QPushButton* headerButton(const QString& text, const QString& icon, ButtonVariant variant,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setIcon(MaterialIcon::icon(
        icon, variant == ButtonVariant::Filled ? AppColors::white() : AppColors::brandOrange()));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    AppStyleSheet::setVariant(button, variant);
    return button;
}

QListView* entryList(const QString& name, QWidget* parent) {
    QListView* list = cardListView(name, parent);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    return list;
}

QLabel* emptyText(const QString& text, const QString& name, QWidget* parent) {
    auto* label =
        styledLabel(text, AppTypography::bodyLarge().withColor(AppColors::muted()), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The order of the values is the order of the cards that show them. With 12 entries, 40 pieces, 5
// fresh, 3 preparing, 3 completed and 1 cancelled, the full list is 12, 40, 5, 3, 3, 1; without
// the counts it is 12, 40, 3, 3, which fits the four header cards. Change a card list and this
// method together.
QStringList summaryValues(const ShortageReportSummary& s, bool withCounts) {
    QStringList values = {QString::number(s.totalEntries), QString::number(s.totalQuantity)};
    if (withCounts) values << QString::number(s.freshCount);
    values << QString::number(s.preparingCount) << QString::number(s.completedCount);
    if (withCounts) values << QString::number(s.cancelledCount);
    return values;
}

// A see-through vertical scroll area over `content`, so a panel scrolls rather than holding the
// page taller than a short window.
QScrollArea* verticalScroll(QWidget* content, const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // setWidget() turns on the content's background filling, so both fills are switched off after
    // that call; done earlier, the content would be opaque again.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace

// The order matters here: models first, then widgets, then watches, then the first fill. The tab
// builders hand the models to the lists and delegates, and the watch callbacks write to widgets
// that must already exist.
ShortagesScreen::ShortagesScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("shortagesScreen"));
    // Two separate models, because the list and the report page through different entries and
    // scroll independently.
    listModel_ = new ShortageListModel(this);
    reportModel_ = new ShortageListModel(this);

    // A short window scrolls the page so that the list keeps room for three entries.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("shortagesPageScroll")));
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(12);
    page->addWidget(buildHeader());

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // Same order as summaryValues() without the extra counts; showViews() matches card and value
    // by position alone.
    const QList<std::pair<QString, QColor>> headerCards = {
        {QStringLiteral("إجمالي السجلات"), AppColors::brandOrange()},
        {QStringLiteral("إجمالي الكميات"), AppColors::ink()},
        {QStringLiteral("قيد التجهيز"), AppColors::blue()},
        {QStringLiteral("تم التجهيز"), AppColors::green()}};
    for (const auto& [label, color] : headerCards) {
        auto* card = new MiniSummaryCard(label, QStringLiteral("0"), color, this);
        headerCards_ << card;
        cards->addWidget(card, 1);
    }
    page->addLayout(cards);

    pages_ = new QStackedWidget(this);
    // The pages go in the same order as the tabs added in buildHeader(), since the tab index is
    // used directly as the page index.
    pages_->addWidget(buildListTab());
    pages_->addWidget(buildReportTab());
    page->addWidget(pages_, 1);
    // tabs_ is set by buildHeader(), so the header has to be built before this connection is made.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    snack_ = new SnackBar(this);

    views_ = ProviderWatch<ShortageViewsController>(
        container_, shortageViewsProvider, this, [this](ShortageViewsController&) { showViews(); });
    // filters_ is assigned before branches_ and suppliers_ because fillBranches() and
    // fillSuppliers() both end in showFilters(), which reads it.
    filters_ = ProviderWatch<ShortageFiltersController>(
        container_, shortageFiltersProvider, this,
        [this](ShortageFiltersController&) { showFilters(); });
    report_ = ProviderWatch<ShortageReportController>(
        container_, shortageReportStateProvider, this,
        [this](ShortageReportController&) { showReportState(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { fillBranches(); });
    suppliers_ = ProviderWatch<CustomerListController>(
        container_, supplierCustomersProvider, this,
        [this](CustomerListController&) { fillSuppliers(); });

    // The first fill is done by hand rather than left to the first change. The drop-downs are
    // filled before the filters are shown, as a value can be selected only once its item is there,
    // and the models get their branch names before showViews() loads rows.
    fillBranches();
    fillSuppliers();
    // The search typed earlier is still in the filters when the screen opens again.
    showFilters();
    showReportState();
    showViews();
}

// Builds the title, the action buttons, the tab bar and the filter row. The filter widgets hold no
// state of their own that counts: each edit goes to the filters controller through
// changeFilters(), and showFilters() sets the widgets from there.
QWidget* ShortagesScreen::buildHeader() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        styledLabel(QStringLiteral("النواقص والتجهيز"), AppTypography::headlineMedium(), content));
    auto* subtitle = styledLabel(
        QStringLiteral("إدارة سريعة للنواقص اليومية، التجهيز، والطباعة والتواصل المباشر."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    top->addLayout(titles, 1);
    auto* print = headerButton(QStringLiteral("طباعة التقرير"), QStringLiteral("print"),
                               ButtonVariant::Outlined, content);
    print->setObjectName(QStringLiteral("shortagesPrintReport"));
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    auto* csv = headerButton(QStringLiteral("تصدير CSV"), QStringLiteral("download"),
                             ButtonVariant::Outlined, content);
    csv->setObjectName(QStringLiteral("shortagesExportCsv"));
    connect(csv, &QPushButton::clicked, this, [this] { exportCsv(); });
    add_ = headerButton(QStringLiteral("إضافة نقص"), QStringLiteral("add"), ButtonVariant::Filled,
                        content);
    add_->setObjectName(QStringLiteral("shortagesAdd"));
    // The task returned by addEntry() is dropped on purpose: a QCoro task starts at once and runs
    // on without its handle.
    connect(add_, &QPushButton::clicked, this, [this] { addEntry(); });
    top->addWidget(print, 0, Qt::AlignTop);
    top->addWidget(csv, 0, Qt::AlignTop);
    top->addWidget(add_, 0, Qt::AlignTop);
    column->addLayout(top);

    tabs_ = new QTabBar(content);
    tabs_->setObjectName(QStringLiteral("shortagesTabs"));
    tabs_->addTab(QStringLiteral("قائمة النواقص"));
    tabs_->addTab(QStringLiteral("التقارير"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    column->addWidget(tabs_);

    search_ = dovrel::searchField(QStringLiteral("shortagesSearch"));
    search_->setPlaceholderText(QStringLiteral("بحث برقم السجل أو اسم المادة أو المورد"));
    // textChanged also fires for text set by code, which is why showFilters() blocks the field's
    // signals when it writes to it.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        changeFilters([&](ShortageFiltersState& f) { f.search = text; });
    });
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("shortagesBranchFilter"));
    // activated comes only from a choice by the user, so selecting an item in code does not write
    // the filter back. The first item, all branches, carries no data, and its invalid QVariant
    // becomes an empty filter.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = branch_->itemData(index);
        changeFilters([&](ShortageFiltersState& f) {
            f.branchId = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        });
    });
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("shortagesStatusFilter"));
    status_->addItem(QStringLiteral("كل الحالات"));
    // Statuses are stored as int item data. showFilters() must look them up in the same form, and
    // the handler below casts them back.
    for (ShortageStatus status : allShortageStatuses) {
        status_->addItem(shortageStatusLabel(status), static_cast<int>(status));
    }
    connect(status_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = status_->itemData(index);
        changeFilters([&](ShortageFiltersState& f) {
            f.status = value.isValid()
                           ? std::optional<ShortageStatus>(static_cast<ShortageStatus>(value.toInt()))
                           : std::nullopt;
        });
    });
    supplier_ = new QComboBox;
    supplier_->setObjectName(QStringLiteral("shortagesSupplierFilter"));
    connect(supplier_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = supplier_->itemData(index);
        changeFilters([&](ShortageFiltersState& f) {
            f.supplierId =
                value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        });
    });
    reset_ = new QPushButton(QStringLiteral("إعادة ضبط"), content);
    reset_->setObjectName(QStringLiteral("shortagesReset"));
    reset_->setMinimumHeight(40);
    reset_->setCursor(Qt::PointingHandCursor);
    AppStyleSheet::setVariant(reset_, ButtonVariant::Text);
    // Clearing the field empties the search filter through textChanged; replace() then puts the
    // whole filter state back to its defaults in one step.
    connect(reset_, &QPushButton::clicked, this, [this] {
        // The report's period and dates stay.
        search_->clear();
        filters_.current().replace({});
    });

    auto* filters = new QHBoxLayout;
    filters->setSpacing(10);
    filters->addWidget(search_, 3);
    filters->addWidget(captioned(QStringLiteral("الفرع"), branch_, content), 2);
    filters->addWidget(captioned(QStringLiteral("الحالة"), status_, content), 2);
    filters->addWidget(captioned(QStringLiteral("الشركة / المورد"), supplier_, content), 2);
    filters->addWidget(reset_, 0, Qt::AlignBottom);
    search_->setMinimumHeight(40);
    // The hint stays whole beside the search icon; the drop-downs give up their room first.
    search_->ensurePolished();
    // The style sheet can change the field's font, so the field is polished before the hint is
    // measured; otherwise the minimum width could be worked out from the wrong font.
    search_->setMinimumWidth(search_->fontMetrics().horizontalAdvance(search_->placeholderText()) +
                             84);
    filters->setAlignment(search_, Qt::AlignBottom);
    column->addLayout(filters);
    return new AppSurface(content, QMargins(18, 16, 18, 16), this);
}

// Builds the first tab: a rail of six summary cards at a fixed width, and beside it the card list,
// which shares a stack with its empty text. showViews() chooses which of the two is seen.
QWidget* ShortagesScreen::buildListTab() {
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* rail = new QWidget;
    auto* railColumn = new QVBoxLayout(rail);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(8);
    railColumn->addWidget(
        styledLabel(QStringLiteral("لوحة التجهيز"), AppTypography::titleMedium(), rail));
    auto* railSubtitle =
        styledLabel(QStringLiteral("متابعة النواقص حسب الحالة والكمية."),
                    AppTypography::bodySmall().withColor(AppColors::muted()), rail);
    railSubtitle->setWordWrap(true);
    railColumn->addWidget(railSubtitle);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Same order as summaryValues() with all counts.
    const QList<std::pair<QString, QColor>> railCards = {
        {QStringLiteral("كل السجلات"), AppColors::brandOrange()},
        {QStringLiteral("إجمالي الكميات"), AppColors::ink()},
        {QStringLiteral("جديد"), shortageStatusColor(ShortageStatus::fresh)},
        {QStringLiteral("قيد التجهيز"), AppColors::blue()},
        {QStringLiteral("تم التجهيز"), AppColors::green()},
        {QStringLiteral("ملغي"), AppColors::errorRed()}};
    // Fills the grid two to a row: card 3, preparing, goes to row 3 / 2 = 1 and column 3 % 2 = 1.
    for (qsizetype i = 0; i < railCards.size(); ++i) {
        auto* card = new MiniSummaryCard(railCards[i].first, QStringLiteral("0"),
                                         railCards[i].second, rail);
        railCards_ << card;
        grid->addWidget(card, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    railColumn->addLayout(grid);
    railColumn->addStretch(1);
    // Scrolls rather than holding the page taller than a short window.
    auto* railScroll = verticalScroll(rail, QStringLiteral("shortagesRail"));
    auto* railSurface = new AppSurface(railScroll, QMargins(14, 14, 14, 14), tab);
    railSurface->setFixedWidth(270);
    row->addWidget(railSurface);

    listPages_ = new QStackedWidget;
    list_ = entryList(QStringLiteral("shortagesList"), listPages_);
    list_->setModel(listModel_);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted along with the list.
    list_->setItemDelegate(new ShortageCardDelegate(listModel_, list_));
    // A card grows when its pills wrap, which depends on the list's width.
    list_->setUniformItemSizes(false);
    // Adjust lays the cards out again whenever the list is resized, so that their heights follow
    // the new width.
    list_->setResizeMode(QListView::Adjust);
    keepRowsInSight(list_);
    // Mouse events of an item view arrive at its viewport, not at the view. The filter is used
    // instead of clicked() because a card has several parts, and clicked() tells the row but not
    // the point.
    list_->viewport()->installEventFilter(this);
    listEmpty_ = emptyText(QStringLiteral("لا توجد سجلات نواقص مطابقة."),
                           QStringLiteral("shortagesListEmpty"), listPages_);
    listPages_->addWidget(list_);
    listPages_->addWidget(listEmpty_);
    row->addWidget(new AppSurface(listPages_, QMargins(10, 8, 10, 8), tab), 1);
    return tab;
}

// Builds the second tab: period and date choice, output buttons, six summary cards and the report
// rows, all inside one scroll area. Here a row has a single action, so the list's own clicked
// signal is enough.
QWidget* ShortagesScreen::buildReportTab() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    period_ = new QComboBox;
    period_->setObjectName(QStringLiteral("shortagesPeriod"));
    for (ShortageReportPeriod period : allShortageReportPeriods) {
        period_->addItem(shortageReportPeriodLabel(period), static_cast<int>(period));
    }
    // Works on a copy of the whole state, so custom dates picked earlier survive a change of
    // period and are there when the custom period is chosen again.
    connect(period_, &QComboBox::activated, this, [this](int index) {
        ShortageReportState next = report_.current().state();
        next.period = static_cast<ShortageReportPeriod>(period_->itemData(index).toInt());
        report_.current().replace(next);
    });
    from_ = new QPushButton;
    from_->setObjectName(QStringLiteral("shortagesFrom"));
    connect(from_, &QPushButton::clicked, this, [this] { pickDate(true); });
    to_ = new QPushButton;
    to_->setObjectName(QStringLiteral("shortagesTo"));
    connect(to_, &QPushButton::clicked, this, [this] { pickDate(false); });
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(captioned(QStringLiteral("الفترة"), period_, content));
    top->addWidget(captioned(QStringLiteral("من تاريخ"), from_, content));
    top->addWidget(captioned(QStringLiteral("إلى تاريخ"), to_, content));
    top->addStretch(1);
    const QList<std::tuple<QString, QString, QString>> buttons = {
        {QStringLiteral("طباعة"), QStringLiteral("print"), QStringLiteral("shortagesReportPrint")},
        {QStringLiteral("CSV"), QStringLiteral("download"), QStringLiteral("shortagesReportCsv")},
        {QStringLiteral("واتساب"), QStringLiteral("chat"), QStringLiteral("shortagesReportShare")}};
    for (const auto& [text, icon, name] : buttons) {
        auto* button = headerButton(text, icon, ButtonVariant::Outlined, content);
        button->setObjectName(name);
        top->addWidget(button, 0, Qt::AlignBottom);
        // The name is copied into the lambda, since the list it comes from is gone when this
        // method returns. It also decides the action, so renaming a button in the list above
        // without changing the tests here would send it to shareReport().
        connect(button, &QPushButton::clicked, this, [this, n = name] {
            if (n == QStringLiteral("shortagesReportPrint")) {
                printReport();
            } else if (n == QStringLiteral("shortagesReportCsv")) {
                exportCsv();
            } else {
                shareReport();
            }
        });
    }
    column->addLayout(top);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(8);
    // Same order as summaryValues() with all counts, as in the rail.
    const QList<std::pair<QString, QColor>> reportCards = {
        {QStringLiteral("عدد السجلات"), AppColors::brandOrange()},
        {QStringLiteral("إجمالي الكميات"), AppColors::ink()},
        {QStringLiteral("الجديد"), shortageStatusColor(ShortageStatus::fresh)},
        {QStringLiteral("قيد التجهيز"), AppColors::blue()},
        {QStringLiteral("تم التجهيز"), AppColors::green()},
        {QStringLiteral("ملغي"), AppColors::errorRed()}};
    for (const auto& [label, color] : reportCards) {
        auto* card = new MiniSummaryCard(label, QStringLiteral("0"), color, content);
        reportCards_ << card;
        cards->addWidget(card, 1);
    }
    column->addLayout(cards);

    reportPages_ = new QStackedWidget;
    reportList_ = entryList(QStringLiteral("shortagesReportList"), reportPages_);
    reportList_->setModel(reportModel_);
    reportList_->setItemDelegate(new ShortageReportRowDelegate(reportModel_, reportList_));
    // showDetails() takes its entry by value, so the reference from the model is copied before the
    // dialog opens and a later reload cannot pull it away.
    connect(reportList_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) showDetails(reportModel_->entry(index.row()));
    });
    reportEmpty_ = emptyText(QStringLiteral("لا توجد بيانات تقرير ضمن الفلاتر الحالية."),
                             QStringLiteral("shortagesReportEmpty"), reportPages_);
    reportPages_->addWidget(reportList_);
    reportPages_->addWidget(reportEmpty_);
    column->addWidget(reportPages_, 1);
    // Scrolls rather than holding the page taller than a short window, as the rail does.
    auto* scroll = verticalScroll(content, QStringLiteral("shortagesReportScroll"));
    return new AppSurface(scroll, QMargins(16, 14, 16, 14), this);
}

// Brings all numbers and both lists up to date with the views controller. The header cards and the
// report cards share the report's summary, so they follow the report; only the rail shows the
// summary of the list.
void ShortagesScreen::showViews() {
    const ShortageViewsController& views = views_.current();
    const ShortageReportSummary report = views.reportSummary();
    const ShortageReportSummary listed = views.listSummary();
    const QStringList header = summaryValues(report, false);
    // Runs over the cards but indexes the values, so there must be at least as many values as
    // cards.
    for (qsizetype i = 0; i < headerCards_.size(); ++i) {
        headerCards_[i]->valueLabel()->setText(header[i]);
    }
    const QStringList rail = summaryValues(listed, true);
    for (qsizetype i = 0; i < railCards_.size(); ++i) railCards_[i]->valueLabel()->setText(rail[i]);
    const QStringList reported = summaryValues(report, true);
    for (qsizetype i = 0; i < reportCards_.size(); ++i) {
        reportCards_[i]->valueLabel()->setText(reported[i]);
    }
    // The loader asks views_ for the controller at each call instead of keeping a reference to it,
    // because the model may call it again for further pages long after this method has returned.
    listModel_->reload([this](std::optional<std::int64_t> below, int limit) {
        return views_.current().listPage(below, limit);
    });
    reportModel_->reload([this](std::optional<std::int64_t> below, int limit) {
        return views_.current().reportPage(below, limit);
    });
    // The row count is read after the reload, so it tells whether the new result is empty. The
    // cast gives both branches of the conditional one common pointer type.
    listPages_->setCurrentWidget(listModel_->rowCount() == 0 ? static_cast<QWidget*>(listEmpty_)
                                                             : list_);
    reportPages_->setCurrentWidget(
        reportModel_->rowCount() == 0 ? static_cast<QWidget*>(reportEmpty_) : reportList_);
}

// Returns the texts as they stand on the cards, in card order. A group other than "header" or
// "rail" gives the report cards.
QStringList ShortagesScreen::cardValues(const QString& group) const {
    const QList<MiniSummaryCard*>& cards = group == QStringLiteral("header") ? headerCards_
                                           : group == QStringLiteral("rail") ? railCards_
                                                                             : reportCards_;
    QStringList values;
    for (const MiniSummaryCard* card : cards) values << card->valueLabel()->text();
    return values;
}

// Sets the filter widgets from the controller's state without writing anything back. It runs after
// a filter change and after the branch or supplier items were rebuilt.
void ShortagesScreen::showFilters() {
    const ShortageFiltersState& f = filters_.current().state();
    // Text that already matches is left alone: setText() would move the cursor to the end while
    // the user types in the middle of a word.
    if (search_->text() != f.search) {
        const QSignalBlocker block(search_);
        search_->setText(f.search);
    }
    selectFilterValue(branch_, f.branchId);
    // The status goes in as an int, the form in which buildHeader() stored it. No status becomes
    // an invalid QVariant, like the data of the item for all statuses.
    selectFilterValue(status_, f.status ? QVariant(static_cast<int>(*f.status)) : QVariant());
    selectFilterValue(supplier_, f.supplierId);
}

// Sets the period and the date buttons from the report state. The dates are written even when they
// are hidden, so they are right as soon as the custom period is chosen.
void ShortagesScreen::showReportState() {
    const ShortageReportState& r = report_.current().state();
    {
        const QSignalBlocker block(period_);
        period_->setCurrentIndex(period_->findData(static_cast<int>(r.period)));
    }
    from_->setText(dateText(r.customFrom));
    to_->setText(dateText(r.customTo));
    const bool custom = r.period == ShortageReportPeriod::custom;
    // The parent is the captioned box from buildReportTab(); hiding it takes the caption away
    // together with the button.
    from_->parentWidget()->setVisible(custom);
    to_->parentWidget()->setVisible(custom);
}

// Rebuilds the branch drop-down and the id-to-name table that both models use for their labels.
// With no branches, only the item for all of them remains.
void ShortagesScreen::fillBranches() {
    QHash<QString, QString> names;
    {
        const QSignalBlocker block(branch_);
        branch_->clear();
        branch_->addItem(QStringLiteral("كل الفروع"));
        for (const Branch& b : branches_.current().state()) {
            branch_->addItem(b.name, b.id);
            // If an id comes twice, the first name is kept for the labels, though the drop-down
            // lists both.
            if (!names.contains(b.id)) names.insert(b.id, b.name);
        }
    }
    listModel_->setBranchNames(names);
    reportModel_->setBranchNames(names);
    // Clearing the drop-down lost its selection, so the chosen branch is selected again from the
    // filters.
    showFilters();
}

// Works like fillBranches(), but the models need no names from here, because an entry carries its
// supplier's name itself.
void ShortagesScreen::fillSuppliers() {
    {
        const QSignalBlocker block(supplier_);
        supplier_->clear();
        supplier_->addItem(QStringLiteral("كل الموردين"));
        for (const Customer& s : suppliers_.current().state()) supplier_->addItem(s.name, s.id);
    }
    showFilters();
}

// Changes a copy of the current filters and replaces the state with it, so a handler names only
// the field it changes: choosing a status keeps the search, the branch and the supplier as they
// are.
void ShortagesScreen::changeFilters(const std::function<void(ShortageFiltersState&)>& change) {
    ShortageFiltersState next = filters_.current().state();
    change(next);
    filters_.current().replace(next);
}

// Picks the start date of the custom period when `from` is true, otherwise its end date. Closing
// the dialog without accepting changes nothing.
QCoro::Task<> ShortagesScreen::pickDate(bool from) {
    QPointer<ShortagesScreen> self(this);
    const ShortageReportState state = report_.current().state();
    const std::optional<QDate> current = from ? state.customFrom : state.customTo;
    // Opens on the date chosen before, or on today by the platform clock if there is none. The
    // dialog is given 1 January 2024 and 1 January 2035 as its limits.
    auto* dialog = new DatePickerDialog(
        current.value_or(toQDateTime(platform().clock->now()).date()), QDate(2024, 1, 1),
        QDate(2035, 1, 1), this);
    dialog->setObjectName(QStringLiteral("shortagesDatePicker"));
    QPointer<DatePickerDialog> watched(dialog);
    const int result = co_await awaitDialog(dialog);
    // The screen can be destroyed while the dialog is open, and its child dialog with it, so both
    // pointers are tested before either is used. From here on members are reached through self.
    if (!self || !watched) co_return;
    const QDate picked = watched->selectedDate();
    watched->deleteLater();
    if (result != QDialog::Accepted) co_return;
    // The state is read again instead of reusing the copy from before the wait; otherwise a period
    // or other date changed in the meantime would be overwritten.
    ShortageReportState next = self->report_.current().state();
    (from ? next.customFrom : next.customTo) = picked;
    self->report_.current().replace(next);
}

// Turns a left-button release over a card into a click on one of its parts. A handled release ends
// here; other buttons, other events and releases on empty space go on as usual.
bool ShortagesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = list_->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                clickCardPart(index.row(), mouse->position().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Finds which part of the card lies under the point and does what that part stands for; a click
// elsewhere on the card opens the details.
void ShortagesScreen::clickCardPart(int row, const QPoint& point) {
    if (row < 0 || row >= listModel_->rowCount()) return;
    // A copy, not a reference: changing the status can reload the model, and the row this entry
    // came from may then be gone.
    const ShortageEntry entry = listModel_->entry(row);
    // The card is its row less 4 pixels above and below, so a row from 100 with height 120 gives a
    // card from 104 with height 112. openActionsMenu() trims the same way and must be kept in
    // step, or the menu would open away from its button.
    const QRect card = list_->visualRect(listModel_->index(row)).adjusted(0, 4, 0, -4);
    switch (ShortageCardDelegate::partAt(card, list_->layoutDirection(), point)) {
        case ShortageCardDelegate::Part::done:
            // An entry that is already completed is left as it is, so a second click neither saves
            // nor shows a message. The prepare part below does the same.
            if (entry.status != ShortageStatus::completed) {
                setStatus(entry, ShortageStatus::completed);
            }
            break;
        case ShortageCardDelegate::Part::prepare:
            if (entry.status != ShortageStatus::preparing) {
                setStatus(entry, ShortageStatus::preparing);
            }
            break;
        case ShortageCardDelegate::Part::menu: openActionsMenu(row); break;
        case ShortageCardDelegate::Part::card: showDetails(entry); break;
    }
}

// Opens the menu of one card under its menu button and returns it, or null when the row is not
// loaded. The menu deletes itself on closing, so the pointer is good only while it is open.
QMenu* ShortagesScreen::openActionsMenu(int row) {
    if (row < 0 || row >= listModel_->rowCount()) return nullptr;
    const ShortageEntry entry = listModel_->entry(row);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("shortageActionsMenu"));
    menu->setToolTip(QStringLiteral("الإجراءات"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action holds its own copy of the entry. popup() below returns at once, and the list may
    // reload while the menu is open, so a row number could by then mean another entry.
    menu->addAction(QStringLiteral("عرض"), this, [this, entry] { showDetails(entry); });
    menu->addAction(QStringLiteral("تعديل"), this, [this, entry] { editEntry(entry); });
    menu->addAction(QStringLiteral("طباعة"), this, [this, entry] { printEntry(entry); });
    menu->addAction(QStringLiteral("واتساب"), this, [this, entry] { shareEntry(entry); });
    menu->addSeparator();
    // The menu offers only these two statuses, since completed and preparing have their own parts
    // on the card.
    menu->addAction(QStringLiteral("جديد"), this,
                    [this, entry] { setStatus(entry, ShortageStatus::fresh); });
    menu->addAction(QStringLiteral("ملغي"), this,
                    [this, entry] { setStatus(entry, ShortageStatus::cancelled); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("حذف"), this, [this, entry] { deleteEntry(entry); });
    const QRect card = list_->visualRect(listModel_->index(row)).adjusted(0, 4, 0, -4);
    const QRect button =
        ShortageCardDelegate::partRect(card, list_->layoutDirection(), ShortageCardDelegate::Part::menu);
    // The button's rectangle is in viewport coordinates, so the viewport does the mapping to the
    // screen, not the list.
    menu->popup(list_->viewport()->mapToGlobal(button.bottomLeft()));
    return menu;
}

// Asks for a new entry and saves it. The first empty argument means that there is no entry to
// start from; editEntry() passes one in that place.
QCoro::Task<> ShortagesScreen::addEntry() {
    QPointer<ShortagesScreen> self(this);
    ProviderContainer& container = container_;
    const std::optional<ShortageEntry> entry =
        co_await ShortageEntryDialog::show(container, std::nullopt, std::nullopt, this);
    // An empty result means there is nothing to save. The screen is tested as well, because it may
    // have closed during the wait.
    if (!entry || !self) co_return;
    if (container.read(shortagesProvider).addEntry(*entry)) {
        self->notify(QStringLiteral("تمت إضافة سجل النقص بنجاح."));
    } else {
        self->notify(QStringLiteral("تعذر حفظ سجل النقص. حاول مرة أخرى."));
    }
}

// The entry is taken by value so that it is stored with the coroutine; a reference could point to
// a vanished row once the dialog has been waited for.
QCoro::Task<> ShortagesScreen::editEntry(ShortageEntry entry) {
    QPointer<ShortagesScreen> self(this);
    ProviderContainer& container = container_;
    const std::optional<ShortageEntry> edited =
        co_await ShortageEntryDialog::show(container, entry, std::nullopt, this);
    if (!edited || !self) co_return;
    if (container.read(shortagesProvider).updateEntry(*edited)) {
        self->notify(QStringLiteral("تم تحديث السجل بنجاح."));
    } else {
        self->notify(QStringLiteral("تعذر حفظ سجل النقص. حاول مرة أخرى."));
    }
}

// Deletes an entry after a question to the user. The right to delete is checked first, so that
// nobody is asked to confirm something that will then be refused.
QCoro::Task<> ShortagesScreen::deleteEntry(ShortageEntry entry) {
    QPointer<ShortagesScreen> self(this);
    ProviderContainer& container = container_;
    if (!container.read(shortagesProvider).canDelete()) {
        notify(QStringLiteral("لا تملك صلاحية حذف السجلات."));
        co_return;
    }
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("shortageDeleteDialog"));
    dialog->setWindowTitle(QStringLiteral("حذف سجل النقص"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->addWidget(styledLabel(QStringLiteral("حذف سجل النقص"), AppTypography::titleLarge(),
                                  dialog));
    column->addWidget(styledLabel(QStringLiteral("هل تريد حذف السجل ") + entry.entryNumber +
                                      QStringLiteral("؟"),
                                  AppTypography::bodyLarge(), dialog));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء"), dialog);
    cancel->setObjectName(QStringLiteral("shortageDeleteCancel"));
    auto* confirm = new QPushButton(QStringLiteral("حذف"), dialog);
    confirm->setObjectName(QStringLiteral("shortageDeleteConfirm"));
    AppStyleSheet::setVariant(confirm, ButtonVariant::Filled);
    // Both buttons only close the dialog with a result; the deletion itself waits until the
    // coroutine resumes.
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(confirm);
    column->addLayout(row);
    QPointer<QDialog> watched(dialog);
    const int result = co_await awaitDialog(dialog);
    // The dialog is released whatever the answer, before the early return, or a cancelled one
    // would stay as a child of the screen.
    if (watched) watched->deleteLater();
    if (!self || result != QDialog::Accepted) co_return;
    // The controller can still refuse here although canDelete() was true earlier, so a refusal
    // gets its own message, apart from a failed save.
    switch (container.read(shortagesProvider).deleteEntry(entry.id)) {
        case ShortagesController::DeleteOutcome::deleted:
            self->notify(QStringLiteral("تم حذف السجل بنجاح."));
            break;
        case ShortagesController::DeleteOutcome::refused:
            self->notify(QStringLiteral("لا تملك صلاحية حذف السجلات."));
            break;
        case ShortagesController::DeleteOutcome::failed:
            self->notify(QStringLiteral("تعذر حذف السجل. حاول مرة أخرى."));
            break;
    }
}

// Shows the details of an entry and then carries out what was chosen there. The dialog only
// records the choice, so a further dialog, for editing or deleting, opens after this one has
// closed.
QCoro::Task<> ShortagesScreen::showDetails(ShortageEntry entry) {
    QPointer<ShortagesScreen> self(this);
    auto* dialog = new ShortageDetailsDialog(entry, ShortageOutputs(container_).branchName(entry.branchId), this);
    QPointer<ShortageDetailsDialog> watched(dialog);
    co_await awaitDialog(dialog);
    if (!self || !watched) co_return;
    // The choice is read out before the dialog is handed to deleteLater().
    const ShortageDetailsDialog::Action action = watched->action();
    const std::optional<ShortageStatus> status = watched->chosenStatus();
    watched->deleteLater();
    switch (action) {
        case ShortageDetailsDialog::Action::none: break;
        // deleteEntry() and editEntry() run on as coroutines of their own with a copy of the
        // entry, so this one may finish before them.
        case ShortageDetailsDialog::Action::remove: self->deleteEntry(entry); break;
        case ShortageDetailsDialog::Action::share: self->shareEntry(entry); break;
        case ShortageDetailsDialog::Action::print: self->printEntry(entry); break;
        case ShortageDetailsDialog::Action::edit: self->editEntry(entry); break;
        case ShortageDetailsDialog::Action::status:
            // The status is optional in the dialog, so it is tested before it is used.
            if (status) self->setStatus(entry, *status);
            break;
    }
}

// Saves the new status and tells the result, naming the status on success. It never waits, so a
// reference to the caller's entry is enough. The lists are not touched here; they are refilled
// through showViews().
void ShortagesScreen::setStatus(const ShortageEntry& entry, ShortageStatus status) {
    if (container_.read(shortagesProvider).updateStatus(entry.id, status)) {
        notify(QStringLiteral("تم تحديث الحالة إلى ") + shortageStatusLabel(status) +
               QStringLiteral("."));
    } else {
        notify(QStringLiteral("تعذر حفظ سجل النقص. حاول مرة أخرى."));
    }
}

void ShortagesScreen::printReport() { tell(ShortageOutputs(container_).printReport()); }
// Unlike printing and sharing, the export gets the snack bar itself instead of returning a result
// for tell(). The rows are passed as batches, and the file name is made from the platform clock's
// time.
void ShortagesScreen::exportCsv() {
    exportReport(container_, this, snack_, shortageCsvFileName(platform().clock->now()),
                 shortageCsvHeader(), ShortageOutputs(container_).csvBatches());
}
void ShortagesScreen::shareReport() { tell(ShortageOutputs(container_).shareReport()); }
void ShortagesScreen::printEntry(const ShortageEntry& entry) {
    tell(ShortageOutputs(container_).printEntry(entry));
}
void ShortagesScreen::shareEntry(const ShortageEntry& entry) {
    tell(ShortageOutputs(container_).shareEntry(entry));
}

// An empty notice means there is nothing to say, so no blank message is shown.
void ShortagesScreen::tell(const ShortageOutputResult& result) {
    if (!result.notice.isEmpty()) notify(result.notice);
}

// Saves, deletions, status changes and output notices all end here, so they share one snack bar
// and one display time.
void ShortagesScreen::notify(const QString& text) { snack_->showMessage(text, 4000); }

}  // namespace dovrel
