#pragma once

namespace dovrel {

class SqliteDatabase;

inline constexpr int kLauncherSchemaVersion = 6;

// app_meta and auth_session, if missing.
void createLauncherSchema(SqliteDatabase& db);
// From a stored version below 6: the missing tables, then every later column step.
void upgradeLauncherSchema(SqliteDatabase& db, int oldVersion);
// Opens the launcher file at version 6, creating or upgrading it.
void prepareLauncherDatabase(SqliteDatabase& db);

}  // namespace dovrel
