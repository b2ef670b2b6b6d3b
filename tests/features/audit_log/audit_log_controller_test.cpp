/*
 * Runs the audit log controller against a real database on disk and compares what it lists with
 * the rows and raw text stored beneath it. A test signs in, so that there is a store to write to,
 * and calls restart() to build a container on the open database. Tests of the old settings
 * document put storeDocument() between the two, because that call drops the container and reopens
 * the database, and the reopening moves the document into rows. Ids and times come from the
 * fixture's clock, which stands still until a test sets or advances it.
 */
#include "features/audit_log/application/audit_log_controller.h"

#include "audit_log_fixture.h"
#include "features/auth/application/auth_providers.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace dovrel::test {
namespace {

using ::testing::ElementsAre;

// Json is the ordered kind, so items() yields the keys in stored order; a sorting JSON type would
// hide a change of order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

QStringList idsOf(const QList<AuditLogEntry>& entries) {
    QStringList ids;
    for (const auto& e : entries) ids << e.id;
    return ids;
}

// A record in the old document's shape, with its full eleven keys. The time is fixed, so the order
// of several such records can come only from their place in the document.
Json storedEntry(const std::string& id, const std::string& entityId = "sale-1") {
    return Json{{"id", id},
                {"module", "sales"},
                {"action", "recordSale"},
                {"actor", "سارة"},
                {"branch_id", "branch-2"},
                {"entity_id", entityId},
                {"entity_label", "INV-1"},
                {"description", "بيع"},
                {"created_at", "2026-04-18T09:00:00.000"},
                {"before", nullptr},
                {"after", nullptr}};
}

// The id, module, action, actor, branch and time are the row's columns; its JSON keeps the rest
// in order, and the entry reads back whole from both.
TEST_F(AuditLogTest, StoresItsColumnsApartAndTheRestInOrderWithLocalIsoTimes) {
    signIn();
    restart();
    const TimePoint first = localTime(2026, 4, 19, 14, 3, 5, 120457);
    env.clock().set(first);
    auto args = saleRecord(QStringLiteral("1"));
    args.before = Json{{"total", 1500.0}, {"lines", 2}};
    auditLog().record(args);
    // 120000 microseconds are a whole 120 milliseconds, so this time is written with three
    // decimals (.120), while 120457 above needs six.
    env.clock().set(localTime(2026, 4, 19, 14, 3, 6, 120000));
    auditLog().record(saleRecord(QStringLiteral("2")));

    const QStringList texts = storedTexts();
    ASSERT_EQ(texts.size(), 2);
    // The texts come newest first, so index 1 is the entry recorded first, the one given a before
    // value.
    const Json data = Json::parse(texts[1].toStdString());
    EXPECT_THAT(keysOf(data),
                ElementsAre("entity_id", "entity_label", "description", "before", "after"));
    // Compared as text because JSON equality takes 1500 and 1500.0 for the same number and would
    // miss a lost decimal.
    EXPECT_EQ(data["before"].dump(), R"({"total":1500.0,"lines":2})");
    EXPECT_TRUE(data["after"].is_null());
    const std::string id = "audit-" + std::to_string(microsSinceEpoch(first));
    // This query sorts by ascending seq, so the first entry is columns[0] here but index 1 in
    // storedTexts() and stored().
    QList<DbRow> columns;
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        columns = sql.query(QStringLiteral("SELECT id, module, action, actor, branch_id, "
                                           "created_at FROM audit_entries ORDER BY seq"));
    });
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0], (DbRow{{QStringLiteral("id"), QString::fromStdString(id)},
                                 {QStringLiteral("module"), QStringLiteral("sales")},
                                 {QStringLiteral("action"), QStringLiteral("recordSale")},
                                 {QStringLiteral("actor"), QStringLiteral("سارة")},
                                 {QStringLiteral("branch_id"), QStringLiteral("branch-main")},
                                 {QStringLiteral("created_at"),
                                  QStringLiteral("2026-04-19T14:03:05.120457")}}));
    EXPECT_EQ(columns[1].value(QStringLiteral("created_at")),
              SqlValue(QStringLiteral("2026-04-19T14:03:06.120")));

    const Json list = stored();
    ASSERT_EQ(list.size(), 2u);
    // Six columns plus the five keys of data; seq, which the row also carries, has no place in the
    // merged record.
    EXPECT_EQ(list[1].size(), 11u);
    EXPECT_EQ(list[1]["id"], id);
    EXPECT_EQ(list[1]["action"], "recordSale");
    EXPECT_EQ(list[1]["actor"], "سارة");
    EXPECT_EQ(list[1]["created_at"], "2026-04-19T14:03:05.120457");
    EXPECT_EQ(list[1]["entity_label"], "INV-1");
    const QList<AuditLogEntry> entries = auditLog().stored();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].id, QString::fromStdString(id));
    EXPECT_EQ(entries[1].module, QStringLiteral("sales"));
    EXPECT_EQ(entries[1].action, AuditLogAction::recordSale);
    EXPECT_EQ(entries[1].branchId, QStringLiteral("branch-main"));
    // The stored local time has no offset, yet it must read back to the same microsecond.
    EXPECT_EQ(entries[1].createdAt, first);
    EXPECT_EQ(entries[1].before, args.before);
}

