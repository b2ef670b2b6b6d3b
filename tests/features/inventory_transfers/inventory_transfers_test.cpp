/*
 * Exercises stock transfers between branches against a test store, from the refusals that leave it
 * untouched to the numbering of saved transfers, and checks the rules that build a draft. The
 * store tests go through send(), which passes the call to the controller read from the container
 * and gives back nothing on success or the message of the refusal. They then compare stock, table
 * rows and controller state with what was there before. The draft rules are called directly and
 * need no store.
 */
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/purchases/purchases_fixture.h"

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Item = InventoryTransferItem;

class Transfers : public PurchasesStoreTest {
protected:
    InventoryTransfersController& transfers() {
        return container->read(inventoryTransfersProvider);
    }
    // createTransfer takes the receiving branch last, after the notes. An empty result means the
    // transfer was saved; otherwise the text is the message for the user.
    std::optional<QString> send(const QString& from, const QString& to, QList<Item> items,
                                const QString& notes = QString()) {
        return transfers().createTransfer(from, items, notes, to);
    }
    Item teaItem(int quantity) { return Item{tea.id, tea.nameAr, quantity}; }
    Item sugarItem(int quantity) { return Item{sugar.id, sugar.nameAr, quantity}; }

    const QString main = u"branch-main"_s;
    const QString gone = u"branch-gone"_s;
};

TEST_F(Transfers, TheChecksAnswerInOrderAndChangeNothing) {
    // With 5 at the sender, the cases below that ask for 6 are one over the limit.
    inventory().setStock(main, tea.id, 5);
    const Footprint before = footprint();
    const struct {
        const char* name;
        QString from, to;
        QList<Item> items;
        QString message;
    } cases[] = {
        {"same branch, even without items", main, main, {}, TransferMessages::sameBranch},
        // A branch a sync or a delete took from the list, chosen before it went.
        {"a sending branch the store lacks",
         gone,
         karada,
         {teaItem(1)},
         TransferMessages::sendingBranchGone},
        {"a receiving branch the store lacks, before the items",
         main,
         gone,
         {},
         TransferMessages::receivingBranchGone},
        {"a receiving branch the store lacks", main, gone, {teaItem(1)},
         TransferMessages::receivingBranchGone},
        {"no items", main, karada, {}, TransferMessages::noItems},
        {"zero quantity", main, karada, {teaItem(0)}, TransferMessages::quantityNotPositive},
        {"negative quantity", main, karada, {teaItem(-2)}, TransferMessages::quantityNotPositive},
        {"unknown product",
         main,
         karada,
         {Item{u"p-gone"_s, u"?"_s, 3}},
         TransferMessages::productNotFound},
        {"one more than the sender holds",
         main,
         karada,
         {teaItem(6)},
         u"الكمية غير متوفرة في الفرع المصدر للمنتج شاي."_s},
        {"the first item's stock speaks before the second's quantity",
         main,
         karada,
         {teaItem(6), sugarItem(0)},
         u"الكمية غير متوفرة في الفرع المصدر للمنتج شاي."_s},
        // Karada has no entry for sugar: its stored stock (4) is what it holds.
        {"stored stock of a branch without an entry",
         karada,
         main,
         {sugarItem(5)},
         u"الكمية غير متوفرة في الفرع المصدر للمنتج سكر."_s},
    };
    // The cases share one store, which works because a refused transfer changes nothing. A case
    // that got through would shift the stock for those after it.
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.from, c.to, c.items), c.message) << c.name;
    }
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(stockOf(tea.id), 5);
    EXPECT_EQ(transfers().state().count, 0);
}

