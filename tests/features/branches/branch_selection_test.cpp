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

    // The selection is not checked: it still names the deleted branch.
    ASSERT_TRUE(branches().deleteBranch(karada));
    EXPECT_EQ(container.read(selectedBranchProvider).state(), karada);
    EXPECT_EQ(currentId(), Branch::mainBranchId);

    const Branch only = test::branch(QStringLiteral("b-9"), QStringLiteral("فرع"));
    branches().replaceAll({only});
    EXPECT_EQ(container.read(currentBranchProvider).state(), only);

    branches().replaceAll({});
    EXPECT_EQ(container.read(currentBranchProvider).state(), mainBranch());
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
