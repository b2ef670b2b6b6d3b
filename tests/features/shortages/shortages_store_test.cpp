/*
 * Checks the shortages controller against a real SQLite store: the order of entries, numbering,
 * permissions, seeding, the move from an old stored document to rows, and behaviour under locks
 * and failed writes. Tests change entries through the controller, then compare what it answers
 * with the rows actually stored. A restart between the two shows what survives outside memory. The
 * test clock starts at 10:30 on 19 April 2026 and moves when a test advances it, so numbers and
 * times can be compared exactly.
 */
#include "features/shortages/shortages_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/write_give_way.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::shortage;
using Json = nlohmann::ordered_json;

class ShortagesStoreTest : public test::ShortagesTest {
protected:
    // Reads the rows themselves and not the controller, so a change that stayed in memory would
    // show up as a difference.
    QStringList storedIds() {
        QStringList ids;
        for (const Json& object : recordsOf("shortage_entries")) {
            ids << QString::fromStdString(object["id"].get<std::string>());
        }
        return ids;
    }
    // Sorting by rowid gives the records in the order they were put aside, which need not be their
    // order in the old document. The position column tells where each one stood there.
    QList<std::pair<std::int64_t, QString>> unread() {
        QList<std::pair<std::int64_t, QString>> kept;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row : sql.query(
                     u"SELECT position, raw FROM unread_records WHERE kind = "
                     u"'shortage_entries_records' ORDER BY rowid"_s)) {
                kept.append({row.requiredInt(u"position"_s), row.requiredText(u"raw"_s)});
            }
        });
        return kept;
    }
};

TEST_F(ShortagesStoreTest, AddedEntriesGoFirstAndAreStoredAsTheirOwnRows) {
    const TimePoint now = env.clock().now();
    ASSERT_TRUE(shortages().addEntry(shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 4, now)));
    // Older than the first, and still listed before it.
    ASSERT_TRUE(shortages().addEntry(
        shortage(u"s-2"_s, u"SHR-20260419-0002"_s, u"رز"_s, 2, now - std::chrono::hours(48))));

    // The time of creation plays no part in the order: s-2 is 48 hours older but was added last,
    // so it leads.
    EXPECT_EQ(listed(), (QStringList{u"s-2"_s, u"s-1"_s}));
    const Json stored = recordsOf("shortage_entries");
    ASSERT_EQ(stored.size(), 2u);
    // The JSON type keeps keys in their order, so comparing the dumped text checks the names,
    // values and order of the fields together. Parsing the expected text and dumping it again
    // evens out its spacing. Index 1 is s-1, as the rows come back newest addition first.
    EXPECT_EQ(stored[1].dump(),
              Json::parse(R"({"id":"s-1","entry_number":"SHR-20260419-0001","product_id":null,)"
                          R"("item_name":"سكر","quantity":4,"is_manual_item":true,)"
                          R"("branch_id":"branch-main","supplier_id":null,"supplier_name":null,)"
                          R"("status":"fresh","notes":"","created_at":"2026-04-19T10:30:00.000",)"
                          R"("created_by":"admin"})")
                  .dump());
    // A taken id is refused, never replaced.
    EXPECT_FALSE(shortages().addEntry(shortage(u"s-1"_s, u"SHR-x"_s, u"بديل"_s, 1, now)));
    EXPECT_EQ(shortages().entry(u"s-1"_s)->itemName, u"سكر"_s);
}

TEST_F(ShortagesStoreTest, EditsAndStatusChangesKeepTheEntryInItsPlace) {
    const TimePoint now = env.clock().now();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(shortages().addEntry(
            shortage(u"s-%1"_s.arg(i), u"SHR-20260419-000%1"_s.arg(i), u"مادة"_s, i, now)));
    }
    // A copy of the middle entry, so a move to either end of the list would be noticed. The status
    // change that follows must work on the edited entry and not bring back the old name or
    // quantity.
    ShortageEntry edited = *shortages().entry(u"s-2"_s);
    edited.itemName = u"مادة معدلة"_s;
    edited.quantity = 9;
    ASSERT_TRUE(shortages().updateEntry(edited));
    ASSERT_TRUE(shortages().updateStatus(u"s-2"_s, ShortageStatus::completed));
    // The same status again still succeeds; an unknown id changes nothing.
    ASSERT_TRUE(shortages().updateStatus(u"s-2"_s, ShortageStatus::completed));
    // True here means that nothing failed, not that an entry was changed, so callers cannot use
    // the result to learn whether the id exists.
    ASSERT_TRUE(shortages().updateStatus(u"nobody"_s, ShortageStatus::cancelled));

    EXPECT_EQ(listed(), (QStringList{u"s-3"_s, u"s-2"_s, u"s-1"_s}));
    const ShortageEntry stored = *shortages().entry(u"s-2"_s);
    EXPECT_EQ(stored.itemName, u"مادة معدلة"_s);
    EXPECT_EQ(stored.quantity, 9);
    EXPECT_EQ(stored.status, ShortageStatus::completed);
    EXPECT_EQ(shortages().entry(u"s-1"_s)->status, ShortageStatus::fresh);
}

