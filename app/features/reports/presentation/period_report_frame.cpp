/*
 * Lays out the page of a period report and keeps its table's columns filling the visible width.
 * The constructor builds the title panel, filters, cards and table from one set of texts, then
 * hands the columns to helpers and hooks the two triggers, a resized section and a resized
 * viewport, that lead to shareFreeWidth. That method resizes sections itself, so a flag keeps it
 * from answering its own signals. The figures arrive later through setFigures, and the export
 * button does no more than emit exportRequested.
 */
#include "features/reports/presentation/period_report_frame.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/report_summary_card.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/text_fitted_columns.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// The least width of a column: a name cut this short still shows its start.
constexpr int kLeastSharedWidth = 80;

}  // namespace

PeriodReportFrame::PeriodReportFrame(const Texts& texts, const ReportFiltersState& filters,
                                     QAbstractItemModel* model, QWidget* parent)
    : QWidget(parent) {
    // Title, filters and cards are taller than a 720 window leaves: the page scrolls and the
    // table keeps a useful height instead of the window being pushed past the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportPageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppStyleSheet::setStyleProperty(scroll, "role", QStringLiteral("thinScroll"));
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildTitle(texts));
    filters_ = new ReportFilterPanel(texts.filters, filters);
    page->addWidget(new AppSurface(filters_, QMargins(20, 16, 20, 16), body));
    page->addWidget(ReportLayout::summaryCards(texts.cards, cards_, body));
    table_ = ReportLayout::reportTable(model, texts.tableName, body);
    table_->setMinimumHeight(300);
    sizeColumns(texts);
    // The one stretch on the page: height left over by the title, filters and cards goes to the
    // table, and when too little is left for its 300 the page scrolls.
    page->addWidget(new AppSurface(table_, QMargins(8, 8, 8, 8), body), 1);
    scroll->setWidget(body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    snackBar_ = new SnackBar(this);
}

// Appends the pills to heroes_ in the order of texts.heroes, the order by which setFigures and
// hero(index) find them again.
QWidget* PeriodReportFrame::buildTitle(const Texts& texts) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(styledLabel(texts.title, AppTypography::headlineSmall(), content));
    auto* line =
        styledLabel(texts.line, AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    // Unwrapped, the line's full length would count towards the page's least width, and the page
    // has its horizontal scroll bar switched off.
    line->setWordWrap(true);
    text->addWidget(line);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    for (const ReportLayout::CardSpec& hero : texts.heroes) {
        auto* pill = new FigurePill(hero.icon, hero.title, hero.colour,
                                    FigurePill::Arrangement::Inline, content);
        pill->setObjectName(QStringLiteral("reportHeroBadge"));
        pills->addWidget(pill);
        heroes_ << pill;
    }
    pills->addStretch(1);
    text->addLayout(pills);
    row->addLayout(text, 1);
    auto* csv = new QPushButton(MaterialIcon::icon(QStringLiteral("download"), AppColors::brandOrange()),
                                QStringLiteral("تصدير CSV"), content);
    csv->setObjectName(QStringLiteral("reportCsvButton"));
    AppStyleSheet::setVariant(csv, ButtonVariant::Outlined);
    connect(csv, &QPushButton::clicked, this, &PeriodReportFrame::exportRequested);
    row->addWidget(csv, 0, Qt::AlignTop);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

void PeriodReportFrame::sizeColumns(const Texts& texts) {
    // Numbers, dates and figures as wide as their texts; names share what is left and are cut
    // short before the table scrolls sideways under its figures.
    QHeaderView* header = table_->horizontalHeader();
    header->setMinimumSectionSize(kLeastSharedWidth);
    // Interactive lets resizeSection set the widths; in the Stretch or ResizeToContents modes the
    // header would decide them itself.
    header->setSectionResizeMode(QHeaderView::Interactive);
    givingWay_ = texts.givingWay;
    QMap<int, int> fitted;
    // Columns are sorted once, here, so the model must already have its columns when the frame is
    // built. With five columns and givingWay {1, 2}, the map gets 0, 3 and 4.
    for (int c = 0; c < header->count(); ++c) {
        if (!givingWay_.contains(c)) fitted.insert(c, kLeastSharedWidth);
    }
    new TextFittedColumns(table_, fitted);
    new PinnedEndColumns(table_, texts.firstPinned);
    GivingWayColumns::set(table_, givingWay_);
    // A section dragged or resized by code changes what is left for the shared columns. Widths set
    // before this connection send nothing here, hence the direct call at the end.
    connect(header, &QHeaderView::sectionResized, this, &PeriodReportFrame::shareFreeWidth);
    // The viewport is watched rather than the frame because it also narrows when the vertical
    // scroll bar appears, with the frame's size unchanged.
    table_->viewport()->installEventFilter(this);
    shareFreeWidth();
}

bool PeriodReportFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) shareFreeWidth();
    return QWidget::eventFilter(watched, event);
}

// The giving-way columns share the width the others leave, each at least its least width.
void PeriodReportFrame::shareFreeWidth() {
    // resizeSection emits sectionResized at once and would call back into this method; the empty
    // check also keeps count from being zero in the division below.
    if (sharing_ || givingWay_.isEmpty()) return;
    sharing_ = true;
    QHeaderView* header = table_->horizontalHeader();
    int taken = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (!givingWay_.contains(c)) taken += header->sectionSize(c);
    }
    const int free = std::max(0, PinnedEndColumns::wholeWidth(table_) - taken);
    const int count = static_cast<int>(givingWay_.size());
    for (int i = 0; i < count; ++i) {
        // The first free % count columns take one pixel more so that no pixel is lost: 250 over
        // three gives 84, 83 and 83. With 200 the shares 67, 67 and 66 are each raised to 80, so
        // the columns then need 240.
        const int share = free / count + (i < free % count ? 1 : 0);
        header->resizeSection(givingWay_.at(i), std::max(kLeastSharedWidth, share));
    }
    sharing_ = false;
}

// Matches values to cards and pills by position. Surplus values are ignored, and a card or pill
// without a value keeps the one it shows.
void PeriodReportFrame::setFigures(const QStringList& cards, const QStringList& heroes) {
    for (int i = 0; i < cards_.size() && i < cards.size(); ++i) cards_[i]->setValue(cards.at(i));
    for (int i = 0; i < heroes_.size() && i < heroes.size(); ++i) heroes_[i]->setValue(heroes.at(i));
}

}  // namespace dovrel
