/*
 * Checks the log of stock movements that sales, purchases, transfers and manual adjustments leave
 * behind. A movement's id is built from its document and line, and the tests lean on this:
 * recording a document twice finds the same ids and adds nothing. Newer documents stand in front
 * of older ones, while the lines within a document keep their order. Restarts make the controller
 * read the log back from the store, and the transaction test ties it to the inventory's stock.
 */
#include "features/stock/application/stock_providers.h"

#include "features/products/catalog_fixture.h"

#include <stdexcept>

namespace dovrel {
namespace {

const QString mainBranch = QStringLiteral("branch-main");

// Each pair is a line id and a product id, in that order. The line id ends up in the movement's
// id, so it must differ between the lines of one sale.
Sale saleOf(const QString& id, const QString& branchId,
            std::initializer_list<std::pair<const char*, const char*>> lines) {
    Sale sale;
    sale.id = id;
    sale.branchId = branchId;
    for (const auto& [lineId, productId] : lines) {
        SaleItem item;
        item.id = QString::fromLatin1(lineId);
        item.productId = QString::fromLatin1(productId);
        item.quantity = 1;
        sale.items << item;
    }
    return sale;
}

StockMovement movement(const QString& id, const char* productId, const QString& branchId) {
    return StockMovement{id, QString::fromLatin1(productId), branchId};
}

class StockMovementsTest : public test::CatalogTest {
protected:
    // The session comes first, since the branches are listed in the store it opens.
    void SetUp() override {
        signIn(test::sessionForStore());
        test::listShopBranches(*container);
    }
    StockMovementsController& movements() { return container->read(stockMovementsProvider); }
};

TEST_F(StockMovementsTest, DocumentsPutTheirMovementsInFrontInLineOrder) {
    movements().recordSale(
        saleOf(QStringLiteral("sale-1"), mainBranch, {{"l-1", "1"}, {"l-2", "7"}}));
    Purchase purchase;
    purchase.id = QStringLiteral("pur-1");
    purchase.branchId = QStringLiteral("branch-karada");
    PurchaseItem line;
    line.id = QStringLiteral("pl-1");
    line.productId = QStringLiteral("3");
    purchase.items << line;
    movements().recordPurchase(purchase);
    const QString zayouna = QStringLiteral("branch-zayouna");
    movements().recordTransfer(QStringLiteral("trn-1"), mainBranch, zayouna,
                               {QStringLiteral("1"), QStringLiteral("9")});
    movements().recordSale(saleOf(QStringLiteral("sale-empty"), mainBranch, {}));

    // A transfer gives two movements for each product, out of the source and then into the target,
    // before the next product follows. With two products that makes four, then one for the
    // purchase and two for the sale, seven in all. The sale without lines adds none.
    const QList<StockMovement> expected{
        movement(QStringLiteral("movement-transfer-out-trn-1-1"), "1", mainBranch),
        movement(QStringLiteral("movement-transfer-in-trn-1-1"), "1", zayouna),
        movement(QStringLiteral("movement-transfer-out-trn-1-9"), "9", mainBranch),
        movement(QStringLiteral("movement-transfer-in-trn-1-9"), "9", zayouna),
        movement(QStringLiteral("movement-purchase-pur-1-pl-1"), "3", purchase.branchId),
        movement(QStringLiteral("movement-sale-sale-1-l-1"), "1", mainBranch),
        movement(QStringLiteral("movement-sale-sale-1-l-2"), "7", mainBranch),
    };
    EXPECT_EQ(movements().stored(), expected);

    // Recorded with one clock reading, the list still comes back in its order.
    restart();
    EXPECT_EQ(movements().stored(), expected);
}

// The quantities are passed as the new one and then the old one: 12 after 10, then 9 after 12.
// Equal values, as in the first call, record nothing.
TEST_F(StockMovementsTest, AdjustmentsRecordOnlyAChangeWithAnIdThatNeverRepeats) {
    const QString ms = QString::number(millisSinceEpoch(env.clock().now()));
    const QString prefix = QStringLiteral("movement-adjustment-branch-main-7-");

    movements().recordAdjustment(mainBranch, 10, 10, QStringLiteral("7"),
                                 QStringLiteral("تعديل رصيد من شاشة المنتجات"));
    EXPECT_TRUE(movements().stored().isEmpty());

    movements().recordAdjustment(mainBranch, 12, 10, QStringLiteral("7"), QStringLiteral("سبب"),
                                 QStringLiteral("ملاحظة"));
    movements().recordAdjustment(mainBranch, 9, 12, QStringLiteral("7"), QStringLiteral("سبب"));

    EXPECT_EQ(movements().stored(),
              (QList<StockMovement>{
                  movement(prefix + QString::number(ms.toLongLong() + 1), "7", mainBranch),
                  movement(prefix + ms, "7", mainBranch)}));
}

TEST_F(StockMovementsTest, ADocumentRecordedAgainAddsNothing) {
    const Sale sale = saleOf(QStringLiteral("sale-1"), mainBranch, {{"l-1", "1"}});
    movements().recordSale(sale);
    restart();

    // After the restart the controller knows the first recording from the store alone, so the
    // repeat must be recognised by its id. The list and the table are both checked, since a
    // duplicate could sit in just one of them.
    movements().recordSale(sale);

    EXPECT_EQ(movements().stored().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("stock_movements"), QStringLiteral("id")).size(), 1);
}

// A sale commits its stock and movements with the rest of it, or none of them.
TEST_F(StockMovementsTest, WritesJoinTheCallersTransaction) {
    // Set outside the transaction, so the 18 stays when the sale is rolled back.
    inventory().setStock(mainBranch, QStringLiteral("1"), 18);
    const auto recordSale = [&](const QString& saleId, bool failLater) {
        db->runInOperationalTransaction([&](SqliteDatabase&) {
            inventory().decreaseStock(mainBranch, QStringLiteral("1"), 2);
            movements().recordSale(saleOf(saleId, mainBranch, {{"l-1", "1"}}));
            // Thrown after both writes were made, so the test proves that they are undone and not
            // merely never started.
            if (failLater) throw std::runtime_error("a later step of the sale failed");
        });
    };

    EXPECT_THROW(recordSale(QStringLiteral("sale-lost"), true), std::runtime_error);
    // Without the restart the answers could come from memory, which would not show what the
    // rollback left in the store. The lost sale leaves 18, and the kept one 18 - 2 = 16.
    restart();
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("1")), 18);
    EXPECT_TRUE(movements().stored().isEmpty());

    recordSale(QStringLiteral("sale-kept"), false);
    restart();
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("1")), 16);
    EXPECT_EQ(movements().stored(),
              QList{movement(QStringLiteral("movement-sale-sale-kept-l-1"), "1", mainBranch)});
}

