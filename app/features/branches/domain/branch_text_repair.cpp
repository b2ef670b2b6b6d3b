/*
 * Repairs garbled branch texts, finds those still garbled and tells whether two lists differ in
 * them. All three functions look at the same fields: name, address and manager name. A field added
 * to one belongs in the others too, or its repair would go unnoticed.
 */
#include "features/branches/domain/branch_text_repair.h"

#include "core/utils/text_sanitizer.h"

namespace dovrel {

namespace {

// None when the repair leaves nothing, so copyWith keeps the stored value.
std::optional<QString> repairedOptional(const std::optional<QString>& value) {
    const QString text = value.value_or(QString());
    if (TextSanitizer::clean(text, text).isEmpty()) return std::nullopt;
    return TextSanitizer::clean(text);
}

// An absent text is tested as an empty one.
bool corrupted(const std::optional<QString>& value) {
    return TextSanitizer::looksCorrupted(value.value_or(QString()));
}

}  // namespace

// The input is left as it is; copyWith() carries over the fields not set here.
Branch repairBranch(const Branch& branch) {
    Branch::Changes changes;
    changes.name = TextSanitizer::clean(branch.name, branch.name);
    changes.address = repairedOptional(branch.address);
    changes.managerName = repairedOptional(branch.managerName);
    return branch.copyWith(changes);
}

bool hasCorruptedBranchContent(const Branch& branch) {
    return TextSanitizer::looksCorrupted(branch.name) || corrupted(branch.address) ||
           corrupted(branch.managerName);
}

// Compares by position, so the same branches in another order usually differ. Ids, codes, phones,
// notes and flags are ignored.
bool branchListsDiffer(const QList<Branch>& a, const QList<Branch>& b) {
    if (a.size() != b.size()) return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].address != b[i].address ||
            a[i].managerName != b[i].managerName) {
            return true;
        }
    }
    return false;
}

}  // namespace dovrel
