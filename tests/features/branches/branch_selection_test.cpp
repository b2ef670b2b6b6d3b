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
