/*
 * Runs the users tab: filters, selection and table rows on one side, the shared state in the
 * container on the other. A filter widget never changes the table itself; it writes to the filters
 * controller, and watches on the filters, the filtered users, the roles, the branches and the
 * permissions bring the new state back to the widgets. The selection belongs to the tab and is
 * shared with the table model by pointer, so a change to it must be followed by
 * selectionChanged(). Row and bulk actions go through UsersAdministration or a dialog, and
 * refusals met here appear in the snack bar.
 */
#include "features/users/presentation/users_tab.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/counted_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branches_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/application/users_administration.h"
#include "features/users/domain/permission_keys.h"
#include "features/users/presentation/user_dialogs.h"
#include "features/users/presentation/users_table_delegate.h"
#include "features/users/presentation/users_table_model.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// Opens a dialog without blocking: open() returns at once, so the answer arrives later through
// signals such as accepted, which the caller can still connect on the returned pointer. The dialog
// deletes itself on closing, so that pointer must not be kept. Being a template, it returns the
// dialog's own type.
template <typename Dialog>
Dialog* openDialog(Dialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// Keeps the current choice by its data when the entries are filled again.
void refill(QComboBox* combo, const QString& allText,
            const QList<std::pair<QString, QString>>& entries, const std::optional<QString>& chosen) {
    // Clearing and filling move the current index several times; while blocked, the combo
    // announces none of these steps.
    const QSignalBlocker block(combo);
    combo->clear();
    // The "all" entry carries no data, and the filter handlers recognise it by that: itemData()
    // gives an invalid QVariant for it, and an id for the others.
    combo->addItem(allText);
    for (const auto& [id, name] : entries) combo->addItem(name, id);
    // clear() has lost the choice, so it is restored from the value the caller took from the
    // filter state.
    selectFilterValue(combo, chosen);
}

}  // namespace

UsersTab::UsersTab(ProviderContainer& container, SnackBar* snackBar, QWidget* parent)
    : QWidget(parent), container_(container), snackBar_(snackBar), model_(new UsersTableModel(this)) {
    // The model gets the address of the set, not a copy, so it sees changes at once but must be
    // told to show them.
    model_->setSelection(&selection_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildFilters());
    column->addWidget(buildSelectionBar());
    column->addWidget(buildTable(), 1);

    // The watches come after the three build calls, because their callbacks use the widgets, the
    // header and the delegate made there.
    filters_ = ProviderWatch<UsersFiltersController>(
        container_, usersFiltersProvider, this,
        [this](UsersFiltersController& c) { showFilters(c.state()); });
    roles_ = ProviderWatch<UserRolesController>(container_, userRolesProvider, this,
                                                [this](UserRolesController&) { showChoices(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { showChoices(); });
    filtered_ = ProviderWatch<FilteredUsersController>(
        container_, filteredUsersProvider, this, [this](FilteredUsersController&) { showUsers(); });
    access_ = ProviderWatch<PermissionAccessController>(
        container_, permissionAccessProvider, this, [this](PermissionAccessController& c) {
            // The permission is stored in the delegate, which the view doesn't observe, so the
            // viewport has to be repainted by hand.
            delegate_->setDeleteEnabled(c.state().can(PermissionKeys::recordsDelete));
            table_->viewport()->update();
        });

    // First fill, in order: showChoices() adds the branch and role entries before showFilters()
    // picks among them, and gives the model its lookups before showUsers() gives it the rows.
    delegate_->setDeleteEnabled(access_.current().state().can(PermissionKeys::recordsDelete));
    showChoices();
    showFilters(filters_.current().state());
    showUsers();
}

QWidget* UsersTab::buildFilters() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    auto* caption = styledLabel(
        QStringLiteral("فلترة سريعة للمستخدمين حسب الاسم والفرع والفئة والحالة مع تنفيذ جماعي "
                       "مباشر عند الحاجة."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    // Stays empty until showUsers() writes the number of results.
    count_ = styledLabel(QString(), AppTypography::labelLarge().withColor(AppColors::darkOrange()),
                         content);
    count_->setObjectName(QStringLiteral("usersCount"));
    // A label doesn't fill its background by default; without this the chip colour set in the
    // palette wouldn't show.
    count_->setAutoFillBackground(true);
    QPalette chip = count_->palette();
    chip.setColor(QPalette::Window, AppColors::withAlpha(AppColors::brandOrange(), 0.12));
    count_->setPalette(chip);
    count_->setContentsMargins(12, 4, 12, 4);
    top->addWidget(count_, 0, Qt::AlignVCenter);
    column->addLayout(top);

    search_ = searchField(QStringLiteral("usersSearch"));
    // Filters on each change of the text. The new state comes back to showFilters(), which finds
    // the same text in the field and leaves it and the cursor alone.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { changeFilters({.search = text}); });
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("usersBranchFilter"));
    // Listens to activated, which is sent for the user's choices only. Entries set by refill() or
    // showFilters() therefore don't write the filters again.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = branch_->itemData(index);
        // Picking "كل الفروع" gives no id, so clearBranch is set; an empty branchId alone couldn't
        // be told from a filter that simply isn't being changed.
        changeFilters(id.isValid() ? UsersFiltersState::Changes{.branchId = id.toString()}
                                   : UsersFiltersState::Changes{.clearBranch = true});
    });
    role_ = new QComboBox;
    role_->setObjectName(QStringLiteral("usersRoleFilter"));
    connect(role_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = role_->itemData(index);
        changeFilters(id.isValid() ? UsersFiltersState::Changes{.roleId = id.toString()}
                                   : UsersFiltersState::Changes{.clearRole = true});
    });
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("usersStatusFilter"));
    status_->addItem(QStringLiteral("الكل"));
    status_->addItem(QStringLiteral("نشط"), true);
    // Carries false as its data, which is still a valid QVariant, unlike the missing data of
    // "الكل".
    status_->addItem(QStringLiteral("موقوف"), false);
    connect(status_, &QComboBox::activated, this, [this](int index) {
        const QVariant active = status_->itemData(index);
        // Tests isValid() and not the value: "موقوف" is valid and false, so it filters for
        // suspended users, while "الكل" is invalid and removes the filter.
        changeFilters(active.isValid() ? UsersFiltersState::Changes{.isActive = active.toBool()}
                                       : UsersFiltersState::Changes{.clearStatus = true});
    });

    search_->setPlaceholderText(QStringLiteral("بحث بالاسم، اسم المستخدم، الهاتف أو الفئة"));
    for (QWidget* field : {static_cast<QWidget*>(search_), static_cast<QWidget*>(branch_),
                           static_cast<QWidget*>(role_), static_cast<QWidget*>(status_)}) {
        field->setMinimumHeight(40);
    }
    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    // The search gets a stretch of 2 against 1 for each of the three choices, so about two fifths
    // of the row. It is aligned to the bottom because the others have a caption above them.
    filters->addWidget(search_, 2, Qt::AlignBottom);
    filters->addWidget(captioned(QStringLiteral("الفرع"), branch_, content), 1);
    filters->addWidget(captioned(QStringLiteral("الفئة"), role_, content), 1);
    filters->addWidget(captioned(QStringLiteral("الحالة"), status_, content), 1);
    column->addLayout(filters);
    return new AppSurface(content, QMargins(16, 12, 16, 12), this);
}

