/*
 * Covers how shifts are stored and read back: the JSON form, lenient reading, and what becomes of
 * data that cannot be read. The plain tests convert a shift to JSON and back without a store. The
 * fixture tests put documents or raw rows into a store and then read them through the same calls
 * as the app. A stored list document is turned into table rows, with unreadable parts kept aside,
 * and the first open shift in that order becomes the active one.
 */
#include "features/work_sessions/domain/work_shift_seeds.h"
#include "support/stored_history.h"
#include "work_shifts_fixture.h"

#include <QStringList>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Depends on ordered_json, which keeps keys as they were inserted. The default json type sorts
// them by name, and a check of their order would then prove nothing.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (const auto& item : map.items()) keys << QString::fromStdString(item.key());
    return keys;
}

TEST(WorkShiftJson, WritesAllNineteenKeysInOrder) {
    // The seed with its optional values emptied: their keys must still be written, as null, and
    // not be left out.
    WorkShift open = seedWorkShift();
    open.status = WorkShiftStatus::open;
    open.closedAt.reset();
    open.actualClosingBalance.reset();
    open.notes.reset();
    const Json map = workShiftToJson(open);
    EXPECT_EQ(
        keysOf(map),
        (QStringList{u"id"_s, u"shift_number"_s, u"user_id"_s, u"user_name"_s, u"branch_id"_s,
                     u"opened_at"_s, u"opening_balance"_s, u"status"_s, u"closed_at"_s,
                     u"expected_closing_balance"_s, u"actual_closing_balance"_s, u"difference"_s,
                     u"total_sales"_s, u"cash_sales"_s, u"credit_sales"_s, u"receipts_total"_s,
                     u"payments_total"_s, u"transactions_count"_s, u"notes"_s}));
    // Times are written as local time with three decimals and no zone.
    EXPECT_EQ(map["opened_at"], "2026-04-18T09:00:00.000");
    EXPECT_EQ(map["status"], "open");
    EXPECT_TRUE(map["closed_at"].is_null());
    EXPECT_TRUE(map["actual_closing_balance"].is_null());
    EXPECT_TRUE(map["notes"].is_null());
    // A whole amount is still written as a floating number, 250000.0, while the count stays an
    // integer. This keeps the type of a field the same whatever its value.
    EXPECT_TRUE(map["opening_balance"].is_number_float());
    EXPECT_TRUE(map["transactions_count"].is_number_integer());
    EXPECT_NE(map.dump().find("\"opening_balance\":250000.0,"), std::string::npos);

    // Stands in for an unreadable opening time. It differs from the stored one, so a reader that
    // lost opened_at would fail both round trips.
    const TimePoint readTime = localTime(2026, 5, 1);
    EXPECT_EQ(workShiftFromJson(map, readTime), open);
    EXPECT_EQ(workShiftFromJson(workShiftToJson(seedWorkShift()), readTime), seedWorkShift());
}

// One damaged field must not cost the whole shift: what can be converted is converted, and the
// rest takes a default.
TEST(WorkShiftJson, ReadsStoredValuesLeniently) {
    const TimePoint readTime = localTime(2026, 5, 1, 12);
    const Json stored = Json::parse(R"({
        "id": "shift-1", "status": "reopened", "opened_at": "yesterday",
        "closed_at": "not a time", "opening_balance": "1500.5", "cash_sales": "NaN",
        "receipts_total": "1e999", "actual_closing_balance": 0, "transactions_count": 3.9,
        "notes": 12
    })");
    const std::optional<WorkShift> shift = workShiftFromJson(stored, readTime);
    ASSERT_TRUE(shift);
    // An unknown status reads as closed, so such a shift does not become the active one.
    EXPECT_EQ(shift->status, WorkShiftStatus::closed);
    EXPECT_EQ(shift->branchId, u"branch-main"_s);
    EXPECT_EQ(shift->shiftNumber, QString());
    // An opening time is required, so an unreadable one becomes the time of reading. The closing
    // time is optional and becomes none.
    EXPECT_EQ(shift->openedAt, readTime);
    EXPECT_FALSE(shift->closedAt);
    EXPECT_EQ(shift->openingBalance, 1500.5);
    // NaN and the overflowing 1e999 both become 0; a single non-finite amount would spoil every
    // sum it enters.
    EXPECT_EQ(shift->cashSales, 0);
    EXPECT_EQ(shift->receiptsTotal, 0);
    // A counted balance of 0 is a real value and must stay distinct from no count at all.
    EXPECT_EQ(shift->actualClosingBalance, 0.0);
    // The fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(shift->transactionsCount, 3);
    EXPECT_EQ(shift->notes, u"12"_s);

    // Even an empty object is a shift made of defaults. A value that is not an object gives none.
    const std::optional<WorkShift> bare = workShiftFromJson(Json::object(), readTime);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->actualClosingBalance);
    EXPECT_FALSE(bare->notes);
    EXPECT_FALSE(workShiftFromJson(Json::array(), readTime));
}

// Leaves signing in to the tests, as they need different stores.
class WorkShiftRecords : public test::WorkShiftsTest {};

