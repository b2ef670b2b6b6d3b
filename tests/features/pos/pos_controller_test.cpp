/*
 * These tests drive the sales counter through its controller, on a store with products, users and
 * branch stock supplied by the fixture. They follow a cart from adding products through holding,
 * resuming and checkout, and compare the visible state with the rows in the store. A restart in
 * the middle of a test shows what was really saved. The second half tests the product grid, whose
 * incremental search must end with the same list as a search made from nothing.
 */
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/domain/pos_product_filter.h"
#include "features/sales_invoice/sales_store_fixture.h"

#include <QCoreApplication>
#include <QStringList>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class Counter : public test::SalesStoreTest {
protected:
    // Product ids in the order of the cart's lines.
    QStringList cartIds() {
        QStringList ids;
        for (const CartItem& item : pos().state().cartItems) ids << item.product.id;
        return ids;
    }
};

TEST_F(Counter, TheCartHoldsNoMoreThanTheBranchHasUnlessBothSwitchAndPermissionAllow) {
    for (const test::OversellCase& c : test::oversellCases) {
        SCOPED_TRACE(std::string(c.user) + (c.switchOn ? " with the switch" : ""));
        actAs(c);
        // The cart outlives the change of user, so each case empties it before counting from zero.
        pos().clearCart();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(pos().addProduct(coffee));  // stock 3
        const PosState full = pos().state();
        // Coffee has a stock of 3, so the fourth unit is the first to go beyond it. Whether it is
        // taken depends on the switch and the user's permission together.
        EXPECT_EQ(pos().addProduct(coffee), c.allowed);
        EXPECT_EQ(pos().state().cartItems.first().quantity, c.allowed ? 4 : 3);
        if (!c.allowed) {
            // A refused add must leave the whole state alone, including the selection and the
            // focus request, not just the quantity.
            EXPECT_EQ(pos().state(), full);
        }
    }
}

TEST_F(Counter, WithoutABranchQuantityTheProductsOwnStockCounts) {
    // Not put into the catalog or given a branch quantity, so its own stock of 2 is the limit: two
    // adds pass and the third is refused.
    Product loose = test::catalogProduct(u"p-loose"_s, u"سكر"_s, 1000, 2);
    EXPECT_TRUE(pos().addProduct(loose));
    EXPECT_TRUE(pos().addProduct(loose));
    EXPECT_FALSE(pos().addProduct(loose));
    // The same object under another id is another product to the cart, this time with nothing in
    // stock.
    loose.id = u"p-empty"_s;
    loose.stock = 0;
    EXPECT_FALSE(pos().addProduct(loose));
    // The selected branch's quantity wins over the product's own figure.
    inventory().setStock(u"branch-main"_s, u"p-empty"_s, 1);
    EXPECT_TRUE(pos().addProduct(loose));
}

TEST_F(Counter, QuantitiesFollowTheSameRule) {
    ASSERT_TRUE(pos().addProduct(coffee));
    ASSERT_TRUE(pos().addProduct(tea));
    // 3 is all the coffee there is, so it is the highest quantity accepted, and setting it also
    // selects the line.
    EXPECT_TRUE(pos().setQuantity(coffee.id, 3));
    EXPECT_EQ(pos().state().selectedCartProductId, coffee.id);
    const PosState atStock = pos().state();
    EXPECT_FALSE(pos().setQuantity(coffee.id, 4));
    EXPECT_EQ(pos().state(), atStock);
    // An id without a line in the cart is refused and does not create one.
    EXPECT_FALSE(pos().setQuantity(u"p-unknown"_s, 1));
    EXPECT_EQ(pos().state().cartItems.first().unitPrice, 4000);

    // Sets both the selection and the focus, so that the checks after the removal have something
    // to see cleared.
    pos().selectCartItem(coffee.id, true);
    // Quantity 0 removes the line and counts as success.
    EXPECT_TRUE(pos().setQuantity(coffee.id, 0));
    EXPECT_EQ(cartIds(), QStringList{tea.id});
    EXPECT_FALSE(pos().state().selectedCartProductId);
    EXPECT_FALSE(pos().state().quantityFocusProductId);
}

