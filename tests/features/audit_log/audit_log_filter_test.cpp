/*
 * Tests the audit log's filters at three levels: the plain function over a list in memory, the
 * copying of the filter state, and the provider that pages through stored entries. The first two
 * need no database. The provider tests record entries through the controller, change the filter
 * state in the container and read pages again, so they also show that the filtered list follows
 * both.
 */
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/domain/audit_log_filter.h"

#include "audit_log_fixture.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

// The label is built from the id, so a search for inv-c can find one entry by its label alone. Id
// and module are read as Latin-1, which suits plain ASCII only; actor and description are QString
// because some are Arabic.
AuditLogEntry entry(const char* id, const QString& actor, const char* module, AuditLogAction action,
                    const QString& description) {
    AuditLogEntry e;
    e.id = QString::fromLatin1(id);
    e.actor = actor;
    e.module = QString::fromLatin1(module);
    e.action = action;
    e.description = description;
    e.entityLabel = QStringLiteral("INV-") + e.id;
    return e;
}

QStringList idsOf(const QList<AuditLogEntry>& entries) {
    QStringList ids;
    for (const auto& e : entries) ids << e.id;
    return ids;
}

TEST(AuditLogFilter, AllFourFiltersMustPassAndOrderIsKept) {
    // Sara and sara differ only in letter case: a search must find both, the exact actor filter
    // just one.
    const QList<AuditLogEntry> trail = {
        entry("a", QStringLiteral("Sara"), "sales", AuditLogAction::recordSale,
              QStringLiteral("sale saved at the counter")),
        entry("b", QStringLiteral("sara"), "auth", AuditLogAction::login, QStringLiteral("دخول")),
        entry("c", QStringLiteral("علي"), "sales", AuditLogAction::recordSale,
              QStringLiteral("تم حفظ بيع")),
        entry("d", QStringLiteral("علي"), "work_sessions", AuditLogAction::openShift,
              QStringLiteral("فتح")),
    };
    struct Case {
        const char* name;
        AuditLogFiltersState filters;
        // One string checks both which entries pass and their order; it is empty when none does.
        const char* expected;  // ids joined by commas
    };
    // Fields left out of the braces stay absent in Changes, so a case starts from the empty filter
    // and sets only what it names.
    const auto with = [](AuditLogFiltersState::Changes c) {
        return AuditLogFiltersState{}.copyWith(c);
    };
    // In the combined case, the actor alone would pass c and d and the module alone a and c, which
    // leaves c.
    const Case cases[] = {
        {"none", {}, "a,b,c,d"},
        {"search trimmed, any case", with({.search = QStringLiteral("  COUNTER ")}), "a"},
        {"search matches the actor too", with({.search = QStringLiteral("SARA")}), "a,b"},
        {"search matches the entity label", with({.search = QStringLiteral("inv-c")}), "c"},
        {"blank search", with({.search = QStringLiteral("   ")}), "a,b,c,d"},
        {"actor exactly, letter case included", with({.actor = QStringLiteral("sara")}), "b"},
        {"module", with({.module = QStringLiteral("sales")}), "a,c"},
        {"action", with({.action = AuditLogAction::openShift}), "d"},
        {"combined", with({.actor = QStringLiteral("علي"), .module = QStringLiteral("sales")}),
         "c"},
        {"nothing passes", with({.search = QStringLiteral("x"), .action = AuditLogAction::login}),
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(filterAuditLog(trail, c.filters)).join(QLatin1Char(',')),
                  QLatin1String(c.expected))
            << c.name;
    }
}

