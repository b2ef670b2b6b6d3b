/*
 * Declares the dialogs in which users and roles are added or changed. Each one is handed a
 * ProviderContainer and what it works on, a whole record or a list of ids, and keeps the latter by
 * value; a private save() or apply() finishes the work. The accessors lend out inner widgets as
 * plain pointers, so nothing taken from them may be used once the dialog is gone, and the users
 * tab opens its dialogs so that they delete themselves on closing.
 */
#pragma once

#include "features/users/application/users_administration.h"
#include "features/users/domain/system_user.h"
#include "features/users/domain/user_form.h"
#include "features/users/domain/user_role.h"
#include "shared/widgets/confirm_dialog.h"

#include <QDialog>
#include <QSet>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

class DialogButtons;
class FormField;
class PermissionChecklist;
class ProviderContainer;
class ToggleSwitch;

// Adds a user or edits one. Saving checks the form, then hands the user to the users store
// through the administration; a refusal stays in the dialog, which closes once saved.
class UserEditorDialog final : public QDialog {
public:
    // Without a value in user the dialog is for a new user, which is how UsersTab::addUser() opens
    // it; the Edit action of a row passes that row's user instead.
    UserEditorDialog(ProviderContainer& container, std::optional<SystemUser> user,
                     QWidget* parent = nullptr);

    FormField* field(const char* name) const;
    QLineEdit* lineEdit(const char* name) const;
    QComboBox* roleChoice() const { return role_; }
    QComboBox* branchChoice() const { return branch_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    ToggleSwitch* activeSwitch() const { return active_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void save();
    UserForm form() const;

    // Held by reference, so the container must outlive the dialog; the same goes for the dialogs
    // below.
    ProviderContainer& container_;
    std::optional<SystemUser> user_;
    QHash<QString, FormField*> fields_;
    QComboBox* role_ = nullptr;
    QComboBox* branch_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    ToggleSwitch* active_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

// A new password for one user, typed twice.
class PasswordDialog final : public QDialog {
public:
    // Takes the user by value, so the caller's own variable may go out of scope while the dialog
    // is still open, as it does in UsersTab::runAction().
    PasswordDialog(ProviderContainer& container, SystemUser user, QWidget* parent = nullptr);

    FormField* passwordField() const { return password_; }
    FormField* confirmationField() const { return confirmation_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void save();

    ProviderContainer& container_;
    SystemUser user_;
    FormField* password_ = nullptr;
    FormField* confirmation_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

// One role for every selected user.
class BulkRoleDialog final : public QDialog {
public:
    BulkRoleDialog(ProviderContainer& container, QStringList userIds, QWidget* parent = nullptr);

    QComboBox* roleChoice() const { return role_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void apply();

    ProviderContainer& container_;
    // The ids as they were at opening: a selection changed later in the table doesn't alter who
    // gets the role.
    QStringList userIds_;
    QComboBox* role_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

// The user's own permissions, starting from their role's keys and their own.
class UserPermissionsDialog final : public QDialog {
public:
    UserPermissionsDialog(ProviderContainer& container, SystemUser user,
                          QWidget* parent = nullptr);

    PermissionChecklist* checklist() const { return checklist_; }
    // Refers to the dialog's own set; copy it if it has to outlive the dialog.
    const QSet<QString>& workingSet() const { return keys_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void save();

    ProviderContainer& container_;
    SystemUser user_;
    QSet<QString> keys_;
    PermissionChecklist* checklist_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

// Adds a role or edits one: name, description and its permissions.
class RoleEditorDialog final : public QDialog {
public:
    // An empty role stands for a new one, as an empty user does in UserEditorDialog.
    RoleEditorDialog(ProviderContainer& container, std::optional<UserRole> role,
                     QWidget* parent = nullptr);

    FormField* nameField() const { return name_; }
    QLineEdit* descriptionEdit() const { return description_; }
    PermissionChecklist* checklist() const { return checklist_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void save();

    ProviderContainer& container_;
    std::optional<UserRole> role_;
    QSet<QString> keys_;
    FormField* name_ = nullptr;
    QLineEdit* description_ = nullptr;
    PermissionChecklist* checklist_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

}  // namespace dovrel
