/*
 * Carries users and roles between their stored form and the text fields of their editors. For a
 * user, userFormFor fills the form, checkUserForm returns a message per failed field, and
 * userFromForm builds the user to save. For a role, roleNameError checks the name and roleFromForm
 * builds the result. The building functions do not check anything themselves, so the checks must
 * pass first.
 */
#include "features/users/domain/user_form.h"

#include "core/utils/collection_utils.h"
#include "core/utils/number_text.h"

#include <algorithm>
#include <cmath>

namespace dovrel {

namespace {

std::optional<QString> optionalText(const QString& text) {
    const QString trimmed = text.trimmed();
    // Blank text becomes an absent value, so a phone of only spaces is stored as none rather than
    // as "".
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// An empty result from the parser becomes 0, so userFromForm gets a number whatever was typed.
double decimalOrZero(const QString& text) { return parseFiniteNumber(text).value_or(0); }

int wholeOrZero(const QString& text) { return parseWholeNumber(text).value_or(0); }

}  // namespace

PasswordErrors checkPassword(const QString& password, const QString& confirmation) {
    PasswordErrors errors;
    if (password.trimmed().size() < 6) errors.password = QStringLiteral("الحد الأدنى 6 أحرف");
    if (confirmation != password) {
        errors.confirmation = QStringLiteral("كلمتا المرور غير متطابقتين");
    }
    return errors;
}

UserFormErrors checkUserForm(const UserForm& form, bool addMode, const QList<SystemUser>& users,
                             const std::optional<QString>& editedId) {
    UserFormErrors errors;
    if (form.name.trimmed().isEmpty()) errors.name = QStringLiteral("الاسم مطلوب");
    const QString username = form.username.trimmed();
    if (username.isEmpty()) {
        errors.username = QStringLiteral("اسم المستخدم مطلوب");
    } else if (std::any_of(users.begin(), users.end(), [&](const SystemUser& u) {
                   // The edited user is skipped, or keeping one's own name would count as a clash.
                   // Without editedId the comparison is with an empty id, so each user that has an
                   // id is checked. "Ali" clashes with "ali".
                   return u.id != editedId.value_or(QString()) &&
                          u.username.compare(username, Qt::CaseInsensitive) == 0;
               })) {
        errors.username = QStringLiteral("اسم المستخدم مستخدم لمستخدم آخر");
    }
    // Outside add mode the password fields are not checked, because userFromForm then keeps the
    // stored password.
    if (addMode) {
        const PasswordErrors password = checkPassword(form.password, form.confirmation);
        errors.password = password.password;
        errors.confirmation = password.confirmation;
    }
    return errors;
}

UserForm userFormFor(const std::optional<SystemUser>& user, const QString& firstRoleId,
                     const QString& firstBranchId) {
    UserForm form;
    if (!user) {
        form.roleId = firstRoleId;
        form.branchId = firstBranchId;
        form.salary = QStringLiteral("0");
        form.workingDays = QStringLiteral("26");
        return form;
    }
    form.name = user->name;
    form.username = user->username;
    form.roleId = user->roleId;
    form.branchId = user->branchId;
    form.phone = user->phone.value_or(QString());
    form.email = user->email.value_or(QString());
    // llround has no defined result for NaN or infinity, so those show as 0. The field holds whole
    // numbers: 1500.75 is shown as 1501.
    form.salary = QString::number(std::isfinite(user->salaryMonthly)
                                      ? static_cast<qint64>(std::llround(user->salaryMonthly))
                                      : 0);
    form.workingDays = QString::number(user->workingDays);
    form.notes = user->notes.value_or(QString());
    form.isActive = user->isActive;
    return form;
}

SystemUser userFromForm(const UserForm& form, const std::optional<SystemUser>& edited,
                        const QString& newId) {
    SystemUser user;
    user.id = edited ? edited->id : newId;
    user.name = form.name.trimmed();
    user.username = form.username.trimmed();
    user.roleId = form.roleId;
    user.branchId = form.branchId;
    user.salaryMonthly = decimalOrZero(form.salary);
    user.workingDays = wholeOrZero(form.workingDays);
    user.isActive = form.isActive;
    user.phone = optionalText(form.phone);
    user.email = optionalText(form.email);
    user.notes = optionalText(form.notes);
    // The form has no fields for the last login or the overrides, and userFormFor leaves the
    // password blank, so all three must be copied from the edited user or saving would lose them.
    if (edited) {
        user.lastLoginAt = edited->lastLoginAt;
        user.permissionOverrides = edited->permissionOverrides;
        user.password = edited->password;
    } else {
        // Trimmed as in checkPassword's length test, so the characters counted there are the ones
        // stored.
        user.password = form.password.trimmed();
    }
    return user;
}

QSet<QString> startingPermissionKeys(const SystemUser& user, const QList<UserRole>& roles) {
    // The set merges keys that the user and the role both have. If no role has the user's roleId,
    // only the user's own keys remain.
    QSet<QString> keys(user.permissionOverrides.begin(), user.permissionOverrides.end());
    if (const auto role =
            firstWhereOrNull(roles, [&](const UserRole& r) { return r.id == user.roleId; })) {
        for (const QString& key : role->permissions) keys.insert(key);
    }
    return keys;
}

std::optional<QString> roleNameError(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("الاسم مطلوب");
    return std::nullopt;
}

UserRole roleFromForm(const QString& name, const QString& description, const QSet<QString>& keys,
                      const std::optional<UserRole>& edited, const QString& newId) {
    UserRole role;
    role.id = edited ? edited->id : newId;
    role.name = name.trimmed();
    role.description = description.trimmed();
    role.permissions = sortedKeys(keys);
    // The flag has to survive an edit, since roleDeleteRefusal depends on it to protect built-in
    // roles.
    role.isSystem = edited && edited->isSystem;
    return role;
}

// A QSet iterates in no fixed order. Sorting gives equal sets equal lists, which matters because
// UserRole's comparison checks permissions position by position.
QStringList sortedKeys(const QSet<QString>& keys) {
    QStringList sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace dovrel
