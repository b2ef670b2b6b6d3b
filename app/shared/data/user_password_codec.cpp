/*
 * Converts user passwords between plain text and a marked, protected text, and prepares stored
 * user maps for sending. The marker decides how a stored value is read, so writing and testing
 * must share the same prefix.
 */
#include "shared/data/user_password_codec.h"

#include "core/config/build_settings.h"
#include "core/platform/platform_services.h"
#include "shared/data/stored_json_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
const QString kPrefix = QStringLiteral("dp1:");
}  // namespace

QString protectUserPassword(const QString& password) {
    // The protected bytes are binary, so base64 makes them storable as text. UTF-8 here must match
    // the decoding in readUserPassword.
    const QByteArray sealed = platform().dataProtection->protect(password.toUtf8());
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

bool isProtectedUserPassword(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> readUserPassword(const QString& stored) {
    if (!isProtectedUserPassword(stored)) return stored;
    // Strict decoding makes a malformed character give none instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const auto plain = platform().dataProtection->unprotect(*decoded);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
}

bool holdsClearPassword(const nlohmann::ordered_json& storedUser) {
    if (!storedUser.is_object()) return false;
    const auto stored = storedText(storedUser, "password");
    // A missing or null password gives false; an empty text counts as clear.
    return stored && !isProtectedUserPassword(*stored);
}

std::optional<nlohmann::ordered_json> storedUserWithPlainPassword(
    const nlohmann::ordered_json& storedUser) {
    if (!storedUser.is_object()) return std::nullopt;
    nlohmann::ordered_json out = storedUser;
    // Removed first, so that the copy carries a password only if the last step puts it back.
    out.erase("password");
    const auto stored = storedText(storedUser, "password");
    if (!stored) return out;
    const auto password = readUserPassword(*stored);
    if (!password) return std::nullopt;
    if (!password->isEmpty() && *password != BuildSettings::defaultUserPassword()) {
        out["password"] = jsonText(*password);
    }
    return out;
}

}  // namespace dovrel