TEST_F(WorkShiftRecords, ADemoStoreStartsWithTheSeedShiftAndARealStoreWithNothing) {
    signIn(test::demoSession());
    // The seed is written when the shifts are first read.
    (void)shifts();
    EXPECT_EQ(test::storedShifts(*container), QList<WorkShift>{seedWorkShift()});
    EXPECT_EQ(recordsOf("work_shifts"), Json::array({workShiftToJson(seedWorkShift())}));
    // The seed shift is not open, so a demo store also starts without an active shift.
    EXPECT_FALSE(active());

    signIn(test::shiftStoreSession());
    EXPECT_TRUE(test::storedShifts(*container).isEmpty());
    EXPECT_TRUE(recordsOf("work_shifts").empty());
    EXPECT_FALSE(active());
}

TEST_F(WorkShiftRecords, TheStoredListComesBackInStoredOrderWithTheFirstOpenShiftActive) {
    signIn(test::demoSession());
    WorkShift older = seedWorkShift();
    WorkShift open = seedWorkShift();
    open.id = u"shift-2"_s;
    open.status = WorkShiftStatus::open;
    // Two open shifts in one list: the one stored first wins, and the later one stays in the list
    // unchanged.
    WorkShift openToo = open;
    openToo.id = u"shift-3"_s;
    storeDocument("work_shifts_records", Json::array({workShiftToJson(older), workShiftToJson(open),
                                                      workShiftToJson(openToo)}));
    EXPECT_EQ(test::storedShifts(*container), (QList<WorkShift>{older, open, openToo}));
    EXPECT_EQ(active(), open);
    // A demo store that has a stored list is not seeded again.
    EXPECT_EQ(recordsOf("work_shifts").size(), 3u);
}

TEST_F(WorkShiftRecords, WhatCannotBeReadIsKeptAsideAndBlocksNothing) {
    signIn();
    // An element that is not a shift is kept aside as it was; the shifts become
    // rows.
    storeDocument("work_shifts_records",
                  Json::array({workShiftToJson(seedWorkShift()), "garbled"}));
    // The document is gone once its elements have been moved to rows or kept aside.
    EXPECT_TRUE(stored("work_shifts_records").is_null());
    ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
    // The seed counts as the first shift and the garbled element does not count, so the new one
    // gets 0002.
    EXPECT_EQ(active()->shiftNumber, u"SHF-20260419-0002"_s);
    const Json list = recordsOf("work_shifts");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], workShiftToJson(seedWorkShift()));
    // Position 1 is the place of the element in the old list, counted from 0. The raw text is its
    // JSON form, quotes included.
    const auto kept = db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        EXPECT_EQ(sql.query(u"SELECT kind, position, raw FROM unread_records"_s),
                  (QList<DbRow>{{{u"kind"_s, u"work_shifts_records"_s},
                                 {u"position"_s, std::int64_t{1}},
                                 {u"raw"_s, u"\"garbled\""_s}}}));
    });
    // The checks above run inside the transaction, so its success is checked as well.
    EXPECT_TRUE(kept);

    // A document that is not a list is kept aside whole, in a demo store too: no
    // demo shift stands in for it, and shifts are opened beside it.
    for (const AuthSession& session : {test::shiftStoreSession(), test::demoSession()}) {
        SCOPED_TRACE(session.storeUuid.toStdString());
        signIn(session);
        // Clears earlier rows, so that the document is the sole source of shifts in this round.
        execInStore(u"DELETE FROM work_shifts"_s);
        storeDocument("work_shifts_records", Json{{"not", "a list"}});
        EXPECT_TRUE(test::storedShifts(*container).isEmpty());
        EXPECT_TRUE(recordsOf("work_shifts").empty());
        EXPECT_TRUE(shifts().openShift(std::nullopt, 0));
        EXPECT_FALSE(shifts().storedShiftsUnreadable());
    }
}

// The status has a column of its own and can be read even when the data cannot. A row marked
// closed is harmless, while one marked open or with no status might be the open shift, so opening
// is refused.
TEST_F(WorkShiftRecords, AnUnreadableRowBlocksOpeningOnlyWhenItMayBeTheOpenShift) {
    struct Case {
        const char* name;
        // Written as a piece of SQL with its own quotes, so that NULL can be given without them.
        const char* status;  // of the unreadable row
        bool opens;
    };
    const Case cases[] = {
        {"closed", "'closed'", true}, {"open", "'open'", false}, {"unknown", "NULL", false}};
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execInStore(u"DELETE FROM work_shifts"_s);
        execInStore(QStringLiteral("INSERT INTO work_shifts (id, seq, status, data) VALUES "
                                   "('shift-bad', 1, %1, 'not json')")
                        .arg(QLatin1String(c.status)));
        restart();
        EXPECT_EQ(shifts().openShift(std::nullopt, 0), c.opens);
        // The flag tells this refusal from the ordinary one, where a readable shift is open.
        EXPECT_EQ(shifts().storedShiftsUnreadable(), !c.opens);
        // The unreadable row stays as stored either way.
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            EXPECT_EQ(sql.queryFirst(u"SELECT data FROM work_shifts WHERE id = 'shift-bad'"_s)
                          ->requiredText(u"data"_s),
                      u"not json"_s);
        });
    }
}

TEST_F(WorkShiftRecords, TheActiveShiftFollowsAStoreSwitch) {
    signIn();
    ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
    ASSERT_TRUE(active());
    AuthSession other = test::shiftStoreSession();
    // Another store for the same user, reached by signing in without a restart, so the running
    // container itself has to drop the first store's shift.
    other.storeUuid = u"store-b"_s;
    signIn(other);
    EXPECT_FALSE(active());
    EXPECT_TRUE(test::storedShifts(*container).isEmpty());
}

}  // namespace
}  // namespace dovrel