TEST_F(ShortagesStoreTest, DeletingNeedsTheDeletePermission) {
    const TimePoint now = env.clock().now();
    ASSERT_TRUE(shortages().addEntry(shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 4, now)));
    ASSERT_TRUE(shortages().addEntry(shortage(u"s-2"_s, u"SHR-20260419-0002"_s, u"رز"_s, 2, now)));

    EXPECT_EQ(shortages().deleteEntry(u"s-1"_s), ShortagesController::DeleteOutcome::deleted);
    EXPECT_EQ(storedIds(), QStringList{u"s-2"_s});

    // A user who is not in the store's list holds no permission.
    signIn(test::sessionForStore(u"store-a"_s));
    EXPECT_FALSE(shortages().canDelete());
    EXPECT_EQ(shortages().deleteEntry(u"s-2"_s), ShortagesController::DeleteOutcome::refused);
    EXPECT_EQ(storedIds(), QStringList{u"s-2"_s});
}

TEST_F(ShortagesStoreTest, EntryNumbersNeverComeAgainAfterADeletion) {
    // Asking for a number does not use it up. It is asked for again when s-1 is added, and s-2
    // still gets 0002; the sequence moves on when an entry is stored.
    EXPECT_EQ(shortages().nextEntryNumber(), u"SHR-20260419-0001"_s);
    const TimePoint now = env.clock().now();
    ASSERT_TRUE(shortages().addEntry(
        shortage(u"s-1"_s, shortages().nextEntryNumber(), u"سكر"_s, 1, now)));
    ASSERT_TRUE(shortages().addEntry(
        shortage(u"s-2"_s, shortages().nextEntryNumber(), u"رز"_s, 1, now)));
    EXPECT_EQ(shortages().entry(u"s-2"_s)->entryNumber, u"SHR-20260419-0002"_s);

    // Deleting the highest number is the hard case: the one row left is 0001, so counting from the
    // rows would give 0002 again. The 0003 after a restart shows that the last number used is
    // stored apart from the entries. The new day changes the date part and leaves the sequence
    // running.
    ASSERT_EQ(shortages().deleteEntry(u"s-2"_s), ShortagesController::DeleteOutcome::deleted);
    restart();
    env.clock().advance(std::chrono::hours(24));
    EXPECT_EQ(shortages().nextEntryNumber(), u"SHR-20260420-0003"_s);
    // Ids made in the same microsecond take the next free one.
    const QString id = shortages().nextId(now);
    EXPECT_EQ(id, u"shortage-"_s + QString::number(microsSinceEpoch(now)));
    ASSERT_TRUE(shortages().addEntry(shortage(id, u"SHR-20260420-0003"_s, u"ملح"_s, 1, now)));
    // The time passed in is the same, so the plain id is taken by now and the next microsecond is
    // used.
    EXPECT_EQ(shortages().nextId(now), u"shortage-"_s + QString::number(microsSinceEpoch(now) + 1));
}

TEST_F(ShortagesStoreTest, ADemoStoreStartsWithTheSeedEntriesOnceAndARealStoreEmpty) {
    EXPECT_TRUE(listed().isEmpty());

    signIn(test::localDemoSession());
    restart();
    EXPECT_EQ(listed(), (QStringList{u"shortage-1"_s, u"shortage-2"_s, u"shortage-3"_s}));
    const ShortageEntry second = *shortages().entry(u"shortage-2"_s);
    EXPECT_TRUE(second.isManualItem);
    EXPECT_EQ(second.status, ShortageStatus::preparing);
    EXPECT_EQ(second.createdAt, localTime(2026, 4, 18, 14, 10));
    // A second start must find the seed entries in place and not add them again.
    restart();
    EXPECT_EQ(storedIds().size(), 3);
}

