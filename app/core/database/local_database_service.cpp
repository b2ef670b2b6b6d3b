/*
 * Opens the launcher database and, from the session stored in it, the one store database that goes
 * with that session. Opening, loading, saving and clearing a session all lead to
 * configureForSession or clearOperationalContext, which change the store's connection and its
 * scope key together. The scope key picks the file name, so a change of scope means a change of
 * file. Records of the old single-file layout are copied on the way, but only into the still empty
 * file of the scope that owned them when the launcher was opened.
 */
#include "core/database/local_database_service.h"

#include "core/database/access_token_protection.h"
#include "core/database/auth_session_row_mapping.h"
#include "core/database/database_error.h"
#include "core/database/database_log.h"
#include "core/database/document_branch_gate.h"
#include "core/database/launcher_schema.h"
#include "core/database/legacy_operational_data.h"
#include "core/database/operational_schema.h"
#include "core/database/scope_key.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace dovrel {

namespace {

// Created on first use and shared by initialize, instance and resetInstance; an empty pointer
// means not initialised.
std::unique_ptr<LocalDatabaseService>& processInstance() {
    static std::unique_ptr<LocalDatabaseService> service;
    return service;
}

DataProtection& dataProtection() {
    // A logic_error, not a runtime_error: it passes the handlers below that remove an unreadable
    // session, so a missing setup step does not cost the user the stored one.
    if (!platform().dataProtection) throw std::logic_error("no data protection is installed");
    return *platform().dataProtection;
}

// Opens and prepares a database file. A file SQLite cannot read as a database is named with
// its folder, so that it can be restored from a backup; it is never written over.
std::shared_ptr<SqliteDatabase> openDatabaseFile(
    const QString& path, const std::function<void(SqliteDatabase&)>& prepare) {
    try {
        std::shared_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
        prepare(*db);
        return db;
    } catch (const DatabaseError& e) {
        // SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is
        // 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Other failures, such as a locked file, are
        // passed on unchanged and not reported as damage.
        const int primary = e.sqliteCode() & 0xff;
        if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) throw;
        const QFileInfo file(path);
        qCWarning(logDatabase, "the database file %s cannot be read: %s", qUtf8Printable(path), e.what());
        throw ShownDatabaseError(
            QStringLiteral("ملف البيانات «%1» في المجلد «%2» تالف ولا يمكن قراءته. لم يُغيَّر "
                           "الملف: استرجعه من نسخة احتياطية، ثم شغّل البرنامج من جديد.")
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()))
                .toStdString(),
            e.sqliteCode());
    }
}

