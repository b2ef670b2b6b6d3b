#include "catalog_fixture.h"

#include "core/utils/record_changes.h"
#include "features/products/application/catalog_download.h"
#include "support/listed_branches.h"

#include <QMap>

#include <functional>
#include <optional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Stop {};

class CatalogDownloadTest : public CatalogTest {
protected:
    SqliteDatabase& store() { return *db->operationalDatabase(); }

    // The plan brought up to the store, stopped at the `stopAt`-th step when given; the count of
    // the steps it went through.
    int refresh(CatalogDownload& plan, const QList<Product>& server,
                std::optional<int> stopAt = std::nullopt) {
        int steps = 0;
        refreshCatalogDownload(store(), plan, std::nullopt, server, [&] {
            if (++steps == stopAt) throw Stop{};
        });
        return steps;
    }

    // A signed-in store of `count` of the server's products and one made here, `mine`.
    QList<Product> storeWithOneMadeHere(int count) {
        signIn(sessionForStore());
        listServerBranch(*container);
        const QList<Product> stored = searchableCatalog(count);
        catalog().replaceProducts(stored);
        catalog().createProduct(mine, u"branch-1"_s);
        return stored;
    }

    Product mine = item(u"p-mine"_s, u"خبز البيت"_s);

    static QMap<QString, double> prices(const QList<Product>& products) {
        QMap<QString, double> byId;
        for (const Product& p : products) byId.insert(p.id, p.price);
        return byId;
    }
};

// A catch-up stopped at any of its steps, as one under the lock is when a sale waits, leaves the
// plan so that the next one ends as one never stopped: the list, its index, the rows written and
// deleted, and the records made here that the server now names.
TEST_F(CatalogDownloadTest, ACatchUpStoppedAtAnyStepIsFinishedByTheNext) {
    // More products than one piece of the reading of the stored ids.
    const QList<Product> stored = storeWithOneMadeHere(9000);
    Product named = item(u"p-named"_s, u"كعك البيت"_s);
    catalog().createProduct(named, u"branch-1"_s);

    // The server has dropped one product, reprices another and now has the second made here.
    QList<Product> server = stored;
    server.removeAt(5);
    server[7].price = 2750;
    const QString repriced = server[7].id;
    server.append(named);
    CatalogDownload plan = planCatalogDownload(store(), std::nullopt, server);
    plan.writeWhole();
    ASSERT_TRUE(plan.products.has_value());

    // After the plan: the product made here repriced and another made here.
    mine.price = 650;
    catalog().updateProduct(mine, u"branch-1"_s);
    catalog().createProduct(item(u"p-fresh"_s, u"حليب البيت"_s), u"branch-1"_s);

    CatalogDownload whole = plan;
    const int steps = refresh(whole, server);
    ASSERT_TRUE(whole.products.has_value());
    EXPECT_EQ(whole.products->size(), 9002);
    EXPECT_EQ(prices(*whole.products).value(u"p-mine"_s), 650);
    EXPECT_TRUE(prices(*whole.products).contains(u"p-fresh"_s));
    EXPECT_EQ(prices(*whole.products).value(repriced), 2750);
    EXPECT_EQ(whole.rows.deletedProducts, QStringList{stored[5].id});
    EXPECT_EQ(whole.namedProducts, QStringList{u"p-named"_s});
    EXPECT_EQ(whole.rows.products, *whole.products);
    EXPECT_EQ(whole.index->products(), *whole.products);

    // The index is built in slices of time, so a run's count of steps varies: each run is
    // stopped one step later than the last, until one ends before it is stopped.
    int stopAt = 1;
    for (bool stopped = true; stopped; ++stopAt) {
        SCOPED_TRACE(stopAt);
        ASSERT_LT(stopAt, 100 * steps) << "every run was stopped";
        CatalogDownload caughtUp = plan;
        try {
            refresh(caughtUp, server, stopAt);
            stopped = false;
        } catch (const Stop&) {
        }
        refresh(caughtUp, server);
        ASSERT_TRUE(caughtUp.products.has_value());
        ASSERT_NE(caughtUp.index, nullptr);
        EXPECT_EQ(*caughtUp.products, *whole.products);
        EXPECT_EQ(caughtUp.stored.products, *whole.products);
        EXPECT_EQ(caughtUp.index->products(), *whole.products);
        EXPECT_EQ(caughtUp.index->indexOfId(u"p-fresh"_s), whole.index->indexOfId(u"p-fresh"_s));
        EXPECT_EQ(caughtUp.rows.products, whole.rows.products);
        EXPECT_EQ(caughtUp.rows.deletedProducts, whole.rows.deletedProducts);
        EXPECT_EQ(caughtUp.namedProducts, whole.namedProducts);
    }
    EXPECT_GT(stopAt, 2) << "no run was stopped";
}

// A server list that names a product twice is written with each id once, the later record
// winning, also when a catch-up puts the records made here that changed after the plan behind
// it.
TEST_F(CatalogDownloadTest, AServerListThatRepeatsAnIdIsWrittenWithItsLaterRecordOnce) {
    const QList<Product> stored = storeWithOneMadeHere(50);

    QList<Product> server = stored;
    Product again = server[3];
    again.price = 1999;
    server.append(again);
    CatalogDownload plan = planCatalogDownload(store(), std::nullopt, server);
    plan.writeWhole();
    ASSERT_TRUE(plan.products.has_value());
    // What the screens receive is what is stored: each id once, the later record.
    EXPECT_EQ(plan.products->size(), 51);
    EXPECT_EQ(*plan.products, plan.stored.products);
    EXPECT_EQ(prices(*plan.products).value(again.id), 1999);
    EXPECT_EQ(plan.index->indexOfId(again.id), plan.products->indexOf(again));
    const auto once = [](const CatalogDownload& p) {
        return recordChanges<Product>({}, p.stored.products).written;
    };
    EXPECT_EQ(plan.rows.products, once(plan));

    mine.price = 650;
    catalog().updateProduct(mine, u"branch-1"_s);
    catalog().createProduct(item(u"p-fresh"_s, u"حليب البيت"_s), u"branch-1"_s);
    refresh(plan, server);
    ASSERT_TRUE(plan.products.has_value());
    EXPECT_EQ(plan.rows.products, once(plan));
    EXPECT_EQ(plan.rows.products.size(), 52);
    EXPECT_EQ(*plan.products, plan.rows.products);
    EXPECT_EQ(plan.index->products(), *plan.products);
    const QMap<QString, double> written = prices(plan.rows.products);
    EXPECT_EQ(written.value(again.id), 1999);
    EXPECT_EQ(written.value(u"p-mine"_s), 650);
    EXPECT_TRUE(written.contains(u"p-fresh"_s));

    writeCatalogDownload(store(), plan);
    EXPECT_EQ(store().queryFirst(u"SELECT count(*) AS n FROM products"_s)->requiredInt(u"n"_s), 52);
}

}  // namespace
}  // namespace dovrel::test
