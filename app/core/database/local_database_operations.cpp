// The document, bookkeeping and row operations of LocalDatabaseService.
#include "core/database/local_database_service.h"

#include "core/database/database_error.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_read_snapshot.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "core/platform/platform_services.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dovrel {

namespace {

// dump() throws on text that is not valid UTF-8. Turning that into DatabaseError gives callers the
// one failure type they expect from the store.
QString jsonText(const nlohmann::ordered_json& value) {
    try {
        return QString::fromStdString(value.dump());
    } catch (const nlohmann::json::exception& e) {
        throw DatabaseError(std::string("a value cannot be written as JSON: ") + e.what());
    }
}

nlohmann::ordered_json parseJsonColumn(const DbRow& row, const QString& column) {
    // The last argument turns parser exceptions off: broken text comes back as a discarded value,
    // which becomes an error that names the column. The text null is valid JSON and passes as a
    // null value.
    auto value =
        nlohmann::ordered_json::parse(row.requiredText(column).toStdString(), nullptr, false);
    if (value.is_discarded()) {
        throw RowMappingError("column " + column.toStdString() + " is not JSON");
    }
    return value;
}

QList<SqlValue> sqlTexts(const QStringList& texts) {
    QList<SqlValue> values;
    values.reserve(texts.size());
    for (const QString& text : texts) values.append(text);
    return values;
}

// Reads the platform's clock rather than the system's directly, so whichever clock is installed
// there decides the stored times.
QString now() { return toIsoLocal(platform().clock->now()); }

}  // namespace

// Documents.

void LocalDatabaseService::savePosSettings(const nlohmann::ordered_json& entries) {
    auto db = operational_;
    if (!db) return;
    if (!entries.is_object()) throw DatabaseError("settings must be a map from key to value");
    // All values are turned into text before the table is touched, so one that cannot be written
    // throws with no row stored. An entry a = 1 gives the text 1, b = "x" gives "x" with its
    // quotes, and a null gives the text null, not an SQL NULL. Keys missing from the entries are
    // not deleted here.
    QList<DbRow> rows;
    for (const auto& [key, value] : entries.items()) {
        rows.append(DbRow{{QStringLiteral("key"), QString::fromStdString(key)},
                          {QStringLiteral("value"), jsonText(value)}});
    }
    upsertRows(*db, QStringLiteral("settings_pos"), rows);
}

nlohmann::ordered_json LocalDatabaseService::loadPosSettings() {
    // Starts as an empty object rather than null, so callers get a map even without a store or
    // without rows. A single value that is not JSON makes the whole load throw.
    auto settings = nlohmann::ordered_json::object();
    auto db = operational_;
    if (!db) return settings;
    SqliteStatement select = db->prepare(QStringLiteral("SELECT key, value FROM settings_pos"));
    while (select.step()) {
        const DbRow row = select.row();
        settings[row.requiredText(QStringLiteral("key")).toStdString()] =
            parseJsonColumn(row, QStringLiteral("value"));
    }
    return settings;
}

nlohmann::ordered_json LocalDatabaseService::loadPosSettings(const QStringList& keys) {
    auto settings = nlohmann::ordered_json::object();
    auto db = operational_;
    if (!db || keys.isEmpty()) return settings;
    // One mark for each key: three keys give "?, ?, ?". Only the marks go into the SQL text; the
    // keys themselves are bound. A key without a row is simply absent from the result, and a key
    // given twice still yields one entry.
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i) marks << QStringLiteral("?");
    SqliteStatement select = db->prepare(
        QStringLiteral("SELECT key, value FROM settings_pos WHERE key IN (%1)")
            .arg(marks.join(QStringLiteral(", "))));
    // SQLite numbers parameters from 1 and the list counts from 0, so keys[0] goes to parameter 1.
    for (qsizetype i = 0; i < keys.size(); ++i) select.bind(static_cast<int>(i + 1), keys[i]);
    while (select.step()) {
        const DbRow row = select.row();
        settings[row.requiredText(QStringLiteral("key")).toStdString()] =
            parseJsonColumn(row, QStringLiteral("value"));
    }
    return settings;
}

bool LocalDatabaseService::hasPosSettings() {
    auto db = operational_;
    if (!db) return false;
    SqliteStatement select = db->prepare(QStringLiteral("SELECT 1 FROM settings_pos LIMIT 1"));
    // The first step succeeds only if there is a row; no value is read or parsed, so an unreadable
    // setting still counts.
    return select.step();
}

void LocalDatabaseService::deletePosSettings(const QStringList& keys) {
    if (auto db = operational_) {
        deleteRowsWhereIn(*db, QStringLiteral("settings_pos"), QStringLiteral("key"),
                          sqlTexts(keys));
    }
}

// Sync bookkeeping.

std::optional<QString> LocalDatabaseService::getSyncState(const QString& key) {
    auto db = operational_;
    if (!db) return std::nullopt;
    const auto row =
        db->queryFirst(QStringLiteral("SELECT value FROM sync_state WHERE key = ? LIMIT 1"), {key});
    // A key never stored and a store that is not open look the same to the caller: both give
    // nullopt.
    if (!row) return std::nullopt;
    return row->optionalText(QStringLiteral("value"));
}

