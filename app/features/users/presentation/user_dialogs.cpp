/*
 * Builds the form dialogs for users, passwords, bulk role changes, user permissions and roles.
 * They share one course: the constructor reads the current state from the container and fills the
 * fields, and the confirm button gathers the input and hands it to UsersAdministration. Where the
 * form has its own check, that runs first and puts messages at the fields. A refused change is
 * shown beside the buttons and leaves the dialog open with the input intact; accept() is reached
 * only after the change went through. The user and role editors serve both adding and editing,
 * told apart by whether they were given a record.
 */
#include "features/users/presentation/user_dialogs.h"

#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "features/branches/application/branches_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/presentation/permission_checklist.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// The heading of a form dialog over its content column.
QVBoxLayout* frame(QDialog* dialog, const QString& title, int width) {
    dialog->setWindowTitle(title);
    // Only the width is fixed; the height is left to the content and the layout.
    dialog->setFixedWidth(width);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), dialog));
    return column;
}

QLineEdit* lineEditor(QWidget* parent, bool hidden = false) {
    auto* edit = new QLineEdit(parent);
    if (hidden) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QComboBox* roleChooser(const QList<UserRole>& roles, const QString& chosen, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const UserRole& role : roles) combo->addItem(role.name, role.id);
    // A combo box selects its first entry as soon as one is added. findData gives -1 for an id
    // that is not in the list, and setting that index clears the selection, so an unknown role is
    // not silently shown as the first one.
    combo->setCurrentIndex(combo->findData(chosen));
    return combo;
}

// The chosen id, or `kept` when nothing is chosen (a stored id that no entry names).
QString chosenId(const QComboBox* combo, const QString& kept) {
    return combo->currentIndex() < 0 ? kept : combo->currentData().toString();
}

}  // namespace

