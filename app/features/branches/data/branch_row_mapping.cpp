/*
 * Converts a branch to a database row and back. The two functions are mirror images: a column name
 * changed in one must change in the other, or the value is lost or the row refused on the next
 * read.
 */
#include "features/branches/data/branch_row_mapping.h"

namespace dovrel {

DbRow branchToRow(const Branch& branch) {
    return DbRow{
        {QStringLiteral("id"), branch.id},
        {QStringLiteral("name"), branch.name},
        {QStringLiteral("code"), sqlOptionalText(branch.code)},
        {QStringLiteral("phone"), sqlOptionalText(branch.phone)},
        {QStringLiteral("address"), sqlOptionalText(branch.address)},
        {QStringLiteral("manager_name"), sqlOptionalText(branch.managerName)},
        {QStringLiteral("notes"), sqlOptionalText(branch.notes)},
        {QStringLiteral("is_active"), sqlFlag(branch.isActive)},
        {QStringLiteral("is_primary"), sqlFlag(branch.isPrimary)},
    };
}

// Id and name are required; the other texts may be absent and then stay none.
Branch branchFromRow(const DbRow& row) {
    Branch branch;
    branch.id = row.requiredText(QStringLiteral("id"));
    branch.name = row.requiredText(QStringLiteral("name"));
    branch.code = row.optionalText(QStringLiteral("code"));
    branch.phone = row.optionalText(QStringLiteral("phone"));
    branch.address = row.optionalText(QStringLiteral("address"));
    branch.managerName = row.optionalText(QStringLiteral("manager_name"));
    branch.notes = row.optionalText(QStringLiteral("notes"));
    // The fallbacks equal the defaults in Branch: a row without these flags gives an active branch
    // that is not primary.
    branch.isActive = row.flagOr(QStringLiteral("is_active"), true);
    branch.isPrimary = row.flagOr(QStringLiteral("is_primary"), false);
    return branch;
}

}  // namespace dovrel