TEST_F(Counter, OnlyANewLineAsksForTheQuantityFocus) {
    ASSERT_TRUE(pos().addProduct(tea));
    EXPECT_EQ(pos().state().quantityFocusProductId, tea.id);
    // The key counts the focus requests. The product id alone could not show that the same product
    // was asked for twice.
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 1);
    ASSERT_TRUE(pos().addProduct(tea));
    // Adding to an existing line withdraws the focus but leaves the counter at 1, as nothing new
    // was asked for.
    EXPECT_FALSE(pos().state().quantityFocusProductId);
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 1);
    EXPECT_EQ(pos().state().selectedCartProductId, tea.id);

    pos().selectCartItem(tea.id, true);
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 2);
    pos().clearCart();
    // Emptying the cart does not set the counter back. If it did, the next request could repeat a
    // number already used.
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 2);
    ASSERT_TRUE(pos().addProduct(coffee));
    EXPECT_EQ(pos().state().quantityFocusProductId, coffee.id);
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 3);
}

TEST_F(Counter, BarcodesFindTheStoredProduct) {
    // Spaces around the code are ignored.
    EXPECT_TRUE(pos().addByBarcode(u"  62p-tea "_s));
    // An unknown code returns false, and the next check shows that it added no line.
    EXPECT_FALSE(pos().addByBarcode(u"999"_s));
    EXPECT_EQ(cartIds(), QStringList{tea.id});
    EXPECT_EQ(pos().state().cartItems.first().unitPrice, 2500);
    // The scanner's next code must reach the search field, not a quantity.
    EXPECT_FALSE(pos().state().quantityFocusProductId);
    EXPECT_EQ(pos().state().quantityFocusRequestKey, 0);
}

TEST_F(Counter, HeldCartsComeBackAsTheyWereHeldAlsoAfterARestart) {
    // An empty cart cannot be held.
    EXPECT_FALSE(pos().holdCurrentInvoice(u"علي"_s));

    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().addProduct(coffee));
    pos().setOrderType(OrderType::delivery);
    ASSERT_TRUE(pos().holdCurrentInvoice(u"  علي "_s));
    // Holding starts a fresh sale: no lines, cash as the order type and the default customer. The
    // focus counter keeps its 2 from the two adds.
    const PosState afterHold = pos().state();
    EXPECT_TRUE(afterHold.cartItems.isEmpty());
    EXPECT_EQ(afterHold.orderType, OrderType::cash);
    EXPECT_EQ(afterHold.customerLabel, u"عميل نقدي"_s);
    EXPECT_EQ(afterHold.quantityFocusRequestKey, 2);

    ASSERT_TRUE(pos().addProduct(tea));
    // A blank name falls back to the default customer. The clock has not moved since the first
    // hold, so an id made from the time alone would collide with that one.
    ASSERT_TRUE(pos().holdCurrentInvoice(u"   "_s));  // same microsecond, its own id
    const QList<HeldInvoice> held = pos().state().heldInvoices;
    ASSERT_EQ(held.size(), 2);
    // The newest hold comes first, so the cart held for the named customer is now at index 1.
    EXPECT_EQ(held[0].customerLabel, u"عميل نقدي"_s);
    EXPECT_EQ(held[1].customerLabel, u"علي"_s);
    EXPECT_NE(held[0].id, held[1].id);
    // The first hold uses the clock's microseconds unchanged as its id, so it is the second that
    // had to differ.
    EXPECT_EQ(held[1].id, QString::number(microsSinceEpoch(env.clock().now())));
    // One tea at 2500 and one coffee at 4000.
    EXPECT_EQ(held[1].total(), 6500);
    EXPECT_EQ(held[1].totalItems(), 2);

    restart();
    EXPECT_EQ(pos().state().heldInvoices, held);
    // Neither emptying the cart nor resetting the session touches the held carts.
    pos().clearCart();
    pos().resetSession();
    EXPECT_EQ(pos().state().heldInvoices, held);

    // Set before resuming, to show that the held cart replaces the sale but not what the cashier
    // was searching for.
    pos().setSearchQuery(u"قه"_s);
    pos().setCategory(u"drinks"_s);
    EXPECT_FALSE(pos().resumeHeldInvoice(u"404"_s));
    ASSERT_TRUE(pos().resumeHeldInvoice(held[1].id));
    const PosState resumed = pos().state();
    EXPECT_EQ(resumed.cartItems, held[1].items);
    EXPECT_EQ(resumed.orderType, OrderType::delivery);
    EXPECT_EQ(resumed.customerLabel, u"علي"_s);
    // The first line becomes the selected one, and tea was added first.
    EXPECT_EQ(resumed.selectedCartProductId, tea.id);
    EXPECT_EQ(resumed.searchQuery, u"قه"_s);
    EXPECT_EQ(resumed.selectedCategoryId, u"drinks"_s);
    EXPECT_EQ(resumed.heldInvoices, QList<HeldInvoice>{held[0]});
    // Still stored until it is sold or held again.
    EXPECT_EQ(storedRows("held_invoices"), 2);

    // Discarding a held cart is a delete: the cashier may not.
    signInAs("mansour.pos");
    EXPECT_FALSE(pos().canRemoveHeldInvoices());
    // The controller refuses by itself, so hiding the button is not what protects the row.
    EXPECT_FALSE(pos().removeHeldInvoice(held[0].id));
    EXPECT_EQ(storedRows("held_invoices"), 2);
    signInAs("admin");
    EXPECT_TRUE(pos().canRemoveHeldInvoices());
    EXPECT_TRUE(pos().removeHeldInvoice(held[0].id));
    EXPECT_TRUE(pos().state().heldInvoices.isEmpty());
    // The row left belongs to the resumed cart, which is still in the counter and neither sold nor
    // held again.
    EXPECT_EQ(storedRows("held_invoices"), 1);
}