void createPrivateFolder(const QString& path) {
    // mkpath also succeeds for a folder that already exists, so the owner-only permissions are
    // requested again at each start.
    if (!QDir().mkpath(path)) throw DatabaseError("cannot create the folder " + path.toStdString());
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

void LocalDatabaseService::initialize() {
    if (processInstance()) return;
    // If open throws, nothing is assigned and a later call can try again.
    processInstance() = open(platform().folders->appDataFolder());
}

LocalDatabaseService& LocalDatabaseService::instance() {
    if (!processInstance()) throw std::logic_error("the local database is not initialised");
    return *processInstance();
}

// Destroys the service, so references obtained from instance() must not be used afterwards.
void LocalDatabaseService::resetInstance() { processInstance().reset(); }

std::unique_ptr<LocalDatabaseService> LocalDatabaseService::open(const QString& supportPath) {
    SqliteDatabase::initializeLibrary();
    createPrivateFolder(supportPath);
    std::shared_ptr<SqliteDatabase> launcher = openDatabaseFile(
        QDir(supportPath).filePath(launcherFileName), [](SqliteDatabase& db) {
            // Removed session rows are overwritten, not left in free pages.
            db.exec(QStringLiteral("PRAGMA secure_delete = ON"));
            prepareLauncherDatabase(db);
        });

    std::unique_ptr<LocalDatabaseService> service(
        new LocalDatabaseService(std::move(launcher), supportPath));
    // Has to come before configureForSession, which compares the owner's scope with the session's
    // to decide whether the old records are copied.
    service->legacyOwnerScope_ = service->detectLegacyOperationalOwnerScope();
    // The session itself is restored later by its own store; here it only picks the file.
    service->configureForSession(service->loadAuthSessionFromLauncher(), true);
    return service;
}

std::unique_ptr<SqliteDatabase> LocalDatabaseService::openOperationalReader() const {
    // While a lent connection stands in for the store's own, it is that one's transaction that
    // counts here.
    if (!operational_ || operational_->inTransaction()) return nullptr;
    try {
        return SqliteDatabase::openForReadingHere(operational_->path());
    } catch (const DatabaseError& e) {
        qCWarning(logDatabase, "no reading connection of its own; the store's reads instead: %s",
                  e.what());
        return nullptr;
    }
}

LocalDatabaseService::LocalDatabaseService(std::shared_ptr<SqliteDatabase> launcher,
                                           QString supportPath)
    : launcher_(std::move(launcher)), supportPath_(std::move(supportPath)) {}

LocalDatabaseService::~LocalDatabaseService() = default;

std::optional<QString> LocalDatabaseService::detectLegacyOperationalOwnerScope() {
    if (getMeta(legacyMigratedMetaKey)) return std::nullopt;
    if (!launcherContainsLegacyOperationalData(*launcher_)) return std::nullopt;
    // The old records carry no scope of their own here, so they are taken to belong to the session
    // stored at opening. Without a session there is no owner, and nothing is copied for whoever
    // signs in later while this instance lives.
    return scopeKeyForSession(loadAuthSessionFromLauncher());
}

std::optional<AuthSession> LocalDatabaseService::loadAuthSessionFromLauncher() {
    const auto row = launcher_->queryFirst(QStringLiteral("SELECT * FROM auth_session"));
    if (!row) return std::nullopt;
    AuthSession session;
    try {
        session = authSessionFromRow(*row, dataProtection());
    } catch (const std::runtime_error& e) {
        // A session that cannot be read is no session; the user signs in again.
        qCWarning(logDatabase, "the stored session cannot be read and is removed: %s", e.what());
        launcher_->exec(QStringLiteral("DELETE FROM auth_session"));
        return std::nullopt;
    }
    if (!isProtectedAccessToken(row->requiredText(QStringLiteral("access_token")))) {
        // Written in the clear by an older version.
        try {
            // Needs no WHERE, as the table holds just the one session. A failure is only logged,
            // and the session read above is still returned.
            launcher_->execute(QStringLiteral("UPDATE auth_session SET access_token = ?"),
                               {protectAccessToken(session.accessToken, dataProtection())});
            // Old page images with the clear token go with the log.
            launcher_->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        } catch (const std::runtime_error& e) {
            qCWarning(logDatabase, "the stored access token could not be protected: %s", e.what());
        }
    }
    return session;
}

void LocalDatabaseService::configureForSession(const std::optional<AuthSession>& session,
                                               bool allowLegacyMigration) {
    const std::optional<QString> key = scopeKeyForSession(session);
    if (!key) {
        clearOperationalContext();
        return;
    }
    // Signing in again within the same scope keeps the open connection, so pointers handed out by
    // operationalDatabase() still reach the current store.
    if (operational_ && operationalScopeKey_ == key) return;

    // The new file is ready before the current one is closed; a failure here leaves the
    // current one open.
    std::shared_ptr<SqliteDatabase> next =
        openDatabaseFile(QDir(supportPath_).filePath(operationalDatabaseFileName(*key)),
                         [](SqliteDatabase& db) { prepareOperationalDatabase(db); });

    // The key is set at this point, so an absent owner scope never matches it. Requiring an empty
    // target matters because the copy deletes the target's rows first: a store that already has
    // records of its own would lose them.
    if (allowLegacyMigration && !legacyMigrated_ && legacyOwnerScope_ == key &&
        operationalDatabaseIsEmpty(*next)) {
        try {
            // The older layout's records are the shop's own, whatever branch they name.
            const DownloadWrites held(next.get());
            migrateLegacyOperationalData(*launcher_, *next);
            // The file was prepared before the old rows arrived, so these steps are run once more
            // now that the rows are in.
            moveRecordDocuments(*next);
            addIncomeEntryColumns(*next);
            legacyMigrated_ = true;
            // Written after the copy and both steps, so the marker stands for a finished move;
            // detectLegacyOperationalOwnerScope then finds no owner at later starts.
            setMeta(legacyMigratedMetaKey, *key);
        } catch (const std::runtime_error& e) {
            // The store still opens; without the marker a later start tries again.
            qCWarning(logDatabase, "the legacy data could not be copied into the store's file: %s", e.what());
        }
    }

    // Replaces the old connection only now that the new file is open. The old one closes when its
    // last holder lets go, which may be a caller that still keeps a pointer from
    // operationalDatabase().
    operational_ = std::move(next);
    operationalScopeKey_ = key;
}

void LocalDatabaseService::clearOperationalContext() {
    operational_.reset();
    operationalScopeKey_.reset();
}

void LocalDatabaseService::saveAuthSession(const AuthSession& session) {
    // The session is stored before its store is opened, so an exception from configureForSession
    // comes after the session was written. Old records are not copied on this path, as the second
    // argument stays false.
    upsertRow(*launcher_, QStringLiteral("auth_session"),
              authSessionToRow(session, dataProtection()));
    configureForSession(session);
}

std::optional<AuthSession> LocalDatabaseService::loadAuthSession() {
    std::optional<AuthSession> session = loadAuthSessionFromLauncher();
    // A missing or unreadable session arrives here as nullopt and closes the store that was open.
    configureForSession(session, true);
    return session;
}

void LocalDatabaseService::clearAuthSession() {
    // If the delete throws, the store stays open, so the stored session and the open store do not
    // drift apart.
    launcher_->exec(QStringLiteral("DELETE FROM auth_session"));
    clearOperationalContext();
}

std::optional<QString> LocalDatabaseService::getMeta(const QString& key) {
    const auto row = launcher_->queryFirst(
        QStringLiteral("SELECT value FROM app_meta WHERE key = ? LIMIT 1"), {key});
    if (!row) return std::nullopt;
    return row->optionalText(QStringLiteral("value"));
}

void LocalDatabaseService::setMeta(const QString& key, const QString& value) {
    // OR REPLACE overwrites an earlier value only through a uniqueness rule on key; the table must
    // keep one.
    launcher_->execute(QStringLiteral("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?, ?)"),
                       {key, value});
}

}  // namespace dovrel
