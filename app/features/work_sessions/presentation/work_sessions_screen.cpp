/*
 * Shows the work shifts with their figures and filters, and starts the dialogs that open, close or
 * detail one. State lives in the providers: a choice in a filter box is written to the filters
 * controller, whose watch calls showShifts, and that redraws the button, figures, boxes and list
 * from the controllers. Changes to the shifts themselves take the same path but wait for the next
 * turn of the event loop. The dialogs are awaited in coroutines, which must allow for the screen
 * being gone when they resume.
 */
#include "features/work_sessions/presentation/work_sessions_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/application/work_shift_listing.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/work_shift_details_dialog.h"
#include "features/work_sessions/presentation/work_shift_list_model.h"
#include "features/work_sessions/presentation/work_shift_status_style.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

// The widgets are built before the watches are set, because the callbacks write into them. The
// model's two functions hold the container by reference, so it must outlive the screen; they look
// up the branch name and the money format at each call instead of keeping a copy.
WorkSessionsScreen::WorkSessionsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new WorkShiftListModel(
          [&container](const QString& id) { return shownBranchName(container, id); },
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildFilters());
    page->addWidget(buildFigures());
    page->addWidget(buildList(), 1);
    snackBar_ = new SnackBar(this);
    snackBar_->setObjectName(QStringLiteral("workSessionsSnackBar"));

    // Unlike the other watches this one defers its refresh; showShiftsSoon tells why.
    shifts_ = ProviderWatch<WorkSessionsController>(
        container_, workSessionsProvider, this,
        [this](WorkSessionsController&) { showShiftsSoon(); });
    filters_ = ProviderWatch<WorkShiftFiltersController>(
        container_, workShiftFiltersProvider, this,
        [this](WorkShiftFiltersController&) { showShifts(); });
    // Rows show a branch name looked up by id, so a change to the branches needs the list redrawn
    // as well as the choices refilled.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillChoices();
                                                      showShifts();
                                                  });
    // Refilling the choices is enough here: a row takes the user's name from the shift record, not
    // from the users provider.
    users_ = ProviderWatch<UsersController>(container_, usersProvider, this,
                                            [this](UsersController&) { fillChoices(); });
    // The filters outlive the screen, so this first fill also selects the ones left from an
    // earlier visit.
    fillChoices();
    showShifts();
}

QWidget* WorkSessionsScreen::buildHeader() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(
        styledLabel(QStringLiteral("فترات العمل"), AppTypography::headlineMedium(), content));
    row->addStretch(1);
    auto* table = new QToolButton(content);
    table->setObjectName(QStringLiteral("workSessionsTableView"));
    table->setIcon(MaterialIcon::icon(QStringLiteral("table_rows"), AppColors::muted()));
    table->setToolTip(QStringLiteral("عرض جدولي"));
    table->setAutoRaise(true);
    row->addWidget(table);
    shiftButton_ = new QPushButton(content);
    shiftButton_->setObjectName(QStringLiteral("workSessionsShiftButton"));
    AppStyleSheet::setVariant(shiftButton_, ButtonVariant::Elevated);
    connect(shiftButton_, &QPushButton::clicked, this, [this] {
        // Asked at the moment of the click, so the action follows the controller and not the text
        // last put on the button.
        if (container_.read(workSessionsProvider).activeShift()) {
            closeShift(true);
        } else {
            openShift();
        }
    });
    row->addWidget(shiftButton_);
    column->addLayout(row);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

QWidget* WorkSessionsScreen::buildFigures() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("workSessionsFigures"));
    auto* figures = new QHBoxLayout(content);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(12);
    // Makes a card that starts at "0", adds it with an equal share of the width and returns it, so
    // that showShifts can fill it in later.
    const auto figure = [&](const QString& label, const QColor& accent, const char* name) {
        auto* card = new MiniSummaryCard(label, QStringLiteral("0"), accent, content);
        card->setObjectName(QString::fromLatin1(name));
        figures->addWidget(card, 1);
        return card;
    };
    count_ = figure(QStringLiteral("إجمالي الفترات"), AppColors::brandOrange(), "shiftsCount");
    open_ = figure(QStringLiteral("المفتوحة"), AppColors::green(), "shiftsOpen");
    sales_ = figure(QStringLiteral("إجمالي البيع"), AppColors::blue(), "shiftsSales");
    return content;
}