TEST_F(Counter, AResumedCartStaysStoredUntilItIsSoldOrHeldAgain) {
    // A sale needs an open shift, and this test ends with one.
    openShift();
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().holdCurrentInvoice(u"علي"_s));
    // Gives the two holds different times, so their order in the list is settled.
    env.clock().advance(std::chrono::seconds(1));
    ASSERT_TRUE(pos().addProduct(coffee));
    ASSERT_TRUE(pos().holdCurrentInvoice(u"سعيد"_s));
    const QList<HeldInvoice> held = pos().state().heldInvoices;
    ASSERT_EQ(held.size(), 2);

    // A resumed cart cannot take the place of a cart with lines.
    ASSERT_TRUE(pos().addProduct(tea));
    // The tea just added would be lost if the held cart replaced it, so resuming is refused until
    // the cart is empty.
    EXPECT_FALSE(pos().resumeHeldInvoice(held[1].id));
    pos().clearCart();

    // The program ends before the sale: the cart is still held at the next start.
    ASSERT_TRUE(pos().resumeHeldInvoice(held[1].id));
    // While resumed, the cart is missing from the list although its row is still there. The
    // restart below reads the rows and lists it again.
    EXPECT_EQ(pos().state().heldInvoices, QList<HeldInvoice>{held[0]});
    restart();
    EXPECT_EQ(pos().state().heldInvoices, held);

    // Emptied without a sale, it is listed again in its place.
    ASSERT_TRUE(pos().resumeHeldInvoice(held[1].id));
    pos().clearCart();
    EXPECT_EQ(pos().state().heldInvoices, held);
    EXPECT_EQ(storedRows("held_invoices"), 2);

    // Held again, it replaces its own row.
    ASSERT_TRUE(pos().resumeHeldInvoice(held[1].id));
    // The resumed cart already had one tea, so this line now holds two. That is how the cart is
    // recognised after it is held again.
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().holdCurrentInvoice(u"علي"_s));
    // Still two rows: a new row beside the old one would make three and offer the same cart twice.
    EXPECT_EQ(storedRows("held_invoices"), 2);
    ASSERT_EQ(pos().state().heldInvoices.size(), 2);
    EXPECT_EQ(pos().state().heldInvoices[0].items.first().quantity, 2);

    // Sold, it goes.
    ASSERT_TRUE(pos().resumeHeldInvoice(held[0].id));
    // The second cart was not touched since `held` was read, so its id is still valid here. The
    // sale and the removal of its held row go together.
    const CheckoutOutcome outcome = checkoutCart(*container, u"سعيد"_s, u"عميل نقدي"_s);
    ASSERT_TRUE(outcome.sale);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
    EXPECT_EQ(pos().state().heldInvoices.size(), 1);
    EXPECT_EQ(storedRows("held_invoices"), 1);
    // Shows that the row is gone from the store and not just from the list in memory.
    restart();
    EXPECT_EQ(pos().state().heldInvoices.size(), 1);
}