// An empty user_ means adding. That one condition decides the titles, whether the password fields
// exist, and which call save() makes, so it must not change while the dialog is open.
UserEditorDialog::UserEditorDialog(ProviderContainer& container, std::optional<SystemUser> user,
                                   QWidget* parent)
    : QDialog(parent), container_(container), user_(std::move(user)) {
    setObjectName(QStringLiteral("userEditor"));
    const bool adding = !user_;
    auto* column = frame(this, adding ? QStringLiteral("إضافة مستخدم") : QStringLiteral("تعديل مستخدم"),
                         720);
    auto* note = styledLabel(
        QStringLiteral("املأ البيانات الأساسية ثم اربط المستخدم بالفئة والفرع المناسبين. يمكن "
                       "تعديل الصلاحيات لاحقًا بشكل مخصص."),
        AppTypography::bodySmall().withColor(AppColors::muted()), this);
    note->setWordWrap(true);
    // The fields scroll inside the dialog on a low screen; title and buttons stay.
    auto* body = new DialogScrollBody(this);
    QVBoxLayout* fieldsColumn = body->column();
    fieldsColumn->addWidget(note);

    const QList<UserRole>& roles = container_.read(userRolesProvider).state();
    const QList<Branch>& branches = container_.read(branchesProvider).state();
    // The first role and the first branch are handed over as defaults. first() may not be called
    // on an empty list, so an empty id stands in when there are no roles or branches yet.
    const UserForm start = userFormFor(user_, roles.isEmpty() ? QString() : roles.first().id,
                                       branches.isEmpty() ? QString() : branches.first().id);

    role_ = roleChooser(roles, start.roleId, this);
    role_->setObjectName(QStringLiteral("role"));
    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("branch"));
    for (const Branch& b : branches) branch_->addItem(b.name, b.id);
    branch_->setCurrentIndex(branch_->findData(start.branchId));

    // Creates a captioned line editor and files it in fields_ under its name. form() and save()
    // find it again by the same string, so a name changed here has to be changed there too.
    const auto text = [&](const char* name, const QString& caption, const QString& value,
                          bool hidden = false) {
        QLineEdit* edit = lineEditor(this, hidden);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setText(value);
        auto* field = new FormField(caption, edit, this);
        fields_.insert(QString::fromLatin1(name), field);
        return field;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->addWidget(text("name", QStringLiteral("الاسم الكامل"), start.name), 0, 0);
    grid->addWidget(text("username", QStringLiteral("اسم المستخدم"), start.username), 0, 1);
    grid->addWidget(new FormField(QStringLiteral("الفئة / الدور"), role_, this), 1, 0);
    grid->addWidget(new FormField(QStringLiteral("الفرع"), branch_, this), 1, 1);
    grid->addWidget(text("phone", QStringLiteral("رقم الهاتف"), start.phone), 2, 0);
    grid->addWidget(text("email", QStringLiteral("البريد الإلكتروني"), start.email), 2, 1);
    grid->addWidget(text("salary", QStringLiteral("الراتب الشهري"), start.salary), 3, 0);
    grid->addWidget(text("workingDays", QStringLiteral("أيام العمل"), start.workingDays), 3, 1);
    // These two fields exist only when adding; an existing user's password is changed in
    // PasswordDialog. Code that looks them up must first test that user_ is empty.
    if (adding) {
        grid->addWidget(text("password", QStringLiteral("كلمة المرور"), QString(), true), 4, 0);
        grid->addWidget(
            text("confirmation", QStringLiteral("تأكيد كلمة المرور"), QString(), true), 4, 1);
    }
    fieldsColumn->addLayout(grid);
    // The hint only steers input methods such as on-screen keyboards. It is no validator, so other
    // characters can still arrive in form().
    for (const char* numeric : {"salary", "workingDays"}) {
        lineEdit(numeric)->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }

    notes_ = new QPlainTextEdit(start.notes, this);
    notes_->setObjectName(QStringLiteral("notes"));
    // Tab moves on to the next control, as in the single-line fields, instead of typing a tab into
    // the notes.
    notes_->setTabChangesFocus(true);
    AppTypography::bodyLarge().applyTo(notes_);
    // Room for three lines of text plus 28 px: a line spacing of 20 gives 88 px. The font has to
    // be applied before this, or the height would be measured with the wrong one.
    notes_->setFixedHeight(3 * QFontMetrics(notes_->font()).lineSpacing() + 28);
    fieldsColumn->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, this));
    auto* activeRow = new SwitchRow(QStringLiteral("المستخدم نشط"), QString(), this);
    // The row owns the switch; the pointer is kept so that form() can read its state.
    active_ = activeRow->toggle();
    active_->setObjectName(QStringLiteral("active"));
    active_->setChecked(start.isActive);
    fieldsColumn->addWidget(activeRow);
    column->addWidget(body, 1);

    buttons_ = new DialogButtons(adding ? QStringLiteral("حفظ المستخدم")
                                        : QStringLiteral("حفظ التعديلات"),
                                 this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons_);
}

// Gives null for a name that was never filed, which includes the password fields while editing.
// The role and branch choosers are not filed here either.
FormField* UserEditorDialog::field(const char* name) const {
    return fields_.value(QString::fromLatin1(name));
}

// The cast holds because the constructor files nothing but fields built around a QLineEdit. A
// field with another kind of editor must not be added to fields_.
QLineEdit* UserEditorDialog::lineEdit(const char* name) const {
    FormField* f = field(name);
    return f ? static_cast<QLineEdit*>(f->editor()) : nullptr;
}

// Collects the input as typed, without trimming or converting it; numbers stay text at this stage.
UserForm UserEditorDialog::form() const {
    UserForm form;
    form.name = lineEdit("name")->text();
    form.username = lineEdit("username")->text();
    // If the user's stored role or branch is no longer in the list, nothing is selected and the
    // stored id is kept. Saving a new phone number then does not alter the role. When adding, the
    // fallback is an empty id.
    form.roleId = chosenId(role_, user_ ? user_->roleId : QString());
    form.branchId = chosenId(branch_, user_ ? user_->branchId : QString());
    form.phone = lineEdit("phone")->text();
    form.email = lineEdit("email")->text();
    form.salary = lineEdit("salary")->text();
    form.workingDays = lineEdit("workingDays")->text();
    if (!user_) {
        form.password = lineEdit("password")->text();
        form.confirmation = lineEdit("confirmation")->text();
    }
    form.notes = notes_->toPlainText();
    form.isActive = active_->isChecked();
    return form;
}