TEST_F(Transfers, ASavedTransferMovesBothBranchesRecordsTwoMovementsPerProductAndIsNumbered) {
    inventory().setStock(main, tea.id, 5);
    // Counted first, so that the later check holds however many movements the fixture has already
    // stored.
    const std::int64_t movements = storedRows(u"stock_movements"_s);
    // Exactly what the sender holds passes; sugar comes from its stored stock at Karada.
    ASSERT_EQ(send(main, karada, {teaItem(5)}, u"للرف الأمامي"_s), std::nullopt);
    EXPECT_EQ(stockOf(tea.id), 0);
    EXPECT_EQ(stockOf(tea.id, karada), 10 + 5);
    // Takes all 4 sugar that Karada holds and 2 of its 15 tea. That leaves 0 and 13 there, and 8
    // and 2 at the main branch.
    ASSERT_EQ(send(karada, main, {sugarItem(4), teaItem(2)}), std::nullopt);
    EXPECT_EQ(stockOf(sugar.id, karada), 0);
    EXPECT_EQ(stockOf(sugar.id), 8);
    EXPECT_EQ(stockOf(tea.id), 2);
    EXPECT_EQ(stockOf(tea.id, karada), 13);

    // Two rows for each product moved: 2 for the first transfer's tea and 4 for the second's sugar
    // and tea.
    EXPECT_EQ(storedRows(u"stock_movements"_s), movements + 6);
    QStringList moved;
    // The first four rows belong to the second transfer, in the order of its items: sugar before
    // tea, and the outgoing row ahead of the incoming one.
    for (const StockMovement& m : container->read(stockMovementsProvider).stored(0, 4)) {
        moved << m.id;
    }
    EXPECT_EQ(moved, (QStringList{u"movement-transfer-out-transfer-2-p-sugar"_s,
                                  u"movement-transfer-in-transfer-2-p-sugar"_s,
                                  u"movement-transfer-out-transfer-2-p-tea"_s,
                                  u"movement-transfer-in-transfer-2-p-tea"_s}));

    // Pages run newest first, so the second transfer stands at index 0.
    const InventoryTransferPage page = transfers().page(std::nullopt, 10);
    ASSERT_EQ(page.transfers.size(), 2);
    EXPECT_EQ(page.transfers[0].id, u"transfer-2"_s);
    EXPECT_EQ(page.transfers[0].number, u"TRN-"_s + today() + u"-0002"_s);
    EXPECT_EQ(page.transfers[1].number, u"TRN-"_s + today() + u"-0001"_s);
    EXPECT_EQ(page.transfers[1].notes, u"للرف الأمامي"_s);
    EXPECT_EQ(page.transfers[1].items, QList<Item>{teaItem(5)});
    EXPECT_EQ(transfers().state().count, 2);
    EXPECT_EQ(transfers().state().newest, page.transfers[0]);

    // Numbers go on after a restart; the stored list comes back.
    restart();
    EXPECT_EQ(transfers().state().count, 2);
    ASSERT_EQ(send(main, karada, {teaItem(1)}), std::nullopt);
    EXPECT_EQ(transfers().state().newest->id, u"transfer-3"_s);
}

TEST_F(Transfers, AFailureAtAnyStepLeavesBothBranchesAsTheyWere) {
    inventory().setStock(main, tea.id, 5);
    // Each round refuses writes to one of the tables a transfer touches, so whatever reached the
    // other two has to be undone.
    for (const QString& table :
         {u"branch_stock"_s, u"inventory_transfers"_s, u"stock_movements"_s}) {
        SCOPED_TRACE(table.toStdString());
        // Read anew in each round, because a round ends with a transfer that goes through: tea at
        // the main branch runs 5, 4, 3, 2.
        const Footprint before = footprint();
        const int here = stockOf(tea.id);
        const int there = stockOf(tea.id, karada);
        refuseWritesTo(table);
        EXPECT_EQ(send(main, karada, {teaItem(1), sugarItem(1)}), TransferMessages::notStored);
        allowWritesTo(table);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(stockOf(tea.id), here);
        EXPECT_EQ(stockOf(tea.id, karada), there);
        EXPECT_EQ(transfers().state().count, before.transfers);
        // The same transfer passes once writes are allowed again, so the refusal was the only
        // obstacle and the failed attempt left nothing behind to block it.
        ASSERT_EQ(send(main, karada, {teaItem(1), sugarItem(1)}), std::nullopt);
        EXPECT_EQ(stockOf(tea.id), here - 1);
    }
}

TEST(TransferDraftRules, AmountsAddUpAndOnlyWholePositiveNumbersCount) {
    Product tea = item(u"p-tea"_s, u"شاي"_s);
    // Adding a product that is already in the draft raises its line instead of making a second
    // one: 3 + 3 gives one item of 6.
    QList<Item> draft = TransferRules::withAdded({}, tea, 3);
    draft = TransferRules::withAdded(draft, tea, 3);
    EXPECT_EQ(draft, QList<Item>{(Item{tea.id, tea.nameAr, 6})});
    const struct {
        const char* text;
        // Zero stands for text that is not a whole positive number. Blanks around the digits are
        // ignored, and the Arabic-Indic digit U+0663 counts as 3.
        int amount;
    } cases[] = {{" 4 ", 4}, {"2.5", 0}, {"abc", 0}, {"", 0}, {"\u0663", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(TransferRules::typedAmount(QString::fromUtf8(c.text)), c.amount) << c.text;
    }
}

}  // namespace
}  // namespace dovrel::test