void LocalDatabaseService::setSyncState(const QString& key, const std::optional<QString>& value) {
    if (auto db = operational_) {
        // An absent value is still written as a row for the key; it does not delete the key's row.
        upsertRow(
            *db, QStringLiteral("sync_state"),
            DbRow{{QStringLiteral("key"), key}, {QStringLiteral("value"), sqlOptionalText(value)}});
    }
}

// Offline events.

void LocalDatabaseService::addOfflineEvent(const QString& id, const nlohmann::ordered_json& payload,
                                           const QString& type) {
    auto db = operational_;
    if (!db) return;
    // created_at is taken at the time of the call, so writing an id again also brings a new time,
    // which moves the event in the newest-first order.
    upsertRow(*db, QStringLiteral("offline_events"),
              DbRow{{QStringLiteral("id"), id},
                    {QStringLiteral("type"), type},
                    {QStringLiteral("payload"), jsonText(payload)},
                    {QStringLiteral("created_at"), now()}});
}

QList<nlohmann::ordered_json> LocalDatabaseService::loadOfflineEvents() {
    auto db = operational_;
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("offline_events"), QStringLiteral("created_at"),
                      SortOrder::descending, [](const DbRow& row) {
                          // The payload is parsed back into a JSON value rather than handed out as
                          // text. An event that cannot be parsed throws out of the whole load, so
                          // no partial list is returned.
                          nlohmann::ordered_json event = nlohmann::ordered_json::object();
                          event["id"] = row.requiredText(QStringLiteral("id")).toStdString();
                          event["type"] = row.requiredText(QStringLiteral("type")).toStdString();
                          event["payload"] = parseJsonColumn(row, QStringLiteral("payload"));
                          event["created_at"] =
                              row.requiredText(QStringLiteral("created_at")).toStdString();
                          return event;
                      });
}

void LocalDatabaseService::deleteOfflineEvents(const QStringList& ids) {
    if (auto db = operational_) {
        deleteRowsWhereIn(*db, QStringLiteral("offline_events"), QStringLiteral("id"),
                          sqlTexts(ids));
    }
}

// Recorded documents.

bool LocalDatabaseService::runInOperationalTransaction(
    const std::function<void(SqliteDatabase&)>& work) {
    // The local copy keeps this connection alive until the transaction has ended, even if the work
    // closes or replaces the service's store.
    auto db = operational_;
    if (!db) return false;
    SqliteTransaction transaction(*db);
    work(*db);
    // Reached only if the work returns; an exception passes over it, and the transaction ends
    // without its changes being stored.
    transaction.commit();
    return true;
}

bool LocalDatabaseService::readOperational(const std::function<void(SqliteDatabase&)>& work) {
    auto db = operational_;
    if (!db) return false;
    // Must be in place before the first read and live until the work ends, since it is what holds
    // the reads to one moment.
    const SqliteReadSnapshot snapshot(*db);
    work(*db);
    return true;
}

void LocalDatabaseService::runWithOperationalConnection(
    const std::shared_ptr<SqliteDatabase>& connection, const std::function<void()>& work) {
    // Both pointers are tested before their paths are compared. Equal paths also mean that
    // operationalScopeKey_ still fits while the lent connection is in place.
    if (!operational_ || !connection || connection->path() != operational_->path()) {
        throw std::logic_error("a lent connection must reach the open store");
    }
    // Holds a reference to the member and a copy of the connection in it. The copy has to be taken
    // before the assignment below, or the lent connection would be put back instead of the store's
    // own. A nested call puts back the connection it found, so the levels unwind in order.
    struct Restore {
        std::shared_ptr<SqliteDatabase>& slot;
        std::shared_ptr<SqliteDatabase> own;
        ~Restore() { slot = std::move(own); }
    } restore{operational_, operational_};
    operational_ = connection;
    // Every operation called from here reads operational_ afresh and so lands on the lent
    // connection. Committing is left to whoever owns that connection's transaction.
    work();
}

void LocalDatabaseService::upsertOperationalRow(const QString& table, const DbRow& row) {
    if (auto db = operational_) upsertRow(*db, table, row);
}

void LocalDatabaseService::deleteOperationalRow(const QString& table, const QString& id) {
    if (auto db = operational_) deleteRowById(*db, table, id);
}

bool LocalDatabaseService::hasOperationalRow(const QString& table, const QString& id) {
    auto db = operational_;
    if (!db) return false;
    // A table name cannot be a bound parameter, so it is quoted into the text, while the id is
    // bound. The table must have an id column.
    const QString sql = QStringLiteral("SELECT 1 AS one FROM %1 WHERE id = ?");
    return db->queryFirst(sql.arg(quotedIdentifier(table)), {id}).has_value();
}

QList<DbRow> LocalDatabaseService::loadOperationalRows(const QString& table,
                                                       const QString& orderColumn,
                                                       SortOrder order) {
    auto db = operational_;
    // An empty list can mean an empty table or no open store; hasOperationalDatabase tells the two
    // apart.
    if (!db) return {};
    return loadRowsOrdered(*db, table, orderColumn, order);
}

}  // namespace dovrel