QWidget* WorkSessionsScreen::buildFilters() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("shiftBranchFilter"));
    // activated is sent for a user's choice only, not when code changes the index, so selecting
    // the stored filter in showShifts does not come back here as a new change. The first entry
    // carries no data: index 0 gives an invalid QVariant and so clears the branch, while a named
    // branch gives its id.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const QVariant v = branch_->itemData(index);
        changeFilters(v.isValid() ? WorkShiftFiltersState::Changes{.branchId = v.toString()}
                                  : WorkShiftFiltersState::Changes{.clearBranch = true});
    });
    user_ = new QComboBox;
    user_->setObjectName(QStringLiteral("shiftUserFilter"));
    connect(user_, &QComboBox::activated, this, [this](int index) {
        const QVariant v = user_->itemData(index);
        changeFilters(v.isValid() ? WorkShiftFiltersState::Changes{.userId = v.toString()}
                                  : WorkShiftFiltersState::Changes{.clearUser = true});
    });
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("shiftStatusFilter"));
    status_->addItem(QStringLiteral("كل الحالات"));
    // The status travels as an int in the item data. The handler below casts it back, and
    // fillChoices and showShifts must look it up as an int too.
    for (WorkShiftStatus s : allWorkShiftStatuses) {
        status_->addItem(workShiftStatusLabel(s), static_cast<int>(s));
    }
    connect(status_, &QComboBox::activated, this, [this](int index) {
        const QVariant v = status_->itemData(index);
        changeFilters(
            v.isValid()
                ? WorkShiftFiltersState::Changes{.status = static_cast<WorkShiftStatus>(v.toInt())}
                : WorkShiftFiltersState::Changes{.clearStatus = true});
    });
    row->addWidget(captioned(QStringLiteral("الفرع"), branch_, content), 1);
    row->addWidget(captioned(QStringLiteral("المستخدم"), user_, content), 1);
    row->addWidget(captioned(QStringLiteral("الحالة"), status_, content), 1);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

