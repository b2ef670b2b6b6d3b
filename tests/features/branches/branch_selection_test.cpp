#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_seeds.h"

#include "branches_fixture.h"

namespace dovrel {
namespace {

using test::BranchesTest;

const QString karada = QStringLiteral("branch-karada");

TEST_F(BranchesTest, CurrentBranchIsTheSelectedElseTheFirstElseTheMainBranch) {
    signIn(test::demoUserSession());
    const auto currentId = [&] { return container.read(currentBranchProvider).state().id; };
    EXPECT_EQ(container.read(currentBranchProvider).state(), seedBranches().first());

    container.read(selectedBranchProvider).select(karada);
    EXPECT_EQ(currentId(), karada);

    // Deleting the selected branch moves the selection to the primary branch.
    ASSERT_TRUE(branches().deleteBranch(karada));
    EXPECT_EQ(container.read(selectedBranchProvider).state(), Branch::mainBranchId);
    EXPECT_EQ(currentId(), Branch::mainBranchId);

    const Branch only = test::branch(QStringLiteral("b-9"), QStringLiteral("فرع"));
    branches().replaceAll({only});
    EXPECT_EQ(container.read(currentBranchProvider).state(), only);

    branches().replaceAll({});
    EXPECT_EQ(container.read(currentBranchProvider).state(), mainBranch());
}

// Whoever follows the list or the selection never sees the selection name a deleted branch.
TEST_F(BranchesTest, DeletingTheSelectedBranchMovesTheSelectionToThePrimaryOne) {
    struct Case {
        const char* name;
        QString selected;
        QString deleted;
        QString selectedAfter;
    };
    const Branch first = test::branch(QStringLiteral("b-1"), QStringLiteral("فرع أ"));
    const Branch primary = test::branch(QStringLiteral("b-2"), QStringLiteral("فرع ب"), true);
    const Branch third = test::branch(QStringLiteral("b-3"), QStringLiteral("فرع ج"));
    const Case cases[] = {
        {"the selected one, to the primary, not the first", third.id, third.id, primary.id},
        {"another one, the selection stays", first.id, third.id, first.id},
    };
    int store = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(test::sessionForStore(QStringLiteral("store-%1").arg(++store)));
        branches().replaceAll({first, primary, third});
        SelectedBranchNotifier& selected = container.read(selectedBranchProvider);
        selected.select(c.selected);
        QStringList seen;
        const auto check = [&] {
            const QString id = selected.state();
            if (!test::idsOf(branches().state()).contains(id)) seen << id;
        };
        const auto onList = QObject::connect(&branches(), &Controller::changed, check);
        const auto onSelection = QObject::connect(&selected, &Controller::changed, check);

        ASSERT_TRUE(branches().deleteBranch(c.deleted));
        QObject::disconnect(onList);
        QObject::disconnect(onSelection);

        EXPECT_EQ(selected.state(), c.selectedAfter);
        EXPECT_EQ(container.read(currentBranchProvider).state().id, c.selectedAfter);
        EXPECT_TRUE(seen.isEmpty()) << seen.join(u',').toStdString();
    }
}

TEST_F(BranchesTest, SelectionStartsAtTheMainBranchAfterEverySwitch) {
    signIn(test::demoUserSession());
    const auto currentId = [&] { return container.read(currentBranchProvider).state().id; };
    container.read(selectedBranchProvider).select(karada);
    ASSERT_EQ(currentId(), karada);

    signIn(test::sessionForStore());

    EXPECT_EQ(container.read(selectedBranchProvider).state(), Branch::mainBranchId);
    EXPECT_EQ(container.read(currentBranchProvider).state(), mainBranch());

    // The new store's controllers are the ones followed.
    const Branch added = test::branch(QStringLiteral("b-1"), QStringLiteral("فرع"));
    branches().replaceAll({added});
    EXPECT_EQ(currentId(), added.id);
}

// New documents go to the selected branch, so it never names one the store lacks: a store that
// has the main branch starts on it; otherwise the signed-in user's branch when listed, else the
// branch the screens show. The same after a download and at the next start.
TEST_F(BranchesTest, ASelectionTheListLacksMovesToTheUsersBranchElseTheShownOne) {
    struct Case {
        const char* name;
        QList<Branch> list;
        QString userBranch;
        QString selected;
    };
    const Branch main = mainBranch();
    // Named so that it comes first also as the table gives the list back (by name).
    const Branch first = test::branch(QStringLiteral("branch-0"), QStringLiteral("أول فرع"));
    const Branch server = test::branch(QStringLiteral("branch-1"), QStringLiteral("الفرع الرئيسي"));
    const Case cases[] = {
        {"the main branch listed stays selected", {first, main}, server.id, main.id},
        {"a download's one branch, the user's", {server}, server.id, server.id},
        {"the user's branch, not the first", {first, server}, server.id, server.id},
        {"the user's branch not listed: the one shown", {first, server}, QStringLiteral("b-x"),
         first.id},
    };
    int store = 0;
    for (const Case& c : cases) {
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (restarted ? ", at the next start" : ", downloaded"));
            AuthSession session = test::sessionForStore(QStringLiteral("store-%1").arg(++store));
            session.branchId = c.userBranch;
            signIn(session);
            branches().replaceAll(c.list);
            if (restarted) {
                container.invalidate(selectedBranchProvider);
                rebuilt();
            }
            EXPECT_EQ(container.read(selectedBranchProvider).state(), c.selected);
            EXPECT_EQ(container.read(currentBranchProvider).state().id, c.selected);
        }
    }

    // A list emptied by the server: the main branch record the screens show.
    branches().replaceAll({});
    EXPECT_EQ(container.read(selectedBranchProvider).state(), Branch::mainBranchId);
}