QWidget* UsersTab::buildSelectionBar() {
    selectionBar_ = new QWidget(this);
    selectionBar_->setObjectName(QStringLiteral("selectionBar"));
    auto* row = new QHBoxLayout(selectionBar_);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    selectionText_ = styledLabel(QString(), AppTypography::titleSmall(), selectionBar_);
    selectionText_->setObjectName(QStringLiteral("selectionText"));
    row->addWidget(selectionText_);
    row->addStretch(1);
    // Adds each button to the row as it is made, so the order of the connect() calls below is the
    // order on screen.
    const auto button = [&](const char* name, const QString& text, ButtonVariant variant) {
        auto* b = new QPushButton(text, selectionBar_);
        b->setObjectName(QString::fromLatin1(name));
        AppStyleSheet::setVariant(b, variant);
        row->addWidget(b);
        return b;
    };
    connect(button("activateSelected", QStringLiteral("تفعيل"), ButtonVariant::Outlined),
            &QPushButton::clicked, this, [this] { toggleSelected(true); });
    connect(button("suspendSelected", QStringLiteral("إيقاف"), ButtonVariant::Outlined),
            &QPushButton::clicked, this, [this] { toggleSelected(false); });
    connect(button("changeRoleOfSelected", QStringLiteral("تغيير الفئة"), ButtonVariant::Filled),
            &QPushButton::clicked, this, [this] { changeRoleOfSelected(); });
    connect(button("clearSelection", QStringLiteral("إلغاء التحديد"), ButtonVariant::Text),
            &QPushButton::clicked, this, [this] {
                selection_.clear();
                selectionChanged();
            });
    // Nothing is selected at the start; selectionChanged() shows the bar with the first selected
    // user and hides it with the last.
    selectionBar_->hide();
    return selectionBar_;
}