QWidget* WorkSessionsScreen::buildList() {
    pages_ = new QStackedWidget;
    auto* delegate = new RecordRowDelegate(2);
    // 8 between neighbouring cards.
    list_ = recordListView(QStringLiteral("workShiftsList"), model_, delegate, 4, pages_);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    connect(delegate, &RecordRowDelegate::actionClicked, this,
            [this](const QModelIndex&) { closeShift(false); });
    connect(delegate, &RecordRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { showDetails(index.row()); });
    empty_ = styledLabel(QStringLiteral("لا توجد فترات عمل مطابقة."),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), pages_);
    empty_->setObjectName(QStringLiteral("workShiftsEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    return new AppSurface(pages_, QMargins(12, 12, 12, 12), this);
}

// Rebuilds the branch and user boxes from their providers, then selects the stored filters again,
// since clear() has dropped the selection. The status box keeps the entries made in buildFilters
// and is only reselected.
void WorkSessionsScreen::fillChoices() {
    const WorkShiftFiltersState& filters = container_.read(workShiftFiltersProvider).state();
    {
        // clear() and addItem() move the current index; the blocker keeps those steps from being
        // signalled as changes.
        const QSignalBlocker block(branch_);
        branch_->clear();
        branch_->addItem(QStringLiteral("كل الفروع"));
        for (const Branch& b : container_.read(branchesProvider).state()) {
            branch_->addItem(b.name, b.id);
        }
    }
    {
        const QSignalBlocker block(user_);
        user_->clear();
        user_->addItem(QStringLiteral("كل المستخدمين"));
        for (const SystemUser& u : container_.read(usersProvider).state()) {
            user_->addItem(u.name, u.id);
        }
    }
    selectFilterValue(branch_, filters.branchId ? QVariant(*filters.branchId) : QVariant());
    selectFilterValue(user_, filters.userId ? QVariant(*filters.userId) : QVariant());
    selectFilterValue(status_, filters.status ? QVariant(static_cast<int>(*filters.status)) : QVariant());
}

// Starts from the current state, so a choice in one box leaves the other two filters as they were.
// Nothing is redrawn here: the watch on the filters does that.
void WorkSessionsScreen::changeFilters(const WorkShiftFiltersState::Changes& changes) {
    WorkShiftFiltersController& filters = filters_.current();
    filters.set(filters.state().copyWith(changes));
}

// Redraws everything that depends on the shifts or the filters. It runs for each change in
// filters, branches or shifts, so it must stay free of writes to those providers, which would call
// it again.
void WorkSessionsScreen::showShifts() {
    const bool anyOpen = shifts_.current().activeShift().has_value();
    shiftButton_->setText(anyOpen ? QStringLiteral("إنهاء الفترة")
                                  : QStringLiteral("إضافة فترة عمل"));
    shiftButton_->setIcon(MaterialIcon::icon(
        anyOpen ? QStringLiteral("lock_clock") : QStringLiteral("add"), AppColors::white()));

    const WorkShiftFigures figures = workShiftFigures(container_);
    count_->valueLabel()->setText(QString::number(figures.count));
    open_->valueLabel()->setText(QString::number(figures.open));
    sales_->valueLabel()->setText(StoreMoney(container_).format(figures.totalSales));

    // A copy, not a reference, because the page loader below captures it. Pages fetched by one
    // loader then all use the same filters, even if the controller's state changes in between.
    const WorkShiftFiltersState filters = filters_.current().state();
    selectFilterValue(branch_, filters.branchId ? QVariant(*filters.branchId) : QVariant());
    selectFilterValue(user_, filters.userId ? QVariant(*filters.userId) : QVariant());
    selectFilterValue(status_, filters.status ? QVariant(static_cast<int>(*filters.status)) : QVariant());
    // Each page hands back nextBelow, the bound from which the following page is read. Paging by a
    // bound and not by an offset keeps rows from shifting between pages when a newer shift is
    // added on top.
    model_->reload([this, filters](std::optional<std::int64_t> below, int limit) {
        WorkShiftPage page = workShiftPage(container_, filters, below, limit);
        return WorkShiftListModel::Page{std::move(page.shifts), page.nextBelow};
    });
    // Must follow reload, since the row count decides which page shows. The cast gives both
    // branches of the conditional one type: a label and a list view only share QWidget as a base.
    pages_->setCurrentWidget(model_->rowCount() == 0 ? static_cast<QWidget*>(empty_) : list_);
}

void WorkSessionsScreen::showShiftsSoon() {
    // A sale counts its shift inside the sale's own transaction; the list and the figures are
    // read from the store once that turn is over.
    if (refreshPending_) return;
    // Folds a burst into one refresh: three notifications in the same turn queue a single call, as
    // the second and third return above.
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so that a change reported while showShifts runs queues
            // another one and is not lost. With this screen as context, Qt drops the queued call
            // if the screen is destroyed first.
            refreshPending_ = false;
            showShifts();
        },
        Qt::QueuedConnection);
}

// The caller drops the returned task; a QCoro task starts at once and runs to its end without
// being held. The screen may be destroyed while the dialog is up, so after co_await members are
// reached only through the checked QPointer.
QCoro::Task<> WorkSessionsScreen::openShift() {
    QPointer<WorkSessionsScreen> self(this);
    const bool opened = co_await OpenWorkShiftDialog::show(container_, this);
    if (opened && self) self->snackBar_->showMessage(QStringLiteral("تم فتح فترة العمل بنجاح."));
}

// notice decides only whether success is announced: the header button passes true, the action on a
// card false. As in openShift, self is tested before the snack bar is touched.
QCoro::Task<> WorkSessionsScreen::closeShift(bool notice) {
    QPointer<WorkSessionsScreen> self(this);
    const bool closed = co_await CloseWorkShiftDialog::show(container_, this);
    if (closed && notice && self) {
        self->snackBar_->showMessage(QStringLiteral("تم إغلاق فترة العمل الحالية."));
    }
}

// A row outside the loaded records is ignored. The shift is only read while the dialog is being
// constructed, so a later reload of the model does not disturb an open dialog, nor does it update
// one.
void WorkSessionsScreen::showDetails(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const WorkShift& shift = model_->record(row);
    auto* dialog = new WorkShiftDetailsDialog(
        shift, shownBranchName(container_, shift.branchId),
        [this](double amount) { return StoreMoney(container_).format(amount); }, this);
    // open() returns at once, so the dialog has to live on the heap. Without this attribute each
    // closed dialog would stay a child of the screen until the screen itself goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace dovrel
