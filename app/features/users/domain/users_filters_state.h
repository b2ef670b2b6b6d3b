#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// The users screen's filter; everything absent shows every user.
struct UsersFiltersState {
    // A clear flag empties its filter; otherwise a given value replaces the old one.
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<QString> search{};
        std::optional<QString> branchId{};
        std::optional<QString> roleId{};
        std::optional<bool> isActive{};
        bool clearBranch = false;
        bool clearRole = false;
        bool clearStatus = false;
    };

    QString search;
    std::optional<QString> branchId;
    std::optional<QString> roleId;
    std::optional<bool> isActive;

    UsersFiltersState copyWith(const Changes& c) const {
        UsersFiltersState out = *this;
        if (c.search) out.search = *c.search;
        out.branchId = c.clearBranch ? std::nullopt : (c.branchId ? c.branchId : branchId);
        out.roleId = c.clearRole ? std::nullopt : (c.roleId ? c.roleId : roleId);
        out.isActive = c.clearStatus ? std::nullopt : (c.isActive ? c.isActive : isActive);
        return out;
    }

    friend bool operator==(const UsersFiltersState&, const UsersFiltersState&) = default;
};

}  // namespace dovrel