QWidget* UsersTab::buildTable() {
    pages_ = new QStackedWidget;
    table_ = new QTableView(pages_);
    table_->setObjectName(QStringLiteral("usersTable"));
    // Put in place before setUpTable(), because a table's column widths live in its horizontal
    // header and a header set later would start without them.
    header_ = new CheckHeaderView(table_);
    table_->setHorizontalHeader(header_);
    table_->setModel(model_);
    delegate_ = new UsersTableDelegate(table_);
    // One width for each column, in column order. They are lower bounds, which fittedWidths()
    // raises where a caption needs more room; the last follows from the number of row actions.
    RowActionsDelegate::setUpTable(
        table_, delegate_,
        UsersTableDelegate::fittedWidths({48, 210, 140, 130, 140, 120, 90, 130, 150, 100,
                                          TableCellPainter::actionsWidth(userRowActionCount)},
                                         *model_));

    connect(header_, &CheckHeaderView::checkToggled, this, [this](bool checked) {
        // Passes only the ids now in the model, so the header's box works on the users that match
        // the filters.
        selection_.setAll(model_->ids(), checked);
        selectionChanged();
    });
    // Narrower than its columns, the table scrolls sideways beside the state and the actions,
    // which stay in sight beside who the user is; the salary, the working days, the phone and the
    // last sign-in are scrolled to.
    auto* pinned = new PinnedEndColumns(table_, UsersTableModel::StatusColumn);
    keepRowsInSight(table_);
    GivingWayColumns::set(table_, {UsersTableModel::SalaryColumn, UsersTableModel::WorkingDaysColumn,
                                   UsersTableModel::PhoneColumn, UsersTableModel::LastLoginColumn});
    // A tap anywhere on a row, pinned columns too, selects it or lets it go.
    const auto toggleRow = [this](const QModelIndex& index) {
        // Clicks among the action buttons are left to actionTriggered; otherwise pressing Edit
        // would also select the row.
        if (!index.isValid() || index.column() == UsersTableModel::ActionsColumn) return;
        // The selection is kept by id and not by row, since a row number means another user once
        // the filters change.
        const QString id = model_->user(index.row()).id;
        setSelected(id, !selection_.contains(id));
    };
    connect(table_, &QTableView::clicked, this, toggleRow);
    connect(pinned->view(), &QTableView::clicked, this, toggleRow);
    // The delegate reports an action as its number, which is cast back to the enum; runAction()
    // checks the row.
    connect(delegate_, &RowActionsDelegate::actionTriggered, this,
            [this](int row, int action) { runAction(row, static_cast<UserRowAction>(action)); });

    empty_ = styledLabel(QStringLiteral("لا توجد نتائج مطابقة."),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), pages_);
    empty_->setObjectName(QStringLiteral("usersEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(table_);
    pages_->addWidget(empty_);
    return new AppSurface(pages_, QMargins(8, 8, 8, 8), this);
}

// Brings the widgets in line with the filter state, whoever changed it.
void UsersTab::showFilters(const UsersFiltersState& filters) {
    // Writing the text again while the user types would move the cursor to the end, so it is set
    // only when it differs. It is blocked so that textChanged doesn't send the same filter back.
    if (search_->text() != filters.search) {
        const QSignalBlocker block(search_);
        search_->setText(filters.search);
    }
    selectFilterValue(branch_, filters.branchId);
    selectFilterValue(role_, filters.roleId);
    // The condition asks whether a status is chosen, not whether it is true. No choice gives an
    // invalid QVariant, like the data of "الكل"; a chosen false gives QVariant(false), the data of
    // "موقوف".
    selectFilterValue(status_, filters.isActive ? QVariant(*filters.isActive) : QVariant());
}

// Runs when either the roles or the branches change and refills both combos, taking the chosen ids
// from the filter state. The model gets the same two lists, so table and choices work from the
// same data.
void UsersTab::showChoices() {
    const QList<UserRole>& roles = roles_.current().state();
    const QList<Branch>& branches = branches_.current().state();
    QList<std::pair<QString, QString>> roleEntries;
    for (const UserRole& r : roles) roleEntries.append({r.id, r.name});
    QList<std::pair<QString, QString>> branchEntries;
    for (const Branch& b : branches) branchEntries.append({b.id, b.name});
    const UsersFiltersState& filters = filters_.current().state();
    refill(branch_, QStringLiteral("كل الفروع"), branchEntries, filters.branchId);
    refill(role_, QStringLiteral("كل الفئات"), roleEntries, filters.roleId);
    model_->setLookups(roles, branches);
}

// Shows the filtered users. The selection isn't touched: a selected user whom the filters now hide
// stays selected and is still included in the bulk actions.
void UsersTab::showUsers() {
    const QList<SystemUser>& users = filtered_.current().state();
    model_->setUsers(users);
    // The three forms are for one, two and several, as Arabic has a form of its own for two.
    count_->setText(countedText(users.size(), {QStringLiteral("نتيجة"), QStringLiteral("نتيجتان"),
                                                QStringLiteral("نتائج")}));
    // The cast gives both arms of the condition one type; QLabel* and QTableView* have none in
    // common by themselves.
    pages_->setCurrentWidget(users.isEmpty() ? static_cast<QWidget*>(empty_) : table_);
    // Other rows may have arrived, so whether the selection covers them all is asked again.
    header_->setChecked(selection_.coversAll(model_->ids()));
}

// Starts from a copy of the present state, so a change to one filter keeps the others. The widgets
// and the table follow through the watches, not from here.
void UsersTab::changeFilters(const UsersFiltersState::Changes& changes) {
    UsersFiltersController& filters = filters_.current();
    filters.set(filters.state().copyWith(changes));
}

void UsersTab::setSelected(const QString& id, bool selected) {
    selection_.set(id, selected);
    selectionChanged();
}

// Brings the rows, the header's box, the text and the bar in line with selection_. It has to be
// called after each change to the set, as the set itself tells nobody.
void UsersTab::selectionChanged() {
    model_->selectionChanged();
    header_->setChecked(selection_.coversAll(model_->ids()));
    // The word is given twice on purpose: the forms for two and for several are spelt alike here.
    selectionText_->setText(QStringLiteral("تم تحديد ") +
                            countedText(selection_.size(), {QStringLiteral("مستخدم"),
                                                            QStringLiteral("مستخدمين"),
                                                            QStringLiteral("مستخدمين")}));
    selectionBar_->setVisible(!selection_.isEmpty());
}

void UsersTab::refuse(const QString& message) { snackBar_->showMessage(message); }

void UsersTab::addUser() { openDialog(new UserEditorDialog(container_, std::nullopt, this)); }

void UsersTab::runAction(int row, UserRowAction action) {
    // A row outside the table is ignored, so the lookup below gets only rows the model has.
    if (row < 0 || row >= model_->rowCount()) return;
    // A copy, because an action such as Toggle can change the users and so refill the model while
    // this method is still running.
    const SystemUser user = model_->user(row);
    switch (action) {
        case UserRowAction::Edit: openDialog(new UserEditorDialog(container_, user, this)); break;
        case UserRowAction::Password: openDialog(new PasswordDialog(container_, user, this)); break;
        case UserRowAction::Permissions:
            openDialog(new UserPermissionsDialog(container_, user, this));
            break;
        case UserRowAction::Toggle: {
            const AdminOutcome outcome =
                UsersAdministration(container_).toggleUsers({user.id}, !user.isActive);
            if (!outcome.done()) refuse(*outcome.refusal);
            break;
        }
        case UserRowAction::Delete: deleteUser(user); break;
    }
}

// A refusal leaves the selection as it was, so the user can adjust it and try again; it is cleared
// only once the change is done.
void UsersTab::toggleSelected(bool isActive) {
    const AdminOutcome outcome = UsersAdministration(container_).toggleUsers(selection_.ids(), isActive);
    if (!outcome.done()) {
        refuse(*outcome.refusal);
        return;
    }
    selection_.clear();
    selectionChanged();
}

void UsersTab::changeRoleOfSelected() {
    auto* dialog = openDialog(new BulkRoleDialog(container_, selection_.ids(), this));
    // Clears the selection only when the dialog is accepted; dismissing it keeps the users
    // selected.
    connect(dialog, &QDialog::accepted, this, [this] {
        selection_.clear();
        selectionChanged();
    });
}

void UsersTab::deleteUser(const SystemUser& user) {
    // Refused before the question is asked; the delete itself checks again.
    if (auto refusal = UsersAdministration(container_).deleteRefusal(user.id)) {
        refuse(*refusal);
        return;
    }
    auto* dialog = openDialog(new ConfirmDialog(
        QStringLiteral("حذف المستخدم"),
        QStringLiteral("سيتم حذف المستخدم \"") + user.name +
            QStringLiteral("\" نهائيًا من القائمة المحلية."),
        QStringLiteral("حذف"), this));
    // Captures the id by value: the dialog is answered after this method has returned, when the
    // user referred to here is already gone.
    connect(dialog, &QDialog::accepted, this, [this, id = user.id] {
        const AdminOutcome outcome = UsersAdministration(container_).deleteUser(id);
        // The situation may have changed while the question was open, so a refusal is still
        // possible here.
        if (!outcome.done()) {
            refuse(*outcome.refusal);
            return;
        }
        // Drops the deleted user from the selection, or the bar would go on counting them and a
        // bulk action would still send their id.
        selection_.set(id, false);
        selectionChanged();
    });
}

}  // namespace dovrel