TEST_F(AuditLogTest, NewestFirstAndRestoredUnchangedByANewController) {
    signIn();
    restart();
    auditLog().record(saleRecord(QStringLiteral("1")));
    env.clock().advance(std::chrono::seconds(3));
    auto second = saleRecord(QStringLiteral("2"));
    // The keys are nested and not in alphabetical order, so a reload that rewrote the row with
    // sorted keys would change the texts compared at the end.
    second.after = Json{{"nested", {{"b", 1}, {"a", "x"}}}};
    auditLog().record(second);

    const QList<AuditLogEntry> recorded = auditLog().stored();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].entityId, QStringLiteral("sale-2"));
    EXPECT_EQ(stored()[0]["entity_id"], "sale-2");
    const QStringList textsBefore = storedTexts();

    // The database stays open and only the container is replaced, so the new controller must take
    // its entries from the rows.
    restart();
    EXPECT_EQ(auditLog().stored(), recorded);
    EXPECT_EQ(storedTexts(), textsBefore);
}

TEST_F(AuditLogTest, TheOldDocumentBecomesRowsOnceWithEachRecordsJsonAsStored) {
    signIn();
    restart();
    // Listing an empty trail must not write an empty document under the old settings key.
    EXPECT_TRUE(auditLog().stored().isEmpty());
    EXPECT_FALSE(documentStored());

    // Spacing of the document goes; each record's keys, order and values stay.
    auto withReal = storedEntry("audit-2");
    // A real number without a fraction shows whether the move keeps numbers as written: 1500.0
    // must not become 1500.
    withReal["after"] = Json{{"total", 1500.0}, {"paid_amount", 1000.5}};
    storeDocument(QString::fromStdString("[ " + withReal.dump() + " , " +
                                         storedEntry("audit-1").dump() + " ]"));
    restart();
    EXPECT_FALSE(documentStored());
    // The document has its newest record first, so the move must give audit-2 the higher seq for
    // it to stay on top.
    EXPECT_EQ(idsOf(auditLog().stored()),
              (QStringList{QStringLiteral("audit-2"), QStringLiteral("audit-1")}));
    // A moved row keeps the whole record in its data, id and time included, whereas a recorded row
    // keeps just the five keys that have no column.
    EXPECT_EQ(storedTexts(), (QStringList{QString::fromStdString(withReal.dump()),
                                          QString::fromStdString(storedEntry("audit-1").dump())}));

    // Opening again moves nothing twice; a new entry goes above the moved ones.
    db.reset();
    db = LocalDatabaseService::open(env.appDataFolder());
    restart();
    env.clock().advance(std::chrono::seconds(1));
    auditLog().record(saleRecord(QStringLiteral("3")));
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(auditLog().stored()[0].entityId, QStringLiteral("sale-3"));
}

// A demo entry is known by its own id (audit-seed-1) or by that of its entity (shift-seed-2). The
// entity id seed-5 does not count as a mark, so audit-5 stays listed.
TEST_F(AuditLogTest, DemoEntriesOfOlderVersionsAreNotListed) {
    signIn();
    storeDocument(QString::fromStdString(
        Json::array({storedEntry("audit-seed-1"), storedEntry("audit-3"),
                     storedEntry("audit-4", "shift-seed-2"), storedEntry("audit-5", "seed-5")})
            .dump()));
    restart();
    EXPECT_EQ(idsOf(auditLog().stored()),
              (QStringList{QStringLiteral("audit-3"), QStringLiteral("audit-5")}));
}

