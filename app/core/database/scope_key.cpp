/*
 * Derives a database file name from a session: one identifying field is picked, reduced to a small
 * character set, and the resulting key is set into the name.
 */
#include "core/database/scope_key.h"

namespace dovrel {

namespace {

bool keepsInKey(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

}  // namespace

std::optional<QString> scopeKeyForSession(const std::optional<AuthSession>& session) {
    if (!session || !session->isTenantSession()) return std::nullopt;
    QString candidate = session->username;
    for (const QString* field : {&session->storeUuid, &session->storeCode, &session->storeId}) {
        if (!field->trimmed().isEmpty()) {
            candidate = *field;
            break;
        }
    }
    const QString lowered = candidate.trimmed().toLower();
    // Reached when the user name is blank too, since the loop above leaves it as the candidate.
    if (lowered.isEmpty()) return std::nullopt;

    QString key;
    key.reserve(lowered.size());
    for (const QChar c : lowered) {
        const QChar kept = keepsInKey(c) ? c : QLatin1Char('_');
        // Tests the mapped character, so underscores already in the text collapse as well: "Shop
        // #1__A" gives "shop_1_a".
        if (kept == QLatin1Char('_') && key.endsWith(QLatin1Char('_'))) continue;
        key.append(kept);
    }
    return key;
}

QString operationalDatabaseFileName(const QString& scopeKey) {
    return QStringLiteral("dovrel_pos_") + scopeKey + QStringLiteral(".sqlite");
}

}  // namespace dovrel
