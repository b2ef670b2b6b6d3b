#pragma once

#include "features/work_sessions/domain/work_shift_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// The shifts screen's filter; a field left empty lets every shift through.
struct WorkShiftFiltersState {
    // A clear flag empties its field; otherwise a given value replaces the old one.
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<QString> branchId{};
        std::optional<QString> userId{};
        std::optional<WorkShiftStatus> status{};
        bool clearBranch = false;
        bool clearUser = false;
        bool clearStatus = false;
    };

    std::optional<QString> branchId;
    std::optional<QString> userId;
    std::optional<WorkShiftStatus> status;

    WorkShiftFiltersState copyWith(const Changes& c) const {
        WorkShiftFiltersState out = *this;
        out.branchId = c.clearBranch ? std::nullopt : (c.branchId ? c.branchId : branchId);
        out.userId = c.clearUser ? std::nullopt : (c.userId ? c.userId : userId);
        out.status = c.clearStatus ? std::nullopt : (c.status ? c.status : status);
        return out;
    }

    friend bool operator==(const WorkShiftFiltersState&, const WorkShiftFiltersState&) = default;
};

}  // namespace dovrel
