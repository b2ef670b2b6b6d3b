/*
 * Runs changes through BranchesController and compares three views after each: the list in memory,
 * the rows loaded from the table, and the list a rebuilt controller restores. Each table-driven
 * case signs in to a store of its own, so rows of one case cannot leak into the next. Refused
 * deletes are checked the other way round, by counting that no row was written.
 */
#include "features/branches/domain/branch_seeds.h"

#include "branches_fixture.h"
#include "features/branches/data/branch_table.h"

#include <functional>

namespace dovrel {
namespace {

using test::BranchesTest;

Branch named(const QString& id, const QString& name, bool isPrimary = false) {
    return test::branch(id, name, isPrimary);
}

// Every change sets the list, mirrors it into the table and is what the next start restores.
TEST_F(BranchesTest, ChangesAreMirroredAndSurviveANewController) {
    // The names sort in the same order as the list, so the start list reads back from the table
    // unchanged.
    const Branch a = named(QStringLiteral("b-a"), QStringLiteral("فرع أ"), true);
    const Branch b = named(QStringLiteral("b-b"), QStringLiteral("فرع ب"));
    const Branch c = named(QStringLiteral("b-c"), QStringLiteral("فرع ج"));
    const QList<Branch> start{a, b, c};
    // Gives back a changed copy and leaves the original alone, so a, b and c can be reused across
    // the expected lists.
    const auto with = [](Branch branch, auto change) {
        change(branch);
        return branch;
    };
    Branch renamed = b;
    renamed.name = QStringLiteral("فرع ب الجديد");
    renamed.phone = QStringLiteral("07700000009");
    const Branch added = named(QStringLiteral("b-d"), QStringLiteral("فرع د"), true);

    struct Case {
        const char* name;
        std::function<void(BranchesController&)> change;
        QList<Branch> expected;
    };
    // Two edge cases stand out. Making an unknown id primary still takes the flag from the old
    // primary and leaves the list without one. Adding a primary branch does not clear the flag of
    // the existing one.
    const Case cases[] = {
        {"add keeps a second primary", [&](auto& ctl) { ctl.addBranch(added); },
         {a, b, c, added}},
        {"update in place", [&](auto& ctl) { ctl.updateBranch(renamed); }, {a, renamed, c}},
        {"update of an unknown id", [&](auto& ctl) {
             // An update never adds: with an id that is not in the list, the list stays as it was.
             ctl.updateBranch(named(QStringLiteral("b-x"), QStringLiteral("x")));
         }, start},
        {"deactivate", [&](auto& ctl) { ctl.toggleBranchStatus(QStringLiteral("b-c"), false); },
         {a, b, with(c, [](Branch& x) { x.isActive = false; })}},
        {"make primary", [&](auto& ctl) { ctl.setPrimaryBranch(QStringLiteral("b-c")); },
         {with(a, [](Branch& x) { x.isPrimary = false; }), b,
          with(c, [](Branch& x) { x.isPrimary = true; })}},
        {"make an unknown id primary",
         [&](auto& ctl) { ctl.setPrimaryBranch(QStringLiteral("b-x")); },
         {with(a, [](Branch& x) { x.isPrimary = false; }), b, c}},
        {"delete", [&](auto& ctl) { EXPECT_TRUE(ctl.deleteBranch(QStringLiteral("b-b"))); },
         {a, c}},
        {"replace with the server's list", [&](auto& ctl) { ctl.replaceAll({c, added}); },
         {c, added}},
        {"replace with nothing", [&](auto& ctl) { ctl.replaceAll({}); }, {}},
    };
    int store = 0;
    for (const Case& cs : cases) {
        signIn(test::sessionForStore(QStringLiteral("store-%1").arg(++store)));
        // Seeds the table directly, past the controller, so the list must come from a rebuild
        // before the change is applied.
        replaceBranches(*db, start);
        // Built from the table as written (the switch may already have built it empty).
        BranchesController& controller = rebuilt();
        ASSERT_EQ(controller.state(), start) << cs.name;

        cs.change(controller);

        EXPECT_EQ(controller.state(), cs.expected) << cs.name;
        // The table gives rows back by name while the list keeps its own order, so the expected
        // list is sorted for this comparison.
        EXPECT_EQ(loadBranches(*db), test::byName(cs.expected)) << cs.name;
        // An emptied list stays empty in memory and in the table, but the next start shows the
        // main branch instead of nothing.
        const QList<Branch> restored =
            cs.expected.isEmpty() ? QList<Branch>{mainBranch()} : test::byName(cs.expected);
        // Comes last because it invalidates the provider that the controller reference was read
        // from.
        EXPECT_EQ(rebuilt().state(), restored) << cs.name;
    }
}

TEST_F(BranchesTest, RefusedDeletesChangeNothing) {
    struct Case {
        const char* name;
        QList<Branch> stored;  // empty: the real store's main branch alone
        QString id;
    };
    const Branch primary = named(QStringLiteral("b-a"), QStringLiteral("فرع أ"), true);
    const Branch other = named(QStringLiteral("b-b"), QStringLiteral("فرع ب"));
    // Each row hits a different refusal: the last branch left, whether it is the main one or not,
    // a primary branch with others beside it, and an id that is not found.
    const Case cases[] = {
        {"the main branch alone", {}, Branch::mainBranchId},
        {"the only branch, not primary", {other}, other.id},
        {"a primary branch", {primary, other}, primary.id},
        {"an unknown id", {primary, other}, QStringLiteral("b-x")},
    };
    int store = 0;
    for (const Case& c : cases) {
        signIn(test::sessionForStore(QStringLiteral("store-%1").arg(++store)));
        replaceBranches(*db, c.stored);
        // Counting starts after the seeding, so the rows written just above are not in the total.
        countTableWrites();
        BranchesController& controller = branches();
        const QList<Branch> before = controller.state();

        EXPECT_FALSE(controller.deleteBranch(c.id)) << c.name;

        EXPECT_EQ(controller.state(), before) << c.name;
        // Comparing the rows alone would miss a rewrite with equal content; the count shows that
        // the table was not touched.
        EXPECT_EQ(tableWrites(), 0) << c.name;
    }
}

// In an empty real store the main branch exists in memory without a row. The first change writes
// the whole list, so both branches must be found in the table.
TEST_F(BranchesTest, FirstChangeInAnEmptyRealStoreStoresTheMainBranchToo) {
    signIn(test::sessionForStore());
    const Branch added = named(QStringLiteral("b-1"), QStringLiteral("فرع"));

    branches().addBranch(added);

    EXPECT_EQ(loadBranches(*db), test::byName({mainBranch(), added}));
}

}  // namespace
}  // namespace dovrel
