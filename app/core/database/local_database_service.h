#pragma once

#include "core/database/db_row.h"
#include "core/database/table_rows.h"
#include "core/session/auth_session.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// The local store: the launcher database (app_meta and the one stored session) and the
// operational database of the open store, chosen by the session's scope key. The features
// map their own records onto the operational tables (their data/ folders). All calls run on
// the UI thread; failures are thrown as DatabaseError (RowMappingError for rows that break
// their mapping). Without an operational database, writes to it do nothing and reads give
// nothing.
class LocalDatabaseService {
public:
    static inline const QString launcherFileName = QStringLiteral("dovrel_pos_local.sqlite");
    static inline const QString legacyMigratedMetaKey =
        QStringLiteral("legacy_operational_migrated");

    // Opens the process-wide instance in the app-data folder; nothing more when it exists.
    static void initialize();
    // The process-wide instance; throws std::logic_error before initialize.
    static LocalDatabaseService& instance();
    // Drops the process-wide instance so that the next initialize starts afresh (tests).
    static void resetInstance();
    // A separate instance on the given folder, opened as initialize opens the program's.
    static std::unique_ptr<LocalDatabaseService> open(const QString& supportPath);

    ~LocalDatabaseService();
    LocalDatabaseService(const LocalDatabaseService&) = delete;
    LocalDatabaseService& operator=(const LocalDatabaseService&) = delete;

    const QString& supportPath() const { return supportPath_; }
    const std::optional<QString>& operationalScopeKey() const { return operationalScopeKey_; }
    bool hasOperationalDatabase() const { return operational_ != nullptr; }
    // The open store's database for the record tables of the features; null without one.
    std::shared_ptr<SqliteDatabase> operationalDatabase() const { return operational_; }

    // A connection of its own to the open store, for one long read on this thread (see
    // SqliteDatabase::openForReadingHere); it sees what is committed. Null without a store,
    // while the store's connection is in a transaction (its writes would not be seen yet), or
    // when it cannot be opened: the caller then reads through operationalDatabase().
    std::unique_ptr<SqliteDatabase> openOperationalReader() const;

    // Session and store scope.
    void configureForSession(const std::optional<AuthSession>& session,
                             bool allowLegacyMigration = false);
    void saveAuthSession(const AuthSession& session);
    std::optional<AuthSession> loadAuthSession();
    void clearAuthSession();

    // settings_pos documents: a JSON object from key to value.
    void savePosSettings(const nlohmann::ordered_json& entries);
    nlohmann::ordered_json loadPosSettings();
    // Only the given keys, so that one unreadable row of another feature doesn't stop a restore.
    nlohmann::ordered_json loadPosSettings(const QStringList& keys);
    bool hasPosSettings();
    void deletePosSettings(const QStringList& keys);

    // app_meta of the launcher database; always available.
    std::optional<QString> getMeta(const QString& key);
    void setMeta(const QString& key, const QString& value);

    std::optional<QString> getSyncState(const QString& key);
    void setSyncState(const QString& key, const std::optional<QString>& value);

    // Offline events; loaded newest first as objects with id, type, payload and created_at.
    void addOfflineEvent(const QString& id, const nlohmann::ordered_json& payload,
                         const QString& type);
    QList<nlohmann::ordered_json> loadOfflineEvents();
    void deleteOfflineEvents(const QStringList& ids);

    // Runs the work in one transaction on the operational database: all of it is stored or
    // none. False, without running it, when no operational database is open. Operations of
    // this service called from inside join the transaction. It takes the write lock at once,
    // making a download that holds the store give way: work that only reads uses readOperational.
    bool runInOperationalTransaction(const std::function<void(SqliteDatabase&)>& work);
    // Runs reads on the operational database as of one moment, without the write lock, so that
    // a long write of another connection (a download on its worker) goes on meanwhile. False,
    // without running it, when no operational database is open. Inside an open transaction it
    // joins that one.
    bool readOperational(const std::function<void(SqliteDatabase&)>& work);
    // Runs the work with `connection`, a connection of its own to the open store, as the
    // operational database: its open transaction is the one the work's operations join, so that
    // a write prepared on a worker and the window's own writes commit together. The store's
    // connection is back when the work ends, also by an exception.
    void runWithOperationalConnection(const std::shared_ptr<SqliteDatabase>& connection,
                                      const std::function<void()>& work);
    // Row helpers for the tables of recorded documents.
    void upsertOperationalRow(const QString& table, const DbRow& row);
    void deleteOperationalRow(const QString& table, const QString& id);
    // Whether the table holds a row with the id; false without an operational
    // database.
    bool hasOperationalRow(const QString& table, const QString& id);
    QList<DbRow> loadOperationalRows(const QString& table, const QString& orderColumn,
                                     SortOrder order = SortOrder::ascending);

private:
    LocalDatabaseService(std::shared_ptr<SqliteDatabase> launcher, QString supportPath);

    std::optional<QString> detectLegacyOperationalOwnerScope();
    std::optional<AuthSession> loadAuthSessionFromLauncher();
    void clearOperationalContext();

    std::shared_ptr<SqliteDatabase> launcher_;
    QString supportPath_;
    std::shared_ptr<SqliteDatabase> operational_;
    std::optional<QString> operationalScopeKey_;
    std::optional<QString> legacyOwnerScope_;
    bool legacyMigrated_ = false;
};

}  // namespace dovrel
