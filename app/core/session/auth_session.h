/*
 * Holds one sign-in as a plain value: token, user, branch, store and save time. Its methods leave
 * the object as it is, so a variant comes from passing Changes to copyWith.
 */
#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

struct AuthSession {
    // The fields a copy may vary.
    struct Changes {
        std::optional<QString> username, displayName, branchId, branchName;
        std::optional<QString> storeId, storeUuid, storeCode, storeName;
    };

    QString accessToken;
    std::int64_t userId = 0;
    QString username;
    QString displayName;
    QString baseUrl;
    QString branchId;
    QString branchName;
    QString authScope = QStringLiteral("tenant");
    QString storeId;
    QString storeUuid;
    QString storeCode;
    QString storeName;
    TimePoint savedAt{};

    bool isTenantSession() const { return authScope == QLatin1String("tenant"); }
    bool isLocalDemo() const;
    bool isRealApiSession() const;
    // One non-blank identifier is enough; a value of spaces counts as missing.
    bool hasTenantContext() const {
        return !storeUuid.trimmed().isEmpty() || !storeCode.trimmed().isEmpty() ||
               !storeId.trimmed().isEmpty();
    }

    // The token, user id, base URL and scope never change; savedAt is always replaced.
    AuthSession copyWith(const Changes& c, TimePoint newSavedAt) const;

    // Compares savedAt too, so copies saved at different times are unequal.
    friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

}  // namespace dovrel