// The counts and the filter choices leave out the demo entries of older versions: an actor or a
// module that only they name is no choice. A row without an actor offers the empty one.
TEST_F(AuditLogTest, CountsAndChoicesLeaveOutDemoEntries) {
    signIn();
    restart();
    // Inserted directly, since this allows a null actor and freely chosen times. The data is
    // empty, so the id alone marks the two demo rows.
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.exec(QStringLiteral(
            "INSERT INTO audit_entries (id, seq, created_at, module, action, actor, data) VALUES "
            "('audit-seed-1', 1, '2026-04-19T09:00:00.000', 'demo', 'login', 'تجربة', '{}'),"
            "('audit-seed-2', 2, '2026-04-17T09:00:00.000', 'sales', 'login', 'علي', '{}'),"
            "('audit-3', 3, '2026-04-17T09:00:00.000', 'sales', 'login', 'علي', '{}'),"
            "('audit-4', 4, '2026-04-19T09:00:00.000', 'shifts', 'login', 'سارة', '{}'),"
            "('audit-5', 5, '2026-04-19T10:00:00.000', 'sales', 'login', 'سارة', '{}'),"
            "('audit-6', 6, '2026-04-19T11:00:00.000', 'auth', 'login', NULL, '{}')"));
    }));
    const AuditLogSummary summary = auditLog().summary(localTime(2026, 4, 18));
    // Six rows less the two demo ones.
    EXPECT_EQ(summary.total, 4);
    // audit-4, audit-5 and audit-6 fall on the 19th. audit-3 is from the 17th, and audit-seed-1 is
    // recent enough but is a demo entry.
    EXPECT_EQ(summary.since, 3);
    // سارة has two rows but appears once. علي stays because audit-3 names him as well as a demo
    // row, while the actor of audit-seed-1 has no other row and is left out.
    EXPECT_EQ(summary.actors, (QStringList{QString(), QStringLiteral("سارة"),
                                           QStringLiteral("علي")}));
    EXPECT_EQ(summary.modules,
              (QStringList{QStringLiteral("auth"), QStringLiteral("sales"),
                           QStringLiteral("shifts")}));
}

TEST_F(AuditLogTest, ADocumentThatIsNotAListIsKeptAsideWhole) {
    const QString cases[] = {
        QStringLiteral("[{\"id\": \"audit-1\""),  // not JSON at all
        QStringLiteral("{\"id\":\"audit-1\"}"),   // JSON, but not a list
        QStringLiteral("\"audit-1\""),
    };
    signIn();
    // The cases share one store, so entries and kept texts pile up from case to case. This is why
    // the checks look at the last kept text and at growth by one, not at fixed totals.
    for (const QString& bad : cases) {
        SCOPED_TRACE(bad.toStdString());
        storeDocument(bad);
        restart();
        EXPECT_FALSE(documentStored());
        // Must stop the test when nothing was kept, as back() on an empty list is undefined.
        ASSERT_FALSE(unread().isEmpty());
        EXPECT_EQ(unread().back(), (std::pair<std::int64_t, QString>{-1, bad}));
        // Recording goes on beside it.
        const auto before = auditLog().stored().size();
        auditLog().record(saleRecord(QStringLiteral("1")));
        env.clock().advance(std::chrono::seconds(1));
        EXPECT_EQ(auditLog().stored().size(), before + 1);
    }
}

TEST_F(AuditLogTest, ElementsThatAreNotEntriesAreKeptAsideWithTheirPlace) {
    signIn();
    storeDocument(QString::fromStdString(
        Json::array({storedEntry("audit-2"), "garbage", 42, storedEntry("audit-1")}).dump()));
    restart();
    EXPECT_EQ(idsOf(auditLog().stored()),
              (QStringList{QStringLiteral("audit-2"), QStringLiteral("audit-1")}));
    // Positions count from 0 over the whole array, entries included, which puts the two odd
    // elements at 1 and 2. They are kept as JSON text, so the string still has its quotes.
    EXPECT_EQ(unread(), (QList<std::pair<std::int64_t, QString>>{{1, QStringLiteral("\"garbage\"")},
                                                                 {2, QStringLiteral("42")}}));

    auditLog().record(saleRecord(QStringLiteral("3")));
    const Json list = stored();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["entity_id"], "sale-3");
    EXPECT_EQ(list[1]["id"], "audit-2");
    EXPECT_EQ(list[2]["id"], "audit-1");
}

TEST_F(AuditLogTest, AnEntryWithoutAnIdOrWithATakenOneIsStillMoved) {
    signIn();
    Json noId = storedEntry("x");
    noId.erase("id");
    // The first and last records share an id but differ in their entity, so the checks can tell
    // which one is which.
    storeDocument(QString::fromStdString(
        Json::array({storedEntry("audit-1", "sale-9"), noId, storedEntry("audit-1")}).dump()));
    restart();
    const QList<AuditLogEntry> entries = auditLog().stored();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].entityId, QStringLiteral("sale-9"));
    // Each keeps its JSON as it was; the one without an id reads the id its row was given.
    EXPECT_EQ(storedTexts().mid(1),
              (QStringList{QString::fromStdString(noId.dump()),
                           QString::fromStdString(storedEntry("audit-1").dump())}));
    // The given id is the document's settings key and the record's index in the array, here 1.
    EXPECT_EQ(entries[1].id, QStringLiteral("audit_log_records#1"));
    EXPECT_EQ(entries[1].entityId, QStringLiteral("sale-1"));
    // The repeated id reads back as the document had it, so ids in the list need not be unique:
    // entries[0] answers to audit-1 too.
    EXPECT_EQ(entries[2].id, QStringLiteral("audit-1"));
    EXPECT_TRUE(unread().isEmpty());
}

