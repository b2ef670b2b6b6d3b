/*
 * Converts an access token between plain text and its stored form. Writing goes through UTF-8,
 * protect, base64 and prefix, and reading undoes these steps in reverse. The prefix alone decides
 * how a stored value is read, so changing it would make saved protected tokens pass as plain ones.
 */
#include "core/database/access_token_protection.h"

namespace dovrel {

namespace {
const QString kPrefix = QStringLiteral("dp1:");
}  // namespace

QString protectAccessToken(const QString& token, DataProtection& protection) {
    return kPrefix + QString::fromLatin1(protection.protect(token.toUtf8()).toBase64());
}

bool isProtectedAccessToken(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> readStoredAccessToken(const QString& stored, DataProtection& protection) {
    if (!isProtectedAccessToken(stored)) return stored;
    // Strict decoding makes a damaged value fail here; the default mode would skip the bad
    // characters.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const auto plain = protection.unprotect(*decoded);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
}

}  // namespace dovrel