// Checks the input, shows the messages, and only then builds the user and passes it on. Each early
// return leaves the dialog open.
void UserEditorDialog::save() {
    const UserForm typed = form();
    const UserFormErrors errors =
        checkUserForm(typed, !user_, container_.read(usersProvider).state(),
                      user_ ? std::optional(user_->id) : std::nullopt);
    // The results are written to the fields on every attempt, before the test for success, so that
    // a message from the last attempt goes away once its field is right.
    field("name")->setError(errors.name);
    field("username")->setError(errors.username);
    if (!user_) {
        field("password")->setError(errors.password);
        field("confirmation")->setError(errors.confirmation);
    }
    // Clears a refusal left from an earlier attempt, which would otherwise remain next to new
    // field messages.
    buttons_->setNotice(QString());
    if (!errors.passed()) return;

    UsersAdministration admin(container_);
    // A new id is requested only when adding. For an edit the id argument is empty and the
    // existing record is passed instead.
    const SystemUser saved = userFromForm(typed, user_, user_ ? QString() : admin.newUserId());
    const AdminOutcome outcome = user_ ? admin.updateUser(saved) : admin.addUser(saved);
    if (!outcome.done()) {
        buttons_->setNotice(*outcome.refusal);
        return;
    }
    accept();
}

// Keeps its own copy of the user, whose name goes into the title and whose id is used on saving.
// The old password is not asked for.
PasswordDialog::PasswordDialog(ProviderContainer& container, SystemUser user, QWidget* parent)
    : QDialog(parent), container_(container), user_(std::move(user)) {
    setObjectName(QStringLiteral("passwordDialog"));
    auto* column = frame(this, QStringLiteral("تغيير كلمة المرور - ") + user_.name, 460);
    password_ = new FormField(QStringLiteral("كلمة المرور الجديدة"), lineEditor(this, true), this);
    confirmation_ = new FormField(QStringLiteral("تأكيد كلمة المرور"), lineEditor(this, true), this);
    column->addWidget(password_);
    column->addWidget(confirmation_);
    buttons_ = new DialogButtons(QStringLiteral("حفظ"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons_);
}

void PasswordDialog::save() {
    // Both fields were built around line editors in the constructor, which is what makes these
    // casts valid.
    const QString password = static_cast<QLineEdit*>(password_->editor())->text();
    const QString confirmation = static_cast<QLineEdit*>(confirmation_->editor())->text();
    const PasswordErrors errors = checkPassword(password, confirmation);
    password_->setError(errors.password);
    confirmation_->setError(errors.confirmation);
    if (!errors.passed()) return;
    const AdminOutcome outcome =
        UsersAdministration(container_).changePassword(user_.id, password.trimmed());
    if (!outcome.done()) {
        buttons_->setNotice(*outcome.refusal);
        return;
    }
    accept();
}

// Works on the user ids given at the start; a selection changed later does not reach the open
// dialog. The first role is preselected.
BulkRoleDialog::BulkRoleDialog(ProviderContainer& container, QStringList userIds, QWidget* parent)
    : QDialog(parent), container_(container), userIds_(std::move(userIds)) {
    setObjectName(QStringLiteral("bulkRoleDialog"));
    auto* column = frame(this, QStringLiteral("تغيير الفئة للمستخدمين المحددين"), 460);
    const QList<UserRole>& roles = container_.read(userRolesProvider).state();
    role_ = roleChooser(roles, roles.isEmpty() ? QString() : roles.first().id, this);
    role_->setObjectName(QStringLiteral("newRole"));
    column->addWidget(new FormField(QStringLiteral("الفئة الجديدة"), role_, this));
    buttons_ = new DialogButtons(QStringLiteral("تطبيق"), this);
    // Without any roles there is nothing to apply, so the button stays disabled and only
    // cancelling is left.
    buttons_->confirmButton()->setEnabled(role_->count() > 0);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { apply(); });
    column->addWidget(buttons_);
}

void BulkRoleDialog::apply() {
    // currentData() would be empty without a selection, and an empty role id must not be given to
    // the users.
    if (role_->currentIndex() < 0) return;
    // The whole selection goes over in a single call, so one outcome and at most one refusal stand
    // for all the users.
    const AdminOutcome outcome = UsersAdministration(container_).changeRoleForUsers(
        userIds_, role_->currentData().toString());
    if (!outcome.done()) {
        buttons_->setNotice(*outcome.refusal);
        return;
    }
    accept();
}