// Absent and empty are different things here: an empty actor or display name is used as it is, and
// the fallback applies only when there is no value at all.
TEST_F(AuditLogTest, ActorFromArgumentElseSessionDisplayNameElseSystem) {
    struct Case {
        const char* name;
        std::optional<QString> signedInAs;  // display name; none: no session
        std::optional<QString> given;
        QString expected;
    };
    const Case cases[] = {
        {"no session", std::nullopt, std::nullopt, QStringLiteral("system")},
        {"session", QStringLiteral("سارة"), std::nullopt, QStringLiteral("سارة")},
        {"empty display name", QString(), std::nullopt, QString()},
        {"given", QStringLiteral("سارة"), QStringLiteral("مدير"), QStringLiteral("مدير")},
        {"given empty", std::nullopt, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is saved in the database and would otherwise carry over from the case
        // before.
        db->clearAuthSession();
        if (c.signedInAs) signIn(*c.signedInAs);
        restart();
        auto args = saleRecord(QStringLiteral("1"));
        args.actor = c.given;
        // record() returns the entry it built, so the actor can be checked even when no session
        // gives it a store.
        EXPECT_EQ(auditLog().record(args).actor, c.expected);
        // Stored as given back, where there is a store.
        if (c.signedInAs) {
            // Earlier signed-in cases left entries in the same store, so the newest is taken, not
            // a sole one.
            ASSERT_FALSE(auditLog().stored().isEmpty());
            EXPECT_EQ(auditLog().stored().front().actor, c.expected);
        }
    }
}

TEST_F(AuditLogTest, IdsNeverRepeatWithinOneMicrosecond) {
    signIn();
    const std::int64_t now = microsSinceEpoch(env.clock().now());
    // Occupies the id one microsecond ahead. With the clock standing still, the three records
    // below get now, then now + 2 because now + 1 is taken, then now + 3.
    const std::string taken = "audit-" + std::to_string(now + 1);
    storeDocument(QString::fromStdString(Json::array({storedEntry(taken)}).dump()));
    restart();
    for (int i = 0; i < 3; ++i) auditLog().record(saleRecord(QString::number(i)));

    const auto id = [](std::int64_t n) { return QStringLiteral("audit-%1").arg(n); };
    // The moved entry comes last although its number is higher than now: the list follows the
    // order of storing, not the ids.
    EXPECT_EQ(idsOf(auditLog().stored()),
              (QStringList{id(now + 3), id(now + 2), id(now), QString::fromStdString(taken)}));
}

TEST_F(AuditLogTest, ALoginIntoAnotherStoreComesFirstInThatStoresTrail) {
    // Store B already holds a trail; the program starts signed in to store A.
    signIn(QStringLiteral("سارة"), QStringLiteral("store-b"));
    storeDocument(QString::fromStdString(
        Json::array({storedEntry("audit-2"), storedEntry("audit-1")}).dump()));
    // storeDocument() writes to the store of the saved session, so the document for store B had to
    // go in before this sign-in.
    signIn(QStringLiteral("سارة"), QStringLiteral("store-a"));
    restart();
    auto& session = container->read(authSessionProvider);
    // Puts the controller to use on store A before the switch, so that it has a trail it must let
    // go of.
    auditLog().record(saleRecord(QStringLiteral("in-a")));

    // Saved through the container's session and without a restart, so the running controller has
    // to follow the change of store and of display name.
    session.save(auditStoreSession(QStringLiteral("store-b"), QStringLiteral("علي")));
    auto login = saleRecord(QStringLiteral("login"));
    login.action = AuditLogAction::login;
    login.module = QStringLiteral("auth");
    auditLog().record(login);

    const QList<AuditLogEntry> entries = auditLog().stored();
    // The login and the two moved entries of store B; the entry recorded in store A must not show
    // up.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].action, AuditLogAction::login);
    EXPECT_EQ(entries[0].actor, QStringLiteral("علي"));
    EXPECT_EQ(entries[1].id, QStringLiteral("audit-2"));
    const Json list = stored();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["action"], "login");
    EXPECT_EQ(list[2]["id"], "audit-1");
}

}  // namespace
}  // namespace dovrel::test
