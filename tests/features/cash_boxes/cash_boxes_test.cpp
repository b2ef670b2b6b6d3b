/*
 * Follows cash boxes, transfers and the selected box from the stored settings document to the
 * provider state, for a demo store and a real one. The fixture keeps one database and can replace
 * the provider container on top of it, so a test stores JSON, calls restart() and sees what a
 * fresh start reads. Reading is lenient and must not write its repairs back.
 */
#include "core/config/build_settings.h"
#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/cash_boxes/application/cash_boxes_providers.h"
#include "features/cash_boxes/data/cash_box_json.h"
#include "features/cash_boxes/data/cash_box_transfer_json.h"
#include "features/cash_boxes/domain/cash_box_seeds.h"
#include "support/test_environment.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

AuthSession storeSession() {
    AuthSession s;
    s.accessToken = u"server-token"_s;
    s.userId = 7;
    s.username = u"admin"_s;
    s.displayName = u"سارة"_s;
    s.baseUrl = u"https://api.example.test"_s;
    s.storeUuid = u"store-a"_s;
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

// The same session but with the local demo token and no store, which is what makes it a demo
// session.
AuthSession demoSession() {
    AuthSession s = storeSession();
    s.accessToken = BuildSettings::localDemoToken();
    s.storeUuid.clear();
    return s;
}

// ordered_json keeps keys in the order they were written, so comparing this list checks the order
// of the fields too.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (const auto& item : map.items()) keys << QString::fromStdString(item.key());
    return keys;
}

class CashBoxes : public ::testing::Test {
protected:
    CashBoxes() { restart(); }

    // Starts the providers afresh on the same database, so whatever the state held is read from
    // the store again.
    void restart() {
        container.reset();
        container = std::make_unique<ProviderContainer>();
        // The container gets a plain pointer; the fixture goes on owning the database.
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container->read(authSessionProvider);
    }
    void signIn(const AuthSession& session) { container->read(authSessionProvider).save(session); }

    // A reference into the container's state, so take it again after restart().
    const QList<CashBox>& boxes() { return container->read(cashBoxesProvider).state(); }
    const QList<CashBoxTransfer>& transfers() {
        return container->read(cashBoxTransfersProvider).state();
    }
    const std::optional<QString>& selected() {
        return container->read(selectedCashBoxProvider).state();
    }
    // A missing key gives a null value and does not throw.
    Json stored(const char* key) { return db->loadPosSettings().value(key, Json()); }
    // Hands over a document with this one key. Tests store two keys in turn and find both, so
    // saving must leave the other keys in place.
    void store(const char* key, Json value) {
        Json document = Json::object();
        document[key] = std::move(value);
        db->savePosSettings(document);
    }

