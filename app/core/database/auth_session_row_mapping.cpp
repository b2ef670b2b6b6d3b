/*
 * Maps a session to its database row and back. The token passes through the protection helpers in
 * both directions and the save time through ISO text; the other fields are copied under matching
 * column names. Reading throws when a required column is unusable and fills in defaults for the
 * scope and store columns. A new field needs an entry in both functions and a column in the
 * auth_session table.
 */
#include "core/database/auth_session_row_mapping.h"

#include "core/database/access_token_protection.h"

namespace dovrel {

DbRow authSessionToRow(const AuthSession& session, DataProtection& protection) {
    // The id is fixed at 1 because the table's CHECK accepts no other value, which keeps the table
    // to a single session.
    return DbRow{
        {QStringLiteral("id"), std::int64_t{1}},
        {QStringLiteral("access_token"), protectAccessToken(session.accessToken, protection)},
        {QStringLiteral("user_id"), session.userId},
        {QStringLiteral("username"), session.username},
        {QStringLiteral("display_name"), session.displayName},
        {QStringLiteral("base_url"), session.baseUrl},
        {QStringLiteral("branch_id"), session.branchId},
        {QStringLiteral("branch_name"), session.branchName},
        {QStringLiteral("auth_scope"), session.authScope},
        {QStringLiteral("store_id"), session.storeId},
        {QStringLiteral("store_uuid"), session.storeUuid},
        {QStringLiteral("store_code"), session.storeCode},
        {QStringLiteral("store_name"), session.storeName},
        {QStringLiteral("saved_at"), toIsoLocal(session.savedAt)},
    };
}

AuthSession authSessionFromRow(const DbRow& row, DataProtection& protection) {
    AuthSession session;
    const auto token =
        readStoredAccessToken(row.requiredText(QStringLiteral("access_token")), protection);
    // Refuses the whole row, so that no caller receives a session without its token.
    if (!token) throw RowMappingError("the access token cannot be unprotected");
    session.accessToken = *token;
    session.userId = row.requiredInt(QStringLiteral("user_id"));
    session.username = row.requiredText(QStringLiteral("username"));
    session.displayName = row.requiredText(QStringLiteral("display_name"));
    session.baseUrl = row.requiredText(QStringLiteral("base_url"));
    session.branchId = row.requiredText(QStringLiteral("branch_id"));
    session.branchName = row.requiredText(QStringLiteral("branch_name"));
    // NULL or an absent column reads as "tenant", the same default the table declares; a value
    // that is neither text nor NULL still throws.
    session.authScope =
        row.optionalText(QStringLiteral("auth_scope")).value_or(QStringLiteral("tenant"));
    session.storeId = row.optionalText(QStringLiteral("store_id")).value_or(QString());
    session.storeUuid = row.optionalText(QStringLiteral("store_uuid")).value_or(QString());
    session.storeCode = row.optionalText(QStringLiteral("store_code")).value_or(QString());
    session.storeName = row.optionalText(QStringLiteral("store_name")).value_or(QString());
    const auto savedAt = parseIso(row.requiredText(QStringLiteral("saved_at")));
    if (!savedAt) throw RowMappingError("saved_at is not ISO-8601");
    session.savedAt = *savedAt;
    return session;
}

}  // namespace dovrel
