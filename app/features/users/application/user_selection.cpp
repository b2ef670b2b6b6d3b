/*
 * Keeps the ticked ids twice, in a list for their order and in a set for quick lookup; set and
 * clear change both together.
 */
#include "features/users/application/user_selection.h"

#include <algorithm>

namespace dovrel {

void UserSelection::set(const QString& id, bool selected) {
    // This check keeps an id from entering the list twice, so removeOne is enough below.
    if (selected == set_.contains(id)) return;
    if (selected) {
        ids_.append(id);
        set_.insert(id);
    } else {
        ids_.removeOne(id);
        set_.remove(id);
    }
}

void UserSelection::setAll(const QStringList& listed, bool selected) {
    clear();
    if (!selected) return;
    for (const QString& id : listed) set(id, true);
}

bool UserSelection::coversAll(const QStringList& listed) const {
    // all_of is true for an empty range, hence the separate test.
    return !listed.isEmpty() &&
           std::all_of(listed.begin(), listed.end(),
                       [this](const QString& id) { return set_.contains(id); });
}

void UserSelection::clear() {
    ids_.clear();
    set_.clear();
}

}  // namespace dovrel
