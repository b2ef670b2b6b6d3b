/*
 * Checks which sessions show the demo branches and which start from the main branch alone, first
 * as a plain rule and then through the provider after signing in. It also checks when rows are
 * written: in these cases the local demo session stores its seeds, while the others show their
 * list without storing it.
 */
#include "features/branches/application/should_seed_mock_data.h"
#include "features/branches/data/branch_table.h"
#include "features/branches/domain/branch_seeds.h"

#include "branches_fixture.h"

namespace dovrel {
namespace {

using test::BranchesTest;

TEST(ShouldSeedMockData, OnlyARealStoreSessionStartsEmpty) {
    struct Case {
        const char* name;
        std::optional<AuthSession> session;
        bool expected;
    };
    AuthSession otherScope = test::sessionForStore();
    // The scope is compared exactly: a capital T is enough for the session not to count as a real
    // store.
    otherScope.authScope = QStringLiteral("Tenant");
    AuthSession withoutContext = test::sessionForStore(QString());
    const Case cases[] = {
        {"no session", std::nullopt, true},
        {"platform session", test::platformSession(), true},
        {"scope other than exactly tenant", otherScope, true},
        {"local demo session", test::demoUserSession(), true},
        {"real store session", test::sessionForStore(), false},
        {"real session without store context", withoutContext, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shouldSeedMockData(c.session), c.expected) << c.name;
}

TEST_F(BranchesTest, DemoStoresStartFromSeedsAndRealStoresFromTheMainBranch) {
    struct Case {
        const char* name;
        std::optional<AuthSession> session;
        QList<Branch> expected;
        QStringList storedIds;  // by name
    };
    // storedIds() answers in order of name, so the expected ids are sorted the same way.
    const QStringList seedIdsByName = test::idsOf(test::byName(seedBranches()));
    const Case cases[] = {
        {"no session", std::nullopt, seedBranches(), {}},
        {"platform session", test::platformSession(), seedBranches(), {}},
        {"local demo session", test::demoUserSession(), seedBranches(), seedIdsByName},
        {"real store session", test::sessionForStore(), {mainBranch()}, {}},
    };
    // The cases share one fixture, so the list also has to follow each change of session.
    for (const Case& c : cases) {
        signIn(c.session);
        EXPECT_EQ(branches().state(), c.expected) << c.name;
        EXPECT_EQ(storedIds(), c.storedIds) << c.name;
    }
}

TEST_F(BranchesTest, RealStoreWithRowsShowsThemAndWritesNothing) {
    signIn(test::sessionForStore());
    const QList<Branch> stored{test::branch(QStringLiteral("b-2"), QStringLiteral("فرع ب")),
                               test::branch(QStringLiteral("b-1"), QStringLiteral("فرع أ"))};
    replaceBranches(*db, stored);
    // Counting starts after the rows are put in place, so their own writes are left out.
    countTableWrites();

    EXPECT_EQ(rebuilt().state(), test::byName(stored));
    EXPECT_EQ(tableWrites(), 0);
}

}  // namespace
}  // namespace dovrel
