#pragma once

#include "features/auth/domain/auth_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// What the screens know about signing in. The error message is never carried over: a change
// that names no message drops the previous one.
struct AuthState {
    struct Changes {
        std::optional<AuthStatus> status{};
        std::optional<QString> displayName{};
        std::optional<QString> branchName{};
        std::optional<QString> baseUrl{};
        std::optional<QString> errorMessage{};
    };

    AuthStatus status = AuthStatus::initializing;
    QString displayName = QStringLiteral("admin");
    QString branchName = QStringLiteral("الفرع الرئيسي");
    QString baseUrl{};
    std::optional<QString> errorMessage{};

    AuthState copyWith(const Changes& c) const {
        AuthState next = *this;
        if (c.status) next.status = *c.status;
        if (c.displayName) next.displayName = *c.displayName;
        if (c.branchName) next.branchName = *c.branchName;
        if (c.baseUrl) next.baseUrl = *c.baseUrl;
        next.errorMessage = c.errorMessage;
        return next;
    }

    friend bool operator==(const AuthState&, const AuthState&) = default;
};

}  // namespace dovrel
