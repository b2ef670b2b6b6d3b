/*
 * Moves a branch into the dialog's plain texts and back. Absent optional texts are shown as empty
 * strings, and blank ones return to none, so an untouched empty field stays absent.
 */
#include "features/branches/domain/branch_form.h"

namespace dovrel {

namespace {

// " 12 " gives "12"; "   " gives none.
std::optional<QString> optionalText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

// Without a branch the form keeps its defaults: empty texts, active, not primary.
BranchForm branchFormFor(const std::optional<Branch>& branch) {
    BranchForm form;
    if (!branch) return form;
    form.name = branch->name;
    form.code = branch->code.value_or(QString());
    form.phone = branch->phone.value_or(QString());
    form.managerName = branch->managerName.value_or(QString());
    form.address = branch->address.value_or(QString());
    form.notes = branch->notes.value_or(QString());
    form.isActive = branch->isActive;
    form.isPrimary = branch->isPrimary;
    return form;
}

std::optional<QString> branchNameError(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("الحقل مطلوب");
    return std::nullopt;
}

// Does not check the name: call branchNameError() first, or a blank name ends up as an empty one.
Branch branchFromForm(const BranchForm& form, const QString& id) {
    Branch b;
    b.id = id;
    b.name = form.name.trimmed();
    b.code = optionalText(form.code);
    b.phone = optionalText(form.phone);
    b.address = optionalText(form.address);
    b.managerName = optionalText(form.managerName);
    b.notes = optionalText(form.notes);
    b.isActive = form.isActive;
    b.isPrimary = form.isPrimary;
    return b;
}

}  // namespace dovrel