TEST_F(StockMovementsTest, AStoredRowThatCannotBeReadIsSkippedAndKept) {
    movements().recordSale(saleOf(QStringLiteral("sale-1"), mainBranch, {{"l-1", "1"}}));
    // Written past the controller, with no product and with the very id that line l-1 of sale-2
    // will get. The restart makes the controller meet this row when it loads.
    execInStore(QStringLiteral(
        "INSERT INTO stock_movements (id, product_id, branch_id, type) VALUES "
        "('movement-sale-sale-2-l-1', NULL, 'branch-main', 'sale')"));
    restart();

    EXPECT_EQ(test::idsOf(movements().stored()),
              QStringList{QStringLiteral("movement-sale-sale-1-l-1")});
    movements().recordSale(saleOf(QStringLiteral("sale-2"), mainBranch, {{"l-1", "1"}}));

    // The id is already held by the unreadable row, so the new movement is neither listed nor
    // written over it. The sale itself goes through without an error.
    EXPECT_EQ(movements().stored().size(), 1);
    const QList<DbRow> stored = rows(QStringLiteral("stock_movements"), QStringLiteral("id"));
    ASSERT_EQ(stored.size(), 2);
    // Sorted by id, sale-1 comes before sale-2, so index 1 is the unreadable row, still in the
    // table.
    EXPECT_EQ(stored[1].value(QStringLiteral("branch_id")), SqlValue(mainBranch));
}

}  // namespace
}  // namespace dovrel