// A cashier of "b-2" signed in while the list lacked it works on the branch shown; when a
// download brings "b-2" back, the selection that fell back goes to it. One the user picked stays.
TEST_F(BranchesTest, AFallenBackSelectionGoesToTheUsersBranchWhenTheListGainsIt) {
    const Branch one = test::branch(QStringLiteral("b-1"), QStringLiteral("فرع أ"));
    const Branch two = test::branch(QStringLiteral("b-2"), QStringLiteral("فرع ب"));
    const Branch three = test::branch(QStringLiteral("b-3"), QStringLiteral("فرع ج"));
    const struct {
        const char* name;
        QString picked;  // by the user after the fall back, or none
        QList<Branch> next;
        QString selected;
    } cases[] = {
        {"the list gains the user's branch", {}, {one, two}, two.id},
        {"the user's branch still missing", {}, {one, three}, one.id},
        {"picked by the user: it stays", one.id, {one, two}, one.id},
        {"picked by the user and then lost: the user's branch", three.id, {one, two}, two.id},
    };
    int store = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AuthSession session = test::sessionForStore(QStringLiteral("store-%1").arg(++store));
        session.branchId = two.id;
        signIn(session);
        branches().replaceAll({one, three});
        SelectedBranchNotifier& selected = container.read(selectedBranchProvider);
        ASSERT_EQ(selected.state(), one.id);
        if (!c.picked.isEmpty()) selected.select(c.picked);

        branches().replaceAll(c.next);
        EXPECT_EQ(selected.state(), c.selected);
        EXPECT_EQ(container.read(currentBranchProvider).state().id, c.selected);
    }
}

TEST_F(BranchesTest, BranchByIdFollowsTheList) {
    signIn(test::demoUserSession());
    const auto byId = [&](const QString& id) {
        return container.read(branchByIdProvider(id)).state();
    };
    EXPECT_EQ(&branchByIdProvider(karada), &branchByIdProvider(karada));
    EXPECT_EQ(byId(karada), seedBranches()[2]);
    EXPECT_EQ(byId(QStringLiteral("b-x")), std::nullopt);

    Branch renamed = seedBranches()[2];
    renamed.name = QStringLiteral("فرع الكرادة الجديد");
    branches().updateBranch(renamed);
    EXPECT_EQ(byId(karada), renamed);

    signIn(test::sessionForStore());
    EXPECT_EQ(byId(karada), std::nullopt);
    EXPECT_EQ(byId(Branch::mainBranchId), mainBranch());
}

}  // namespace
}  // namespace dovrel
