/*
 * Branch stock is tested from the seeded figures of a demo store to the quantities recorded in the
 * branch_stock table. A quantity is looked up as the recorded one first, then the demo seed, then
 * the fallback the caller gives, and otherwise 0. Changes go through the inventory notifier, which
 * writes a row for the product changed, and the tests compare its answers with the rows in the
 * table. Signing in comes first, because the kind of store decides whether seeds apply.
 */
#include "features/products/domain/seed_stock_rule.h"
#include "features/settings/application/settings_providers.h"

#include "catalog_fixture.h"

#include <limits>

namespace dovrel {
namespace {

using test::CatalogTest;

const QString mainBranch = QStringLiteral("branch-main");
const QString mansour = QStringLiteral("branch-mansour");

Branch branchNamed(const QString& id) {
    Branch b;
    b.id = id;
    b.name = QStringLiteral("فرع ") + id;
    return b;
}

// Adds to the catalog fixture the switch for selling below zero and a count of the recorded
// quantities.
class InventoryTest : public CatalogTest {
protected:
    void allowNegativeStock(bool allowed) {
        OperationalSettings::Changes changes;
        changes.allowNegativeStockSales = allowed;
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(container->read(operationalSettingsProvider).update(changes));
    }
    qsizetype storedQuantities() {
        return rows(QStringLiteral("branch_stock"), QStringLiteral("branch_id")).size();
    }
};

TEST(SeedStockRule, TheIdHashIsEvenForFiveOfTheSeedIds) {
    QStringList even;
    // The ids are hashed as text, "1" to "15", the same fifteen that the seed table has figures
    // for.
    for (int n = 1; n <= 15; ++n) {
        if (seedIdHash(QString::number(n)) % 2 == 0) even << QString::number(n);
    }
    EXPECT_EQ(even, test::texts({"2", "6", "7", "8", "12"}));
    EXPECT_EQ(seedIdHash(QString()), 1u);  // 0 becomes 1
}

TEST_F(InventoryTest, ADemoStoreSeedsEveryBranchFromTheSeedTable) {
    signIn(test::demoUserSession());
    // This branch is added by the test and still gets seeded quantities, in the last column of the
    // table.
    branches().addBranch(branchNamed(QStringLiteral("branch-new")));
    const QStringList branchIds = {mainBranch, mansour, QStringLiteral("branch-karada"),
                                   QStringLiteral("branch-zayouna"), QStringLiteral("branch-new")};
    // Rows are products "1" to "15" and columns follow branchIds, so product "7" has 60 on the
    // main branch and 35 on branch-mansour. The order of both must stay in step with the table.
    const int table[15][5] = {
        {18, 9, 6, 4, 4},     {45, 27, 20, 16, 13}, {41, 22, 15, 11, 9}, {27, 14, 10, 7, 6},
        {32, 17, 12, 9, 7},   {24, 15, 12, 9, 8},   {60, 35, 26, 20, 17}, {57, 33, 25, 19, 16},
        {22, 11, 8, 6, 5},    {16, 8, 5, 4, 3},     {13, 6, 4, 3, 2},    {19, 12, 10, 8, 7},
        {11, 5, 3, 2, 2},     {7, 3, 2, 1, 1},      {9, 4, 3, 2, 1},
    };
    for (int p = 0; p < 15; ++p) {
        for (int b = 0; b < 5; ++b) {
            EXPECT_EQ(inventory().stockFor(branchIds[b], QString::number(p + 1)), table[p][b])
                << "product " << p + 1 << " on " << qPrintable(branchIds[b]);
        }
    }
    // Seeds are not recorded quantities: nothing is written for them.
    EXPECT_EQ(storedQuantities(), 0);
}

TEST_F(InventoryTest, ARealStoreStartsFromTheStoredStockOfEachProduct) {
    signIn(test::sessionForStore());
    catalog().replaceProducts(test::seedProducts());

    // Filling the catalog of a real store records no branch quantities, even though these are the
    // same seed products.
    EXPECT_TRUE(inventory().state().isEmpty());
    // With nothing recorded and no seeds, the answer is 0 or whatever fallback the caller passes,
    // such as the product's own stock of 60.
    EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("7")), 0);
    EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("7"), 60), 60);
}

