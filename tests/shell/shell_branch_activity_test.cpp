#include "shell/shell_branch_activity.h"

#include "features/purchases/application/purchases_providers.h"
#include "support/store_test.h"

#include <QSignalSpy>

namespace dovrel::test {
namespace {

class ShellBranchActivityTest : public StoreTest {
protected:
    void SetUp() override { signIn(); }
};

// The branches screen counts purchases per branch: a purchase change must reach it as a sale or
// a stock change does.
TEST_F(ShellBranchActivityTest, APurchaseChangeIsHeardLikeASaleOrAStockChange) {
    ShellBranchActivity activity(*container);
    QSignalSpy heard(&activity, &BranchActivity::changed);
    Product tea;
    tea.id = QStringLiteral("tea");
    tea.nameAr = QStringLiteral("شاي");
    tea.cost = 1500;
    container->read(purchaseProvider).addProduct(tea);
    EXPECT_GE(heard.count(), 1);
}

}  // namespace
}  // namespace dovrel::test