TEST(AuditLogFiltersState, CopyWithKeepsAbsentValuesAndClearWins) {
    const AuditLogFiltersState set{QStringLiteral("x"), QStringLiteral("سارة"),
                                   QStringLiteral("sales"), AuditLogAction::login};
    EXPECT_EQ(set.copyWith({}), set);
    // An empty search is a value and replaces the old one, while the actor, being absent, is kept.
    const auto changed = set.copyWith({.search = QString(), .module = QStringLiteral("auth")});
    EXPECT_EQ(changed.search, QString());
    EXPECT_EQ(changed.actor, set.actor);
    EXPECT_EQ(changed.module, QStringLiteral("auth"));
    // Actor and action get a new value and a clear flag together, and the flag wins; module gets
    // the flag alone.
    const auto cleared = set.copyWith({.actor = QStringLiteral("علي"),
                                       .action = AuditLogAction::logout,
                                       .clearActor = true,
                                       .clearModule = true,
                                       .clearAction = true});
    EXPECT_EQ(cleared, AuditLogFiltersState{QStringLiteral("x")});
}

TEST_F(AuditLogTest, FilteredListFollowsTheTrailAndTheFilters) {
    signIn();
    restart();
    // Reads the provider anew on each call, so it also works after a refresh. No bound means from
    // the newest entry on, and 1000 is far more than the test records.
    const auto passing = [&] {
        return container->read(filteredAuditLogProvider).page(std::nullopt, 1000).entries;
    };
    auditLog().record(saleRecord(QStringLiteral("1")));
    auto login = saleRecord(QStringLiteral("2"));
    login.action = AuditLogAction::login;
    env.clock().advance(std::chrono::seconds(1));
    auditLog().record(login);
    EXPECT_EQ(passing().size(), 2);
    // Read after the session's first load, which renews the store's providers.
    auto& filters = container->read(auditLogFiltersProvider);

    filters.replace(filters.state().copyWith({.action = AuditLogAction::login}));
    ASSERT_EQ(passing().size(), 1);
    EXPECT_EQ(passing().front().entityId, QStringLiteral("sale-2"));

    env.clock().advance(std::chrono::seconds(1));
    auditLog().record(login);
    EXPECT_EQ(passing().size(), 2);

    // A new store starts unfiltered, with its own trail.
    container->refreshTenantScopedProviders();
    // Read from the container again, since the reference taken earlier belongs to the state before
    // the refresh.
    EXPECT_FALSE(container->read(auditLogFiltersProvider).state().action);
    // The refresh drops the filter but not the rows: one sale and two logins.
    EXPECT_EQ(passing().size(), 3);
}

TEST_F(AuditLogTest, PagesOfTheFilteredListFollowEachOtherWithoutGapsOrRepeats) {
    signIn();
    restart();
    QStringList expected;
    for (int i = 0; i < 7; ++i) {
        auto args = saleRecord(QString::number(i));
        // Every other entry is found by the search, whatever the letter case.
        if (i % 2 == 0) args.entityLabel = QStringLiteral("Counter-%1").arg(i);
        env.clock().advance(std::chrono::seconds(1));
        auditLog().record(args);
        // Prepending gives newest first, the order in which the pages return entries: 6, 4, 2, 0.
        if (i % 2 == 0) expected.prepend(args.entityId);
    }
    auto& filters = container->read(auditLogFiltersProvider);
    filters.replace(filters.state().copyWith({.search = QStringLiteral(" COUNTER")}));
    const auto& filtered = container->read(filteredAuditLogProvider);

    QStringList seen;
    std::optional<std::int64_t> below;
    int pages = 0;
    do {
        // The first call has no bound; later ones pass back nextBelow, so a page starts where the
        // one before it ended.
        const AuditLogPage page = filtered.page(below, 2);
        for (const AuditLogEntry& e : page.entries) seen << e.entityId;
        below = page.nextBelow;
        ++pages;
    } while (below && pages < 10);
    EXPECT_EQ(seen, expected);
    // Four matches at two a page fill exactly two pages. The second is full yet must report that
    // nothing follows, or a third, empty page would be read; the entries that do not match must
    // not use up a page's places.
    EXPECT_EQ(pages, 2);
}

}  // namespace
}  // namespace dovrel::test
