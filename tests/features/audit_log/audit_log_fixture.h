#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dovrel::test {

using Json = nlohmann::ordered_json;

inline AuthSession auditStoreSession(const QString& storeUuid, const QString& displayName) {
    AuthSession s;
    s.accessToken = QStringLiteral("token-") + storeUuid;
    s.userId = 7;
    s.username = QStringLiteral("sara");
    s.displayName = displayName;
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.storeUuid = storeUuid;
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

inline AuditLogController::RecordArgs saleRecord(const QString& number) {
    AuditLogController::RecordArgs args;
    args.action = AuditLogAction::recordSale;
    args.module = QStringLiteral("sales");
    args.branchId = QStringLiteral("branch-main");
    args.entityId = QStringLiteral("sale-") + number;
    args.entityLabel = QStringLiteral("INV-") + number;
    args.description = QStringLiteral("تم حفظ فاتورة بيع");
    return args;
}

// A store on disk, and containers built on it the way the program builds them.
class AuditLogTest : public ::testing::Test {
protected:
    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    std::unique_ptr<ProviderContainer> container;

    void signIn(const QString& displayName = QStringLiteral("سارة"),
                const QString& store = QStringLiteral("store-a")) {
        db->saveAuthSession(auditStoreSession(store, displayName));
    }

    // A new container, as after a restart; the previous one is gone first.
    ProviderContainer& restart() {
        container.reset();
        container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        return *container;
    }

    AuditLogController& auditLog() { return container->read(auditLogProvider); }

    // Every stored entry as its row holds it (data and columns), newest first.
    Json stored() {
        Json list = Json::array();
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row :
                 sql.query(QStringLiteral("SELECT * FROM audit_entries ORDER BY seq DESC"))) {
                list.push_back(auditEntryRecord(row));
            }
        });
        return list;
    }

    // The rows' data exactly as text, newest first.
    QStringList storedTexts() {
        QStringList texts;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row :
                 sql.query(QStringLiteral("SELECT data FROM audit_entries ORDER BY seq DESC"))) {
                texts << row.requiredText(QStringLiteral("data"));
            }
        });
        return texts;
    }

    // What was kept aside from the trail's old document, by position (-1: the
    // whole value).
    QList<std::pair<std::int64_t, QString>> unread() {
        QList<std::pair<std::int64_t, QString>> kept;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row :
                 sql.query(QStringLiteral("SELECT position, raw FROM unread_records WHERE kind = "
                                          "'audit_log_records' ORDER BY rowid"))) {
                kept.append({row.requiredInt(QStringLiteral("position")),
                             row.requiredText(QStringLiteral("raw"))});
            }
        });
        return kept;
    }

    bool documentStored() {
        return db->loadPosSettings({QStringLiteral("audit_log_records")})
            .contains("audit_log_records");
    }

    // The trail as older versions kept it, one settings document, taken into rows
    // as the store is opened again. Drop the container first (restart).
    void storeDocument(const QString& text) {
        container.reset();
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            sql.execute(QStringLiteral("INSERT OR REPLACE INTO settings_pos (key, value) "
                                       "VALUES ('audit_log_records', ?)"),
                        {text});
        }));
        db.reset();
        db = LocalDatabaseService::open(env.appDataFolder());
    }
};

}  // namespace dovrel::test
