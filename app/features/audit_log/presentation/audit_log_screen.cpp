/*
 * Shows the audit trail with its counts, filters and a paged card list. User input never changes
 * the list directly: a control calls changeFilters, which replaces the state in the filters
 * controller, and the watches then bring trail, filters and entries back through showTrail,
 * showFilters and showEntries. Those set the controls from code, so they must not set off another
 * filter change. The widgets have to exist before the watches, whose callbacks write to them.
 */
#include "features/audit_log/presentation/audit_log_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/presentation/audit_action_style.h"
#include "features/audit_log/presentation/audit_entry_details_dialog.h"
#include "features/audit_log/presentation/audit_log_card_delegate.h"
#include "features/audit_log/presentation/audit_log_list_model.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

const QString allChoice = QStringLiteral("الكل");

// "الكل" and then the values, keeping the chosen one selected.
// Each choice shows its label and filters by the stored value.
void fillChoices(QComboBox* combo, const QStringList& values,
                 const std::optional<QString>& chosen,
                 QString (*label)(const QString&) = nullptr) {
    // Clearing and refilling moves the current index; the block keeps those changes from the
    // combo's listeners.
    const QSignalBlocker block(combo);
    combo->clear();
    // Added without item data: the invalid QVariant is how the handlers recognise this choice and
    // clear the filter.
    combo->addItem(allChoice);
    for (const QString& value : values) combo->addItem(label ? label(value) : value, value);
    // Without a label function the values are shown as stored, and the text passed here is empty.
    selectFilterValue(combo, chosen, chosen && label ? label(*chosen) : QString());
}

}  // namespace

AuditLogScreen::AuditLogScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), model_(new AuditLogListModel(this)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    // Creates the cards, search field and combos that showTrail and showFilters use; the next call
    // creates the list and the empty text for showEntries.
    page->addWidget(buildHeader());
    page->addWidget(buildList(), 1);

    trail_ = ProviderWatch<AuditLogController>(container_, auditLogProvider, this,
                                               [this](AuditLogController& c) { showTrail(c); });
    filters_ = ProviderWatch<AuditLogFiltersController>(
        container_, auditLogFiltersProvider, this,
        [this](AuditLogFiltersController& c) { showFilters(c.state()); });
    filtered_ = ProviderWatch<FilteredAuditLogController>(
        container_, filteredAuditLogProvider, this,
        [this](FilteredAuditLogController& c) { showEntries(c); });

    // The search typed earlier is still in the filters when the screen opens again.
    showFilters(filters_.current().state());
    // Reads filters_ as well as the trail, so both watches must be set by now. It also fills the
    // actor and module combos, still empty until here, and selects the chosen values in them.
    showTrail(trail_.current());
    showEntries(filtered_.current());
}

QWidget* AuditLogScreen::buildHeader() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        styledLabel(QStringLiteral("سجل النشاط"), AppTypography::headlineLarge(), content));
    titles->addWidget(
        styledLabel(QStringLiteral("سجل غير قابل للحذف للعمليات الحساسة داخل النظام."),
                    AppTypography::bodyMedium(), content));
    top->addLayout(titles, 1);
    total_ = new MiniSummaryCard(QStringLiteral("الإجمالي"), QStringLiteral("0"),
                                 AppColors::brandOrange(), content);
    total_->setObjectName(QStringLiteral("auditTotal"));
    lastDay_ = new MiniSummaryCard(QStringLiteral("آخر 24 ساعة"), QStringLiteral("0"),
                                   AppColors::blue(), content);
    lastDay_->setObjectName(QStringLiteral("auditLastDay"));
    for (MiniSummaryCard* card : {total_, lastDay_}) card->setMinimumWidth(160);
    top->addWidget(total_);
    top->addWidget(lastDay_);
    column->addLayout(top);

    search_ = searchField(QStringLiteral("auditSearch"));
    // textChanged is sent for each keystroke but also for setText from code, which is why
    // showFilters blocks the field's signals.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { changeFilters({.search = text}); });
    actor_ = new QComboBox;
    actor_->setObjectName(QStringLiteral("auditActorFilter"));
    // activated is sent only when the user picks an item, so a selection made from code does not
    // come back here.
    connect(actor_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = actor_->itemData(index);
        // An unset actor in Changes means "leave as it is", so going back to all actors needs the
        // clear flag. The module and action handlers work the same way.
        changeFilters(value.isValid() ? AuditLogFiltersState::Changes{.actor = value.toString()}
                                      : AuditLogFiltersState::Changes{.clearActor = true});
    });
    module_ = new QComboBox;
    module_->setObjectName(QStringLiteral("auditModuleFilter"));
    connect(module_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = module_->itemData(index);
        changeFilters(value.isValid() ? AuditLogFiltersState::Changes{.module = value.toString()}
                                      : AuditLogFiltersState::Changes{.clearModule = true});
    });
    action_ = new QComboBox;
    action_->setObjectName(QStringLiteral("auditActionFilter"));
    // Filled once, as the actions are a fixed set; the actor and module choices depend on the
    // stored entries and are refilled in showTrail.
    action_->addItem(allChoice);
    for (AuditLogAction action : allAuditLogActions) {
        // The enum travels as an int: the handler below casts it back, and showFilters must look
        // for an int too.
        action_->addItem(auditActionLabel(action), static_cast<int>(action));
    }
    connect(action_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = action_->itemData(index);
        changeFilters(value.isValid()
                          ? AuditLogFiltersState::Changes{.action = static_cast<AuditLogAction>(
                                                              value.toInt())}
                          : AuditLogFiltersState::Changes{.clearAction = true});
    });

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    filters->addWidget(
        captioned(QStringLiteral("بحث بالوصف أو العنصر أو المستخدم"), search_, content), 2);
    filters->addWidget(captioned(QStringLiteral("المستخدم"), actor_, content), 1);
    filters->addWidget(captioned(QStringLiteral("القسم"), module_, content), 1);
    filters->addWidget(captioned(QStringLiteral("العملية"), action_, content), 1);
    column->addLayout(filters);

    return new AppSurface(content, QMargins(20, 20, 20, 20), this);
}