UserPermissionsDialog::UserPermissionsDialog(ProviderContainer& container, SystemUser user,
                                             QWidget* parent)
    : QDialog(parent), container_(container), user_(std::move(user)) {
    setObjectName(QStringLiteral("userPermissionsDialog"));
    auto* column = frame(this, QStringLiteral("صلاحيات ") + user_.name, 640);
    // The starting keys depend on the user and on the current roles. They are filled in before the
    // checklist is given the set to work on.
    keys_ = startingPermissionKeys(user_, container_.read(userRolesProvider).state());
    checklist_ = new PermissionChecklist(container_.read(permissionCatalogProvider), this);
    checklist_->setMinimumHeight(240);
    // The checklist gets a pointer to the member, and save() later reads that same set. A local
    // set would not do, as it would be gone once the constructor returns.
    checklist_->applyRequestsTo(&keys_, this);
    column->addWidget(checklist_, 1);
    buttons_ = new DialogButtons(QStringLiteral("حفظ الصلاحيات"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons_);
    keepDialogInWindow(this);
}

void UserPermissionsDialog::save() {
    const AdminOutcome outcome =
        UsersAdministration(container_).setPermissionOverrides(user_.id, sortedKeys(keys_));
    if (!outcome.done()) {
        buttons_->setNotice(*outcome.refusal);
        return;
    }
    accept();
}

// An empty role_ means adding, as in the user editor, and selects the titles, the starting values
// and the call made on saving.
RoleEditorDialog::RoleEditorDialog(ProviderContainer& container, std::optional<UserRole> role,
                                   QWidget* parent)
    : QDialog(parent), container_(container), role_(std::move(role)) {
    setObjectName(QStringLiteral("roleEditor"));
    auto* column =
        frame(this, role_ ? QStringLiteral("تعديل فئة") : QStringLiteral("إضافة فئة"), 680);
    auto* nameEdit = lineEditor(this);
    nameEdit->setObjectName(QStringLiteral("roleName"));
    nameEdit->setText(role_ ? role_->name : QString());
    name_ = new FormField(QStringLiteral("اسم الفئة"), nameEdit, this);
    description_ = lineEditor(this);
    description_->setObjectName(QStringLiteral("roleDescription"));
    description_->setText(role_ ? role_->description : QString());
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    // Aligned to the top so that the two fields stay level if one becomes taller than the other.
    top->addWidget(name_, 1, Qt::AlignTop);
    top->addWidget(new FormField(QStringLiteral("الوصف"), description_, this), 1, Qt::AlignTop);
    column->addLayout(top);

    // A new role starts with no permissions; an existing one starts with its own. This comes
    // before the checklist is connected to the set.
    if (role_) keys_ = QSet<QString>(role_->permissions.begin(), role_->permissions.end());
    checklist_ = new PermissionChecklist(container_.read(permissionCatalogProvider), this);
    checklist_->setMinimumHeight(240);
    // From here on the user's ticks are gathered in keys_. Nothing is stored until save(), so
    // cancelling leaves the role as it was.
    checklist_->applyRequestsTo(&keys_, this);
    column->addWidget(checklist_, 1);
    buttons_ = new DialogButtons(role_ ? QStringLiteral("حفظ التعديلات")
                                       : QStringLiteral("حفظ الفئة"),
                                 this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(buttons_);
    keepDialogInWindow(this);
}

// Only the name is checked here. The description may be empty and the set of keys may be too.
void RoleEditorDialog::save() {
    const QString name = static_cast<QLineEdit*>(name_->editor())->text();
    // Set even when the name is fine, which removes the message of an earlier attempt.
    name_->setError(roleNameError(name));
    if (roleNameError(name)) return;
    UsersAdministration admin(container_);
    // When editing, the old role goes in and the id argument stays empty; when adding, a newly
    // requested id is used. The keys are those gathered by the checklist up to this moment.
    const UserRole saved = roleFromForm(name, description_->text(), keys_, role_,
                                        role_ ? QString() : admin.newRoleId());
    const AdminOutcome outcome = role_ ? admin.updateRole(saved) : admin.addRole(saved);
    if (!outcome.done()) {
        buttons_->setNotice(*outcome.refusal);
        return;
    }
    accept();
}

}  // namespace dovrel
