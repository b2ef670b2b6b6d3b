#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_provider.h"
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

    // The stored value of the trail's key exactly as text, none when absent.
    std::optional<QString> storedText() {
        std::optional<QString> text;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            const auto row =
                sql.queryFirst(QStringLiteral("SELECT value FROM settings_pos WHERE key = ?"),
                               {AuditLogController::storageKey});
            if (row) text = row->optionalText(QStringLiteral("value"));
        });
        return text;
    }

    Json stored() {
        const auto text = storedText();
        return text ? Json::parse(text->toStdString()) : Json();
    }

    void storeText(const QString& text) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            sql.execute(QStringLiteral("INSERT OR REPLACE INTO settings_pos (key, value) "
                                       "VALUES (?, ?)"),
                        {AuditLogController::storageKey, text});
        }));
    }
};

}  // namespace dovrel::test