// One cart meets each obstacle in turn: no shift, too little stock, a store that refuses the row.
// Each is removed before the next is set up, so that every attempt has one reason to fail, and the
// last attempt has none.
TEST_F(Counter, CheckoutSaysWhyASaleWasNotRecordedAndKeepsTheCart) {
    ASSERT_TRUE(pos().addProduct(coffee));
    const QList<CartItem> cart = pos().state().cartItems;
    const Sale invoiceDraft = sales().state().draft;
    CheckoutOutcome outcome = checkoutCart(*container, QString(), u"عميل نقدي"_s);
    EXPECT_FALSE(outcome.sale);
    EXPECT_EQ(outcome.problem, SaleRecordingProblem::noOpenShift);
    // Without a shift the invoice screen's draft is left as it was.
    EXPECT_EQ(sales().state().draft, invoiceDraft);

    openShift();
    // The stock drops after the coffee is already in the cart, so the check at the time of adding
    // is not enough and checkout has to look again.
    inventory().setStock(u"branch-main"_s, coffee.id, 0);
    outcome = checkoutCart(*container, QString(), u"عميل نقدي"_s);
    EXPECT_FALSE(outcome.sale);
    EXPECT_EQ(outcome.problem, SaleRecordingProblem::beyondStock);
    // The outcome names the product that is short, so that the cashier can be told which line to
    // change.
    EXPECT_EQ(outcome.shortProductName, coffee.nameAr);
    EXPECT_EQ(pos().state().cartItems, cart);

    inventory().setStock(u"branch-main"_s, coffee.id, 3);
    // The trigger makes SQLite abort the insert of the sale, which stands for a store that cannot
    // be written. The cart must survive it.
    execInStore(
        u"CREATE TRIGGER refuse_sale BEFORE INSERT ON sales "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    outcome = checkoutCart(*container, QString(), u"عميل نقدي"_s);
    EXPECT_FALSE(outcome.sale);
    EXPECT_EQ(outcome.problem, SaleRecordingProblem::notStored);
    EXPECT_EQ(pos().state().cartItems, cart);

    execInStore(u"DROP TRIGGER refuse_sale"_s);
    outcome = checkoutCart(*container, u"  "_s, u"عميل نقدي"_s);
    ASSERT_TRUE(outcome.sale);
    EXPECT_EQ(outcome.problem, SaleRecordingProblem::none);
    // A customer name of spaces counts as blank, and the sale takes the fallback name from the
    // last argument.
    EXPECT_EQ(outcome.sale->customerName, u"عميل نقدي"_s);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
}

TEST_F(Counter, AHoldThatCannotBeStoredKeepsTheCart) {
    ASSERT_TRUE(pos().addProduct(tea));
    const PosState before = pos().state();
    execInStore(
        u"CREATE TRIGGER refuse_hold BEFORE INSERT ON held_invoices "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    // The same kind of trigger makes the hold fail. The cart may be emptied once the row is stored
    // and not before, so the state must equal the one from before the call.
    EXPECT_FALSE(pos().holdCurrentInvoice(u"علي"_s));
    EXPECT_EQ(pos().state(), before);
}

TEST_F(Counter, TheGridSearchesNamesAndBarcodesNotSkus) {
    Product latte = test::catalogProduct(u"p-latte"_s, u"لاتيه"_s, 5000, 4);
    // Three letters cases apart: the name is in lower case and the query below is "LATTE", so a
    // match shows that letter case is ignored.
    latte.nameEn = u"caffe latte"_s;
    latte.categoryId = u"hot"_s;
    catalog().createProduct(latte, u"branch-main"_s);
    const auto shown = [this] {
        QStringList ids;
        for (const Product& p : container->read(filteredPosProductsProvider).state().toList()) {
            ids << p.id;
        }
        return ids;
    };
    struct Case {
        QString query;
        QString category;
        QStringList ids;
    };
    // Expected ids are in alphabetical order. A query of spaces filters nothing, "62p-co" matches
    // part of a barcode, and a SKU finds nothing. In the last case the name matches but the
    // category does not, and both are needed.
    const Case cases[] = {
        {u"   "_s, u"all"_s, {coffee.id, latte.id, tea.id}},
        {u"LATTE"_s, u"all"_s, {latte.id}},
        {u"شاي"_s, u"all"_s, {tea.id}},
        {u"62p-co"_s, u"all"_s, {coffee.id}},
        {u"sku-p-tea"_s, u"all"_s, {}},
        {u""_s, u"hot"_s, {latte.id}},
        {u"شاي"_s, u"hot"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString() + " in " + c.category.toStdString());
        pos().setSearchQuery(c.query);
        pos().setCategory(c.category);
        QStringList sorted = shown();
        // This test is about which products are shown, so the grid's own order is removed before
        // comparing.
        sorted.sort();
        EXPECT_EQ(sorted, c.ids);
    }
    // The grid shows the selected branch's quantities.
    pos().setSearchQuery(u"لاتيه"_s);
    pos().setCategory(u"all"_s);
    inventory().setStock(u"branch-main"_s, latte.id, 1);
    // The product was created with a stock of 4, and the branch now has 1.
    EXPECT_EQ(container->read(filteredPosProductsProvider).state().at(0).stock, 1);
}

// Typing on narrows the shown list instead of searching the catalog again;
// whatever the path, the grid shows what a fresh search shows.
TEST_F(Counter, TheGridAfterEachKeyIsWhatAFreshSearchGives) {
    Product latte = test::catalogProduct(u"p-latte"_s, u"لاتيه"_s, 5000, 4);
    latte.nameEn = u"caffe latte"_s;
    latte.categoryId = u"hot"_s;
    catalog().createProduct(latte, u"branch-main"_s);
    const auto ids = [](const FilteredProducts& products) {
        QStringList list;
        for (const Product& p : products.toList()) list << p.id;
        return list;
    };
    struct Step {
        QString query;
        QString category;
    };
    // The steps take the different paths of a search: typing on, deleting a letter, spaces around
    // the same query, a change of category with and without a change of text, and a jump to an
    // unrelated query.
    const Step steps[] = {
        {u"c"_s, u"all"_s},     {u"ca"_s, u"all"_s},    {u"caf"_s, u"all"_s},  {u"ca"_s, u"all"_s},
        {u" caf "_s, u"all"_s}, {u"caffe"_s, u"hot"_s}, {u"caff"_s, u"hot"_s}, {u"ل"_s, u"all"_s},
        {u"لا"_s, u"all"_s},    {u"62"_s, u"all"_s},    {u"62p"_s, u"all"_s},  {u""_s, u"all"_s},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.query.toStdString() + " in " + step.category.toStdString());
        pos().setCategory(step.category);
        pos().setSearchQuery(step.query);
        // Read after both the category and the query are set, so the comparison is made for the
        // pair and not for the state in between.
        const auto& filtered = container->read(filteredPosProductsProvider).state();
        // The fresh search runs over the list the grid itself holds, so a difference can come from
        // the filtering alone.
        EXPECT_EQ(ids(filtered),
                  ids(filterPosProducts(filtered.products(), step.query, step.category)));
    }
    // A new product while a search is shown: searched afresh.
    pos().setSearchQuery(u"لا"_s);
    Product lab = test::catalogProduct(u"p-lab"_s, u"لبن"_s, 1000, 4);
    catalog().createProduct(lab, u"branch-main"_s);
    pos().setSearchQuery(u"لب"_s);
    // The new product contains the new query and the latte does not. Narrowing the list shown
    // before would miss the new product.
    EXPECT_EQ(ids(container->read(filteredPosProductsProvider).state()), QStringList{lab.id});
}

// A catalog too big for one slice: what is shown first is part of the answer, and keys typed
// while the search goes on end, once it is done, where a fresh search ends.
TEST_F(Counter, ALongSearchGoesOnInSlicesAndEndsWhereAFreshSearchEnds) {
    QList<Product> many;
    // Multiplying by 7919 modulo 100000 scatters the numbers without repeating one: index 1 gives
    // 7919 and index 13 gives 2947. Matches are therefore spread over the whole catalog. Every
    // third product is "hot", 20000 in all.
    for (int i = 0; i < 60000; ++i) {
        Product p = test::catalogProduct(u"p-%1"_s.arg(i), u"منتج %1"_s.arg(i * 7919 % 100000),
                                         1000, 1);
        p.categoryId = i % 3 == 0 ? u"hot"_s : u"cold"_s;
        many << p;
    }
    catalog().replaceProducts(many);
    auto& filtered = container->read(filteredPosProductsProvider);
    const auto ids = [](const FilteredProducts& products) {
        QStringList list;
        for (const Product& p : products.toList()) list << p.id;
        return list;
    };
    // Lets the event loop run until the search is complete. The limit on the turns makes a stuck
    // search fail at the check that follows instead of hanging the test.
    const auto finish = [&] {
        for (int turns = 0; !filtered.isComplete() && turns < 100000; ++turns) {
            QCoreApplication::processEvents();
        }
    };
    struct Step {
        QStringList typed;  // one after another
        QString category;
        int turnsBetween = 0;  // slices the search runs between two keys
    };
    // With no turns between keys, the next key arrives before the event loop has run the search
    // any further. The second row deletes a letter, which cannot be answered by narrowing.
    const Step steps[] = {
        {{u"1"_s, u"12"_s, u"123"_s}, u"all"_s},
        {{u"9"_s, u"99"_s, u"9"_s}, u"hot"_s},
        {{u"منتج"_s, u"منتج 4"_s}, u"all"_s},
        {{u""_s}, u"all"_s},
        // Keys typed on while earlier keys' searches are partly done.
        {{u"منتج"_s, u"منتج 1"_s, u"منتج 12"_s, u"منتج 123"_s}, u"all"_s, 2},
        {{u"3"_s, u"34"_s, u"345"_s}, u"cold"_s, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed.join(u',').toStdString() + " in " + step.category.toStdString());
        pos().setCategory(step.category);
        for (const QString& query : step.typed) {
            // Runs before the first key of a step as well, when the search for the category just
            // set may still be going on.
            for (int turn = 0; turn < step.turnsBetween; ++turn) QCoreApplication::processEvents();
            pos().setSearchQuery(query);
            const QStringList fresh =
                ids(filterPosProducts(filtered.state().products(), query, step.category));
            // Shown at once: a beginning of the answer, in catalog order.
            const QStringList shown = ids(filtered.state());
            // Compares as many ids as are shown so far. A list that skipped a match or took one
            // out of order would fail, while a short one passes, since the rest may still come.
            EXPECT_EQ(shown, fresh.mid(0, shown.size()));
        }
        finish();
        ASSERT_TRUE(filtered.isComplete());
        // Once complete, the list must equal the whole answer to the last key, whatever the
        // earlier keys left half done.
        EXPECT_EQ(ids(filtered.state()), ids(filterPosProducts(filtered.state().products(),
                                                               step.typed.last(), step.category)));
    }
}

TEST(PosQuery, NarrowsWhenTheShownQueryIsPartOfTheNewOne) {
    struct Case {
        const char* shown;
        const char* query;
        bool narrows;
    };
    // Every text that contains "caf" also contains "af", so the shown list already holds all
    // matches and can be narrowed. It need not be a beginning of the new query. Case and outer
    // spaces are ignored, as "CA" and " caf" show. A shorter query may match more and needs a new
    // search.
    const Case cases[] = {
        {"", "a", true},      {"ca", "caf", true},  {"CA", " caf", true}, {"af", "caf", true},
        {"caf", "ca", false}, {"cb", "caf", false}, {"a", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrowsPosQuery(QString::fromUtf8(c.shown), QString::fromUtf8(c.query)),
                  c.narrows)
            << c.shown << " → " << c.query;
    }
}

}  // namespace
}  // namespace dovrel