TEST_F(ShortagesStoreTest, AnOldDocumentIsTakenIntoRowsOnceAndWhatCannotBeReadIsKeptAside) {
    const Json document = Json::parse(R"([
        {"id":"a","entry_number":"SHR-20260410-0007","item_name":"سكر","quantity":"7",
         "is_manual_item":true,"branch_id":"branch-main","status":"done",
         "created_at":"2026-04-10T08:00:00.000"},
        {"id":"b","entry_number":"SHR-20260409-0006","item_name":"رز","quantity":7.9,
         "is_manual_item":false,"product_id":"p-1","branch_id":"branch-main",
         "supplier_id":"sup-1","supplier_name":"مورد","status":"preparing"},
        {"id":"c","item_name":"ملح","quantity":"abc","is_manual_item":"yes"},
        42
    ])");
    // The old document has to be in the store before the controller is first read, which happens
    // through listed() just below.
    storeDocument("shortage_entries_records", document);

    EXPECT_EQ(listed(), (QStringList{u"a"_s, u"b"_s}));
    const ShortageEntry a = *shortages().entry(u"a"_s);
    // Lenient reading: the text "7" counts as 7 and 7.9 is cut to 7, not rounded. The status
    // "done" is not a known one, so the entry becomes fresh and is not rejected.
    EXPECT_EQ(a.quantity, 7);
    EXPECT_EQ(a.status, ShortageStatus::fresh);
    const ShortageEntry b = *shortages().entry(u"b"_s);
    EXPECT_EQ(b.quantity, 7);
    EXPECT_EQ(b.supplierName, u"مورد"_s);
    // Without a time of its own it takes the time it was first read, and keeps it.
    EXPECT_EQ(b.createdAt, env.clock().now());
    env.clock().advance(std::chrono::hours(1));
    restart();
    EXPECT_EQ(shortages().entry(u"b"_s)->createdAt, b.createdAt);

    // Once its records are in rows, the document is no longer there as an array, so a later start
    // has nothing to take over twice.
    EXPECT_FALSE(stored("shortage_entries_records").is_array());
    const auto kept = unread();
    ASSERT_EQ(kept.size(), 2);
    // Positions count from 0, so the bare 42, fourth in the document, has position 3. It comes
    // before the record of c, which stands ahead of it in the document.
    EXPECT_EQ(kept[0], std::make_pair(std::int64_t{3}, u"42"_s));
    EXPECT_TRUE(kept[1].second.contains(u"\"yes\""_s));
    // Numbers go on after the highest one taken over.
    EXPECT_EQ(shortages().nextEntryNumber(), u"SHR-20260419-0008"_s);
    const ShortageReportSummary all = views().listSummary();
    EXPECT_EQ(all.totalEntries, 2);
    EXPECT_EQ(all.totalQuantity, 14);
}

// Building the controller only reads a store that holds nothing to take over: while another
// connection holds the write lock (a download on its worker), it neither waits for it nor asks
// it to give way, and lists what is stored.
TEST_F(ShortagesStoreTest, AControllerBuiltWhileTheStoreIsHeldNeitherWaitsNorMakesItGiveWay) {
    // The cases run in order on stores that are not cleared in between: the empty one must come
    // before the one that adds s-1, and the last switches to the demo store.
    const struct {
        const char* name;
        std::function<void()> prepare;
        QStringList listed;
    } cases[] = {
        {"an empty real store", [] {}, {}},
        {"a real store with entries",
         [&] {
             ASSERT_TRUE(shortages().addEntry(
                 shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 4, env.clock().now())));
         },
         {u"s-1"_s}},
        {"a demo store that holds its seed entries",
         [&] {
             signIn(test::localDemoSession());
             restart();
             ASSERT_EQ(listed().size(), 3);
         },
         {u"shortage-1"_s, u"shortage-2"_s, u"shortage-3"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Drops the old container so that the controller has to be built anew while the lock is
        // held. The worker opens the path of the store the case has just prepared.
        container.reset();
        const std::unique_ptr<SqliteDatabase> worker =
            SqliteDatabase::open(db->operationalDatabase()->path());
        std::atomic<int> asks = 0;
        const WriteGiveWay giveWay(*worker, [&] { ++asks; });
        {
            SqliteTransaction held(*worker);
            // Writing a row makes the worker hold SQLite's write lock until the end of the block.
            worker->exec(u"INSERT INTO sync_state (key, value) VALUES ('held', '1')"_s);
            const auto start = std::chrono::steady_clock::now();
            restart();
            shortages();
            // The lock is not released before the block ends, so a build that waited for it would
            // use up its whole waiting time. The limit of two seconds leaves room for a slow
            // machine.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
            EXPECT_EQ(asks, 0);
            EXPECT_EQ(listed(), c.listed);
        }  // rolled back
    }
}

TEST_F(ShortagesStoreTest, AFailedWriteIsReportedAndChangesNothing) {
    const TimePoint now = env.clock().now();
    ASSERT_TRUE(shortages().addEntry(shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 4, now)));
    refuseWritesTo(u"shortage_entries"_s);
    int changes = 0;
    // Connected after the first entry is in, so the count covers the refused writes alone.
    // Listeners must hear nothing when nothing was stored.
    QObject::connect(&shortages(), &Controller::changed, [&] { ++changes; });
    EXPECT_FALSE(shortages().addEntry(shortage(u"s-2"_s, u"SHR-20260419-0002"_s, u"رز"_s, 2, now)));
    EXPECT_FALSE(shortages().updateStatus(u"s-1"_s, ShortageStatus::completed));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(listed(), QStringList{u"s-1"_s});
    EXPECT_EQ(shortages().entry(u"s-1"_s)->status, ShortageStatus::fresh);
}

}  // namespace
}  // namespace dovrel