TEST_F(InventoryTest, ChangesFollowTheNegativeStockSwitch) {
    signIn(test::demoUserSession());
    struct Case {
        const char* name;
        bool allowNegative;
        std::function<void(ProductInventoryNotifier&)> change;
        QString productId;
        qint64 expected;
    };
    const QString unknown = QStringLiteral("p-unknown");
    const auto decrease = [](const QString& id, int quantity, std::optional<qint64> fallback) {
        // The values are captured by copy, since the returned function runs later in the loop,
        // when the arguments it was made from are gone.
        return [=](ProductInventoryNotifier& n) {
            n.decreaseStock(mainBranch, id, quantity, fallback);
        };
    };
    const auto increase = [](const QString& id, int quantity, std::optional<qint64> fallback) {
        return [=](ProductInventoryNotifier& n) {
            n.increaseStock(mainBranch, id, quantity, fallback);
        };
    };
    // A quantity that is set outright is not held at zero: -4 stays -4 with the switch off. The
    // switch bears on decreases only.
    const auto set = [](const QString& id, qint64 quantity) {
        return [=](ProductInventoryNotifier& n) { n.setStock(mainBranch, id, quantity); };
    };
    // The seed wins over the fallback of 99 passed with it: 18 - 20 gives -2, or 0 with the switch
    // off, where 99 would have left 79.
    const QString seeded = QStringLiteral("1");  // 18 on the main branch
    // From two below this bound, raising by 5 would end three past it, so the result has to stop
    // at the bound itself. The decrease from the lower bound mirrors this.
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    const Case cases[] = {
        {"selling 20 of 18, switch off", false, decrease(seeded, 20, 99), seeded, 0},
        {"selling 20 of 18, switch on", true, decrease(seeded, 20, 99), seeded, -2},
        {"unknown product, switch off", false, decrease(unknown, 3, std::nullopt), unknown, 0},
        {"unknown product, switch on", true, decrease(unknown, 3, std::nullopt), unknown, -3},
        {"raise with fallback", false, increase(unknown, 5, 7), unknown, 12},
        {"raise without fallback", false, increase(unknown, 5, std::nullopt), unknown, 5},
        {"set below zero", false, set(unknown, -4), unknown, -4},
        // 64-bit quantities: worked out whole, stopping at the bounds rather than wrapping.
        {"selling 1 of 5000000000", false, decrease(unknown, 1, 5000000000), unknown, 4999999999},
        {"raise past 32 bits", false, increase(unknown, 2, 4294967295), unknown, 4294967297},
        {"set far below zero", false, set(unknown, -3000000000), unknown, -3000000000},
        {"raise past 64 bits", false, increase(unknown, 5, most - 2), unknown, most},
        {"selling past 64 bits, switch on", true, decrease(unknown, 5, least + 2), unknown,
         least},
    };
    for (const Case& c : cases) {
        // The rows go first and the provider is invalidated after, so the notifier is built again
        // from an empty table. In the other order it could load the quantity left by the previous
        // case.
        execInStore(QStringLiteral("DELETE FROM branch_stock"));
        container->invalidate(productInventoryProvider);
        allowNegativeStock(c.allowNegative);

        c.change(inventory());

        EXPECT_EQ(inventory().stockFor(mainBranch, c.productId), c.expected) << c.name;
        // One row is expected even where the result is 0: a quantity once changed is recorded,
        // whatever its value.
        EXPECT_EQ(storedQuantities(), 1) << c.name;
    }
}

TEST_F(InventoryTest, QuantitiesSurviveARestartAndAChangeOfTheBranchList) {
    signIn(test::demoUserSession());
    // The changes start from the seeds where there are any: 18 - 5 = 13 here and 35 + 1 = 36 for
    // product "7" below. "quick-prod-16" has no seed and gets its quantity from setStock alone.
    inventory().decreaseStock(mainBranch, QStringLiteral("1"), 5);
    inventory().setStock(mansour, QStringLiteral("quick-prod-16"), 10);
    inventory().increaseStock(mansour, QStringLiteral("7"), 1);
    EXPECT_EQ(storedQuantities(), 3);  // only the changed rows

    const auto expectKept = [&](const char* when) {
        EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("1")), 13) << when;
        EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("quick-prod-16")), 10) << when;
        EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("7")), 36) << when;
        EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("1")), 9) << when;  // seeded
    };
    // The notifier's memory does not outlast the restart, so the same answers afterwards must come
    // from the stored rows.
    restart();
    expectKept("after a restart");

    branches().addBranch(branchNamed(QStringLiteral("branch-new")));
    expectKept("after adding a branch");
    // The new branch has no rows, so this is the seeded figure, not a copy of another branch's 36
    // or 60.
    EXPECT_EQ(inventory().stockFor(QStringLiteral("branch-new"), QStringLiteral("7")), 17);
    branches().deleteBranch(QStringLiteral("branch-new"));
    expectKept("after deleting a branch");

    restart();
    expectKept("after another restart");
    // Reading seeded quantities, and adding and deleting a branch without rows, must leave the
    // table at the three changed ones.
    EXPECT_EQ(storedQuantities(), 3);
}

TEST_F(InventoryTest, AQuantityWhoseRowCannotBeReadIsNeverWrittenOver) {
    signIn(test::sessionForStore());
    // The word in the quantity column makes the first row unreadable as a number. It is inserted
    // before the restart so that the notifier meets it when loading.
    execInStore(QStringLiteral("INSERT INTO branch_stock VALUES ('branch-main', 'p-1', 'many'), "
                               "('branch-main', 'p-2', 7)"));
    restart();

    // One unreadable row does not cost the readable one beside it.
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("p-2")), 7);
    // The unreadable quantity counts as not known, so the fallback answers.
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("p-1"), 3), 3);

    // Both products are set, but only "p-2" reaches the table. The 9 for "p-1" lives in the
    // notifier, and the stored text stays as it was found.
    inventory().setStock(mainBranch, QStringLiteral("p-1"), 9);
    inventory().setStock(mainBranch, QStringLiteral("p-2"), 8);

    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("p-1")), 9);
    const QList<DbRow> stored = rows(QStringLiteral("branch_stock"), QStringLiteral("product_id"));
    // The size is asserted before the rows are indexed. They are asked for by product_id, which
    // puts "p-1" first.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value(QStringLiteral("quantity")), SqlValue(QStringLiteral("many")));
    EXPECT_EQ(stored[1].value(QStringLiteral("quantity")), SqlValue(std::int64_t{8}));
}

}  // namespace
}  // namespace dovrel