QWidget* AuditLogScreen::buildList() {
    pages_ = new QStackedWidget;
    list_ = new QListView(pages_);
    list_->setObjectName(QStringLiteral("auditList"));
    list_->setModel(model_);
    list_->setItemDelegate(new AuditLogCardDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSpacing(4);  // 8 between neighbouring cards
    // Lets the view measure one card and use its size for all. It holds because the delegate's
    // sizeHint ignores the index; cards of differing height would need this off.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // Reports mouse moves with no button pressed, for the hover border the delegate draws.
    list_->setMouseTracking(true);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    list_->viewport()->setAutoFillBackground(false);
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { showEntryDetails(index.row()); });
    empty_ = styledLabel(QStringLiteral("لا توجد سجلات مطابقة."),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), pages_);
    empty_->setObjectName(QStringLiteral("auditEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    return new AppSurface(pages_, QMargins(12, 12, 12, 12), this);
}

void AuditLogScreen::showTrail(const AuditLogController& trail) {
    // 86400 seconds are 24 hours back from the time of this call, so the second card's count moves
    // on only when the trail is shown again.
    const AuditLogSummary summary =
        trail.summary(platform().clock->now() - std::chrono::seconds(86400));
    total_->valueLabel()->setText(QString::number(summary.total));
    lastDay_->valueLabel()->setText(QString::number(summary.since));

    const AuditLogFiltersState& filters = filters_.current().state();
    // The entries may have brought new actors or modules, so both lists are rebuilt and the active
    // filter is selected again.
    fillChoices(actor_, summary.actors, filters.actor);
    // A module is shown by its label but filters by its stored name: picking "المبيعات" sets
    // "sales".
    fillChoices(module_, summary.modules, filters.module, auditModuleLabel);
}

void AuditLogScreen::showFilters(const AuditLogFiltersState& filters) {
    // While the user types, the field already holds this text. Setting it again would move the
    // cursor to the end and drop the undo history.
    if (search_->text() != filters.search) {
        const QSignalBlocker block(search_);
        search_->setText(filters.search);
    }
    selectFilterValue(actor_, filters.actor);
    selectFilterValue(module_, filters.module,
                      filters.module ? auditModuleLabel(*filters.module) : QString());
    // No action gives an invalid QVariant, matching the first item, which has no data.
    selectFilterValue(action_,
                      filters.action ? QVariant(static_cast<int>(*filters.action)) : QVariant());
}

void AuditLogScreen::showEntries(const FilteredAuditLogController&) {
    // The model keeps this function for later pages: it is called first without a seq, then with
    // the nextBelow of the page before. It asks filtered_ at each call instead of using the
    // controller passed in, so nothing holds on to that reference.
    model_->reload([this](std::optional<std::int64_t> below, int limit) {
        return filtered_.current().page(below, limit);
    });
    // Must follow the reload, as the row count decides between list and empty text. The cast is
    // needed because QLabel* and QListView* have no common type in a conditional.
    pages_->setCurrentWidget(model_->rowCount() == 0 ? static_cast<QWidget*>(empty_) : list_);
}

void AuditLogScreen::changeFilters(const AuditLogFiltersState::Changes& changes) {
    AuditLogFiltersController& filters = filters_.current();
    // Works on a copy of the current state, so filters not named in the changes stay: typing a
    // search keeps the chosen actor. The controls are not touched here; the filters watch does
    // that.
    filters.replace(filters.state().copyWith(changes));
}

void AuditLogScreen::showEntryDetails(int row) {
    // entry() takes a plain row number, so the range is checked before it is used.
    if (row < 0 || row >= model_->rowCount()) return;
    auto* dialog = new AuditEntryDetailsDialog(model_->entry(row), this);
    // open() returns at once and the dialog lives on, so it is on the heap. Deleting it on close
    // keeps closed dialogs from piling up as children of the screen.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace dovrel
