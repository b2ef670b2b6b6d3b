/*
 * Opens a store with the saved session s-1 and hands that same store to a fresh provider
 * container, so a test can change settings through controllers and then look at what was stored.
 * One helper writes rows straight into the session's SQLite file, past the service. The rest turn
 * JSON keys into string lists that are easy to compare.
 */
#pragma once

#include "core/database/local_database_fixture.h"
#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace dovrel::test {

// A store session open on a fresh store, and a container whose controllers use it.
class SettingsStoreTest : public LocalDatabaseTest {
protected:
    std::unique_ptr<LocalDatabaseService> store;
    // Declared after the store, so it is destroyed first, while the store its controllers point to
    // still exists.
    std::unique_ptr<ProviderContainer> container;

    void SetUp() override {
        store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
        container = std::make_unique<ProviderContainer>();
        // The provider yields a pointer to the store, not the store itself; the fixture stays the
        // owner.
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(store.get());
        });
    }

    std::unique_ptr<SqliteDatabase> operationalFile() {
        // The name carries the id of the session saved in SetUp, so the two must change together.
        return raw(QStringLiteral("dovrel_pos_s-1.sqlite"));
    }

    // A settings_pos value exactly as given, JSON or not.
    void storeRawSetting(const QString& key, const QString& valueText) {
        operationalFile()->execute(
            QStringLiteral("INSERT OR REPLACE INTO settings_pos (key, value) VALUES (?, ?)"),
            {key, valueText});
    }

    nlohmann::ordered_json stored() { return store->loadPosSettings(); }

    QStringList storedKeys() {
        // Kept in a local because items() only refers to the value; looping over the items of a
        // temporary would leave it dangling.
        const nlohmann::ordered_json values = stored();
        QStringList keys;
        for (const auto& item : values.items()) keys << QString::fromStdString(item.key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

inline QStringList sorted(QStringList keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Keeps the map's own order, unlike storedKeys(), which sorts.
inline QStringList keysOf(const nlohmann::ordered_json& map) {
    QStringList keys;
    for (const auto& item : map.items()) keys << QString::fromStdString(item.key());
    return keys;
}

}  // namespace dovrel::test