    // The order matters: the database opens in a folder of env, and the container, declared last,
    // is destroyed before the database it points to.
    test::TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(CashBoxes, ADemoStoreGetsTheSeedsWrittenAndARealStoreNothing) {
    signIn(demoSession());
    ASSERT_EQ(boxes(), seedCashBoxes());
    EXPECT_EQ(transfers(), seedCashBoxTransfers());
    EXPECT_EQ(selected(), u"cashbox-main"_s);
    const Json storedBoxes = stored("cash_boxes_records");
    ASSERT_EQ(storedBoxes.size(), 5u);
    EXPECT_EQ(keysOf(storedBoxes[0]),
              (QStringList{u"id"_s, u"name"_s, u"type"_s, u"branch_id"_s, u"account_id"_s,
                           u"opening_balance"_s, u"current_balance"_s, u"is_active"_s, u"notes"_s,
                           u"is_primary"_s}));
    EXPECT_EQ(storedBoxes[0]["type"], "main");
    EXPECT_EQ(storedBoxes[0]["current_balance"], 252100.0);
    // A box without a branch is written with an explicit null; the key is not left out.
    EXPECT_TRUE(storedBoxes[4]["branch_id"].is_null());
    EXPECT_EQ(storedBoxes[4]["account_id"], "acc-bank");
    const Json storedTransfers = stored("cash_box_transfers_records");
    ASSERT_EQ(storedTransfers.size(), 1u);
    EXPECT_EQ(
        keysOf(storedTransfers[0]),
        (QStringList{u"id"_s, u"transfer_number"_s, u"from_cash_box_id"_s, u"to_cash_box_id"_s,
                     u"amount"_s, u"branch_id"_s, u"created_at"_s, u"created_by"_s, u"note"_s}));
    EXPECT_EQ(storedTransfers[0]["created_at"], "2026-04-18T09:20:00.000");
    // The selection above was worked out from the primary box, and working it out does not store
    // it.
    EXPECT_FALSE(db->loadPosSettings().contains("selected_cash_box_id"));

    // The demo store's records must not show through after the change of session, and merely
    // reading the lists writes nothing for the real store.
    signIn(storeSession());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(transfers().isEmpty());
    EXPECT_FALSE(selected());
    EXPECT_TRUE(db->loadPosSettings().empty());
}

TEST_F(CashBoxes, StoredListsComeBackInStoredOrderReadLeniently) {
    signIn(demoSession());
    // Each element tests a repair: the unknown type "safe" becomes branch, the text "1500.5"
    // becomes a number, missing flags become active and not primary, and the text that is no box
    // is skipped, leaving two of three.
    store("cash_boxes_records", Json::parse(R"([
        {"id": "box-b", "name": "ب", "type": "safe", "opening_balance": "1500.5"},
        {"id": "box-a", "type": "bank", "is_active": false, "is_primary": true,
         "branch_id": "branch-karada"},
        "not a box"
    ])"));
    store("cash_box_transfers_records", Json::parse(R"([
        {"id": "t-1", "amount": "250", "created_at": "not a time", "note": "نقل"}
    ])"));
    restart();

    ASSERT_EQ(boxes().size(), 2);
    const CashBox& b = boxes()[0];
    EXPECT_EQ(b.id, u"box-b"_s);
    EXPECT_EQ(b.type, CashBoxType::branch);
    EXPECT_EQ(b.openingBalance, 1500.5);
    EXPECT_TRUE(b.isActive);
    EXPECT_FALSE(b.isPrimary);
    EXPECT_FALSE(b.branchId);
    const CashBox& a = boxes()[1];
    EXPECT_EQ(a.type, CashBoxType::bank);
    EXPECT_FALSE(a.isActive);
    EXPECT_EQ(a.branchId, u"branch-karada"_s);
    // With no stored selection the primary box is taken, though it is second in the list and
    // inactive.
    EXPECT_EQ(selected(), u"box-a"_s);

    ASSERT_EQ(transfers().size(), 1);
    const CashBoxTransfer& t = transfers()[0];
    EXPECT_EQ(t.amount, 250);
    // The stored transfer has no branch and no creator, and its time cannot be read; these come
    // from defaults, the time from the test clock.
    EXPECT_EQ(t.branchId, u"branch-main"_s);
    EXPECT_EQ(t.createdBy, u"system"_s);
    EXPECT_EQ(t.createdAt, env.clock().now());
    EXPECT_EQ(t.note, u"نقل"_s);
    // Nothing is written back over what was stored, the element that is no box included.
    EXPECT_EQ(stored("cash_boxes_records").size(), 3u);
    // The default creator stays in the state: the stored element still has no such key, which
    // reads as null here.
    EXPECT_EQ(stored("cash_box_transfers_records")[0]["created_by"], nullptr);
}

TEST_F(CashBoxes, TheSelectionIsTheStoredOneElseThePrimaryBox) {
    signIn(demoSession());
    store("selected_cash_box_id", "cashbox-karada");
    restart();
    EXPECT_EQ(selected(), u"cashbox-karada"_s);

    store("selected_cash_box_id", "");
    // The stored list holds one box that is not primary. It is not taken for want of a better one;
    // the selection stays empty.
    CashBox notPrimary = seedCashBoxes()[1];
    store("cash_boxes_records", Json::array({cashBoxToJson(notPrimary)}));
    restart();
    EXPECT_FALSE(selected());
}

TEST_F(CashBoxes, AStoredDocumentThatIsNotAListIsLeftAsItIs) {
    signIn(demoSession());
    // These braces make an object with the key "not", not an array.
    store("cash_boxes_records", Json{{"not", "a list"}});
    restart();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(selected());
    EXPECT_EQ(stored("cash_boxes_records"), (Json{{"not", "a list"}}));
}

TEST(CashBoxJson, MapsRoundTrip) {
    for (const CashBox& box : seedCashBoxes()) {
        EXPECT_EQ(cashBoxFromJson(cashBoxToJson(box)), box);
    }
    const CashBoxTransfer transfer = seedCashBoxTransfers().first();
    // The time passed in differs from the seed's, so equality shows that created_at was read from
    // the JSON.
    EXPECT_EQ(cashBoxTransferFromJson(cashBoxTransferToJson(transfer), TimePoint{}), transfer);
}

}  // namespace
}  // namespace dovrel
