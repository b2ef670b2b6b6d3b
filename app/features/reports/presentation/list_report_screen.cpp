/*
 * Builds the frame of a list report: a header with actions, a search field and branch box, summary
 * cards, and a stack that shows either the list or an empty text. The constructor just keeps what
 * it is given; the subclass calls build once its model and extra widgets exist, and before it sets
 * cards or shows rows. Filter edits pass through editFilters, which stores the new state and calls
 * the subclass's showReport to fill the cards and the model.
 */
#include "features/reports/presentation/list_report_screen.h"

#include "core/state/provider_container.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "features/reports/presentation/report_layout.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_section_header.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/mini_toolbar.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dovrel {

ListReportScreen::ListReportScreen(ProviderContainer& container,
                                   const Provider<ReportFiltersController>& filters, QWidget* parent)
    : QWidget(parent), container_(container), filters_(filters) {}

// The branch box is left empty here and filled by the subclass, which also supplies the export
// behind the CSV button.
void ListReportScreen::build(const Layout& layout, QAbstractItemModel* model,
                             const QList<QWidget*>& headerActions, const QList<QWidget*>& filters) {
    model_ = model;
    // A short window scrolls the page rather than hiding the report's rows.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("reportPageScroll")));
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(styledLabel(layout.title, AppTypography::titleLarge(), content));
    row->addStretch(1);
    // Printing is not offered yet; the button stays as the other report screens have it.
    row->addWidget(new MiniIconButton(QStringLiteral("print"), [] {}, QStringLiteral("طباعة"), content));
    for (QWidget* action : headerActions) row->addWidget(action);
    auto* csv = new MiniIconButton(QStringLiteral("download"), [this] { exportCsv(); },
                                   QStringLiteral("تصدير CSV"), content);
    csv->setObjectName(layout.csvButtonName);
    row->addWidget(csv);
    page->addWidget(new MiniSectionHeader(content, this));

    search_ = searchField(layout.searchName);
    search_->setPlaceholderText(layout.searchPlaceholder);
    // The stored query is put back before the search handler is attached, so restoring it is not
    // taken for an edit.
    search_->setText(this->filters().query);
    ReportLayout::onSearchPause(search_, searchDelayMs, [this](const QString& text) {
        editFilters([&text](ReportFiltersState& f) { f.query = text; });
    });
    branch_ = new QComboBox;
    branch_->setObjectName(layout.branchName);
    // Answers the user's choice alone; filling the box from code does not emit activated.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const std::optional<QString> id = ReportLayout::chosenId(branch_, index);
        editFilters([&id](ReportFiltersState& f) { f.branchId = id; });
    });
    search_->setMinimumWidth(layout.searchWidth);
    branch_->setMinimumWidth(layout.branchWidth);
    // Search and branch come first, followed by the subclass's own filters in the order given.
    page->addWidget(new MiniToolbar(QList<QWidget*>{search_, branch_} + filters, this));

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    for (const Card& spec : layout.cards) {
        auto* c = new MiniSummaryCard(spec.title, QStringLiteral("0"), spec.colour, this);
        c->setObjectName(QString::fromLatin1(spec.objectName));
        cards->addWidget(c);
        // Kept in layout order, because card and setCard find a card by its position.
        cards_.append(c);
    }
    page->addLayout(cards);

    pages_ = new QStackedWidget(this);
    delegate_ = new RecordRowDelegate(2);
    list_ = recordListView(layout.listName, model, delegate_, 4, pages_);
    keepRowsInSight(list_);
    empty_ = emptyStateLabel(layout.emptyText, layout.emptyName, pages_);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    // The stretch of 1 gives the list the height that the rows above it leave over.
    page->addWidget(new AppSurface(pages_, QMargins(12, 12, 12, 12), this), 1);
    // Created last, so it stacks above the sibling widgets made before it.
    snackBar_ = new SnackBar(this);
}

// An index out of range gives null here, whereas setCard needs a valid one.
MiniSummaryCard* ListReportScreen::card(int index) const { return cards_.value(index); }

const ReportFiltersState& ListReportScreen::filters() const {
    return container_.read(filters_).state();
}

void ListReportScreen::editFilters(const std::function<void(ReportFiltersState&)>& edit) {
    ReportFiltersController& controller = container_.read(filters_);
    // The edit works on a copy, so the controller receives one finished state rather than a
    // half-changed one.
    ReportFiltersState next = controller.state();
    edit(next);
    controller.set(next);
    // Redraws at once and after set, since showReport reads the filters back from the controller.
    showReport();
}

void ListReportScreen::setCard(int index, const QString& value) {
    cards_[index]->valueLabel()->setText(value);
}

void ListReportScreen::showRowsOrEmpty() {
    // Asks the model for its present count, so call this after the rows have changed. The cast
    // gives both branches a common type.
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

}  // namespace dovrel
