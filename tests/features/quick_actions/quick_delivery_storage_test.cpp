#include "core/database/sqlite_database.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/quick_actions/data/quick_delivery_json.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

using QuickDeliveryStorageTest = StoreTest;

TEST_F(QuickDeliveryStorageTest, TheOldDocumentBecomesRowsOnceAndReadsAsItWasWritten) {
    signIn();
    storeDocument("quick_delivery_entries", Json::parse(R"([
        {"id": "quick-delivery-2", "customer_name": "علي", "phone": "0770", "address": "المنصور",
         "driver_name": "حسن", "amount": 2500.0, "branch_id": "branch-main",
         "created_at": "2026-04-18T09:15:00.000"},
        {"id": 42, "customer_name": null, "created_at": "not a date"}
    ])"));
    EXPECT_TRUE(stored("quick_delivery_entries").is_null());
    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).id, u"quick-delivery-2"_s);
    EXPECT_EQ(entries.at(0).amount, 2500);
    EXPECT_EQ(entries.at(0).createdAt, localTime(2026, 4, 18, 9, 15));
    EXPECT_EQ(entries.at(1).id, u"42"_s);
    EXPECT_EQ(entries.at(1).customerName, QString());
    EXPECT_EQ(entries.at(1).amount, 0);
    EXPECT_EQ(entries.at(1).createdAt, env.clock().now());
    double summed = -1;
    db->runInOperationalTransaction([&](SqliteDatabase& d) {
        summed = d.queryFirst(u"SELECT sum(amount) AS s FROM quick_deliveries"_s)->requiredNumber(u"s"_s);
    });
    EXPECT_EQ(summed, 2500);

    // Opening the store again moves nothing twice.
    storeDocument("unrelated", Json::array());
    EXPECT_EQ(container->read(quickDeliveryProvider).latest(10).size(), 2);
}

TEST_F(QuickDeliveryStorageTest, ADocumentThatIsNoListGivesNoEntries) {
    signIn();
    storeDocument("quick_delivery_entries", Json::object({{"id", "x"}}));
    EXPECT_TRUE(container->read(quickDeliveryProvider).latest(10).isEmpty());
}

TEST_F(QuickDeliveryStorageTest, EntriesAreWrittenWithTheirEightKeysNewestFirst) {
    signIn();
    QuickDeliveryEntry first;
    first.id = u"quick-delivery-1"_s;
    first.amount = 2500;
    first.branchId = u"branch-main"_s;
    first.createdAt = localTime(2026, 4, 19, 10, 30, 0, 120457);
    QuickDeliveryEntry second = first;
    second.id = u"quick-delivery-2"_s;
    ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(first));
    ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(second));
    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0), second);
    EXPECT_EQ(entries.at(1), first);
    EXPECT_EQ(quickDeliveryToJson(first).dump(),
              R"({"id":"quick-delivery-1","customer_name":"","phone":"","address":"","driver_name":"","amount":2500.0,"branch_id":"branch-main","created_at":"2026-04-19T10:30:00.120457"})");
}

}  // namespace
}  // namespace dovrel::test
