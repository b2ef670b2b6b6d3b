#pragma once

#include "core/utils/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// A person who works with the store's program. The password is held in the clear in memory
// only; it is protected whenever it is stored.
struct SystemUser {
    struct Changes {  // "{}" lets callers name only the fields they change
        std::optional<QString> roleId{};
        std::optional<double> salaryMonthly{};
        std::optional<int> workingDays{};
        std::optional<bool> isActive{};
        std::optional<QStringList> permissionOverrides{};
        std::optional<QString> password{};
    };

    QString id;
    QString name;
    QString username;
    QString roleId = QStringLiteral("cashier");
    QString branchId = QStringLiteral("branch-main");
    double salaryMonthly = 0;
    int workingDays = 0;
    bool isActive = true;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> notes;
    std::optional<TimePoint> lastLoginAt;
    QStringList permissionOverrides;  // granted on top of the role's
    QString password;

    SystemUser copyWith(const Changes& c) const {
        SystemUser out = *this;
        if (c.roleId) out.roleId = *c.roleId;
        if (c.salaryMonthly) out.salaryMonthly = *c.salaryMonthly;
        if (c.workingDays) out.workingDays = *c.workingDays;
        if (c.isActive) out.isActive = *c.isActive;
        if (c.permissionOverrides) out.permissionOverrides = *c.permissionOverrides;
        if (c.password) out.password = *c.password;
        return out;
    }

    friend bool operator==(const SystemUser&, const SystemUser&) = default;
};

}  // namespace dovrel
