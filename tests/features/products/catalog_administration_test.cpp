/*
 * Exercises the catalog administration calls on the fixture's store: stock adjustments, deletions,
 * bulk changes, saving products and keeping pictures. After a call the tests compare its outcome
 * with the product list, the stored rows and, for stock, the branch quantities and the movement
 * and audit counts, since these must change together or not at all. Failed writes are provoked
 * with SQL triggers that abort a statement, so the undoing is done by the real database.
 */
#include "features/products/product_screens_fixture.h"

#include "core/platform/platform_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using CatalogAdministrationTest = ProductScreensTest;

TEST_F(CatalogAdministrationTest, StockAdjustmentStoresQuantityMovementAndAuditTogether) {
    const Product shown = *product(u"1"_s);
    // The number is the counted stock that replaces the old figure, not a difference to add to it.
    const CatalogOutcome outcome = admin().adjustStock(shown.id, -3);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, u"تم تعديل الرصيد بنجاح."_s);
    EXPECT_EQ(product(u"1"_s)->stock, -3);  // no clamping
    // The same figure has to be in the product row, in the main branch's own quantity and in what
    // the inventory reports.
    EXPECT_EQ(storedStock(u"1"_s), -3);
    EXPECT_EQ(storedQuantity(u"branch-main"_s, u"1"_s), -3);
    EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"1"_s), -3);
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(auditCount(), 1);
    const StockMovement movement = container->read(stockMovementsProvider).stored().first();
    EXPECT_EQ(movement.productId, u"1"_s);
    EXPECT_EQ(movement.branchId, u"branch-main"_s);

    // The figure that was shown: written again, nothing moved.
    EXPECT_TRUE(admin().adjustStock(u"1"_s, -3).done);
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(auditCount(), 1);
}

TEST_F(CatalogAdministrationTest, FailedStockAdjustmentLeavesEverythingAsStored) {
    // The movement cannot be stored: the quantity written before it must not stay either.
    execInStore(u"CREATE TRIGGER refuse_movements BEFORE INSERT ON stock_movements BEGIN "
                "SELECT RAISE(ABORT, 'disk full'); END;"_s);
    // Read before the attempt, as the figure that each place must still show after the failure.
    const Product shown = *product(u"2"_s);
    const CatalogOutcome outcome = admin().adjustStock(shown.id, 99);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, u"تعذر تعديل الرصيد. لم يُحفظ شيء."_s);
    EXPECT_EQ(storedStock(u"2"_s), shown.stock);
    // This branch had no quantity row of its own before, so undoing the write must leave none,
    // rather than a row holding the old figure.
    EXPECT_EQ(storedQuantity(u"branch-main"_s, u"2"_s), std::nullopt);
    EXPECT_EQ(product(u"2"_s)->stock, shown.stock);  // read again from the store
    // The last argument is what a branch without its own figure reports, so this would differ if
    // the inventory had kept 99 for the branch.
    EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"2"_s, shown.stock), shown.stock);
    EXPECT_EQ(movementCount(), 0);
    EXPECT_EQ(auditCount(), 0);
}

TEST_F(CatalogAdministrationTest, StockAdjustmentKeepsAnySixtyFourBitStock) {
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    int moved = 0;
    // The first two figures do not fit in 32 bits, and the last two are the ends of the 64-bit
    // range. The steps from -3000000000 to the maximum and from there to the minimum are
    // themselves too large for a signed 64-bit difference, yet each must be stored and recorded.
    for (const qint64 counted : {qint64{3000000000}, qint64{-3000000000}, most, least}) {
        SCOPED_TRACE(counted);
        const Product shown = *product(u"1"_s);
        const CatalogOutcome outcome = admin().adjustStock(shown.id, counted);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(outcome.message, u"تم تعديل الرصيد بنجاح."_s);
        EXPECT_EQ(product(u"1"_s)->stock, counted);
        EXPECT_EQ(storedStock(u"1"_s), counted);
        EXPECT_EQ(storedQuantity(u"branch-main"_s, u"1"_s), counted);
        EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"1"_s), counted);
        // Each figure differs from the one before it, so every pass adds exactly one movement.
        EXPECT_EQ(movementCount(), ++moved);
        // The audit entry keeps both figures whole.
        const AuditLogEntry audit = container->read(auditLogProvider).stored().first();
        // Both are optional and are dereferenced below, so the test has to stop here if either is
        // missing.
        ASSERT_TRUE(audit.before && audit.after);
        EXPECT_EQ(audit.before->at("stock").get<std::int64_t>(), shown.stock);
        EXPECT_EQ(audit.after->at("stock").get<std::int64_t>(), counted);
    }
}

TEST_F(CatalogAdministrationTest, AdjustmentKeepsOtherBranchesOwnQuantities) {
    listShopBranches(*container);
    // Gives one branch a figure of its own. The other branch checked below gets none, so it has to
    // follow the product's stock.
    inventory().setStock(u"branch-mansour"_s, u"3"_s, 7);
    EXPECT_TRUE(admin().adjustStock(u"3"_s, 12).done);
    EXPECT_EQ(inventory().stockFor(u"branch-mansour"_s, u"3"_s), 7);
    // A branch without its own figure shows the new stored stock.
    EXPECT_EQ(inventory().stockFor(u"branch-karada"_s, u"3"_s, product(u"3"_s)->stock), 12);
}

// Between the dialog's opening and its save a download or a sale may change the product: the
// counted figure goes onto the product as it is stored at the save, and a product that is gone
// is not written back.
TEST_F(CatalogAdministrationTest, StockAdjustmentWritesOntoTheProductAsStoredAtTheSave) {
    struct Case {
        const char* name;
        std::function<void(QList<Product>&)> download;  // what a sync brought meanwhile
        // Sold from the main branch after the dialog opened, out of a starting quantity of 10.
        qint64 soldMeanwhile;
        qint64 counted;
        bool done;
        // How many movements the adjustment itself must add, which is also the number of audit
        // entries.
        int movements;
    };
    // With two sold out of 10, 8 are stored at the save. Counting 8 therefore succeeds without a
    // movement, although it differs from the 10 the dialog opened on, while counting 30 records
    // one movement.
    const Case cases[] = {
        {"price and name changed by a download",
         [](QList<Product>& list) {
             list[0].nameAr = u"شاي أخضر"_s;
             list[0].price = 4321;
         },
         0, 20, true, 1},
        {"two sold meanwhile, counted what is left", {}, 2, 8, true, 0},
        {"two sold meanwhile, counted another figure", {}, 2, 30, true, 1},
        {"deleted by a download",
         [](QList<Product>& list) { list.removeFirst(); }, 0, 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the seed products, because an earlier case may have renamed, repriced or
        // deleted the first one.
        catalog().replaceProducts(seedProducts());
        const QString id = seedProducts().first().id;
        inventory().setStock(u"branch-main"_s, id, 10);
        // The counts grow from case to case, so each case compares with its own start. They are
        // taken before the sale, which is expected to add no movement of its own.
        const qint64 moved = movementCount();
        const qint64 audited = auditCount();
        // The dialog is open on the product; meanwhile a download or a sale comes.
        QList<Product> downloaded = seedProducts();
        // The cases with a sale leave this function empty, and calling an empty std::function
        // throws.
        if (c.download) c.download(downloaded);
        catalog().replaceProducts(downloaded);
        if (c.soldMeanwhile) inventory().decreaseStock(u"branch-main"_s, id, int(c.soldMeanwhile));
        // Read after the download or sale, so it is the product as the save will find it, or
        // nothing if it was deleted.
        const std::optional<Product> before = product(id);

        const CatalogOutcome outcome = admin().adjustStock(id, c.counted);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(movementCount(), moved + c.movements);
        if (!c.done) {
            EXPECT_EQ(outcome.message, u"تعذر تعديل الرصيد: المنتج لم يعد موجودًا."_s);
            // The failed save must not bring the deleted product back, neither in the list nor as
            // a row.
            EXPECT_FALSE(product(id));
            EXPECT_EQ(storedStock(id), std::nullopt);
            EXPECT_EQ(auditCount(), audited);
            continue;
        }
        // Only the stock may differ from the product found at the save. In the first case a save
        // of the dialog's older copy would bring back the old name and price and fail here.
        Product expected = *before;
        expected.stock = c.counted;
        EXPECT_EQ(product(id), expected);
        EXPECT_EQ(storedStock(id), c.counted);
        // Looks at the row itself, since the list in memory could be right while an older name or
        // price was written.
        for (const DbRow& row : db->loadOperationalRows(u"products"_s, u"id"_s)) {
            if (row.requiredText(u"id"_s) != id) continue;
            EXPECT_EQ(row.requiredText(u"name_ar"_s), before->nameAr);
            EXPECT_EQ(row.requiredNumber(u"price"_s), before->price);
        }
        EXPECT_EQ(inventory().stockFor(u"branch-main"_s, id), c.counted);
        EXPECT_EQ(auditCount(), audited + c.movements);
        if (c.movements) {
            // The figure it replaced is the one stored at the save.
            const AuditLogEntry audit = container->read(auditLogProvider).stored().first();
            // For the case that counts 30 after two were sold, this is 10 - 2 = 8.
            EXPECT_EQ(audit.before->at("stock").get<std::int64_t>(), 10 - c.soldMeanwhile);
            EXPECT_EQ(audit.entityLabel, before->nameAr);
        }
    }
}

TEST_F(CatalogAdministrationTest, DeletesNeedTheDeleteRight) {
    signIn(realStoreSession(u"mansour.pos"_s));
    const QString refusal = u"لا تملك صلاحية حذف السجلات."_s;
    EXPECT_FALSE(admin().canDelete());
    // The list is built first, so all three deletions have been attempted before the first outcome
    // is checked. Single, bulk and category deletion must give the same refusal.
    for (const CatalogOutcome& outcome :
         {admin().deleteProduct(u"1"_s), admin().deleteProducts({u"2"_s, u"3"_s}),
          admin().deleteCategory(u"drinks"_s)}) {
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, refusal);
    }
    // Nothing may be gone after the refusals, from memory or from the store. The later 12 is these
    // 15 less the three products the second session deletes.
    EXPECT_EQ(products().size(), 15);
    EXPECT_EQ(storedIds(u"products"_s).size(), 15);
    EXPECT_EQ(catalog().state().categories.size(), 8);

    signIn(realStoreSession(u"admin"_s));
    EXPECT_EQ(admin().deleteProduct(u"1"_s).message, u"تم حذف المنتج بنجاح."_s);
    EXPECT_TRUE(admin().deleteProducts({u"2"_s, u"3"_s}).done);
    EXPECT_FALSE(product(u"1"_s) || product(u"2"_s) || product(u"3"_s));
    EXPECT_EQ(storedIds(u"products"_s).size(), 12);
}

TEST_F(CatalogAdministrationTest, BulkChangeIsStoredWholeOrNotAtAll) {
    // The third product's row cannot be written: neither may the first two.
    for (const char* event : {"INSERT", "UPDATE"}) {
        // Refuses both kinds of statement, so the test does not depend on whether a changed
        // product is written as an insert or an update.
        execInStore(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON products WHEN NEW.id = "
                                   "'9' BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
                        .arg(QLatin1String(event)));
    }
    // The refused product comes last, which gives the other two the chance to be written before
    // the failure.
    const CatalogOutcome outcome = admin().setProductsActive({u"1"_s, u"5"_s, u"9"_s}, false);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, u"تعذر تغيير حالة المنتجات المحددة."_s);
    for (const char* id : {"1", "5", "9"}) {
        EXPECT_TRUE(product(QString::fromLatin1(id))->isActive) << id;  // as stored
    }
    restart();
    // Asked again after the restart, so a partial change that reached the store would show here.
    for (const char* id : {"1", "5", "9"}) EXPECT_TRUE(product(QString::fromLatin1(id))->isActive);

    // The triggers fire for id '9' alone, so this change of the other two products can go through.
    const CatalogOutcome moved = admin().moveProductsToCategory({u"1"_s, u"5"_s}, u"kids"_s);
    EXPECT_TRUE(moved.done);
    EXPECT_TRUE(moved.message.isEmpty());  // bulk actions say nothing when done
    restart();
    EXPECT_EQ(product(u"1"_s)->categoryId, u"kids"_s);
    EXPECT_EQ(product(u"5"_s)->categoryId, u"kids"_s);
}

TEST_F(CatalogAdministrationTest, EditorProductsTakeTheNextFreeNumber) {
    EXPECT_EQ(admin().newProductId(), u"product-16"_s);
    Product p = item(u"product-16"_s, u"جديد"_s);
    // The second argument marks the product as new, which selects the message for an addition.
    // Asking for an id stores nothing, so it is this save that takes number 16.
    EXPECT_EQ(admin().saveProduct(p, true).message, u"تمت إضافة المنتج بنجاح."_s);
    // A deleted product's id keeps its branch quantity: never handed out again.
    ASSERT_TRUE(admin().deleteProduct(u"product-16"_s).done);
    EXPECT_EQ(admin().newProductId(), u"product-17"_s);
}

TEST_F(CatalogAdministrationTest, SavedProductsAreMarkedAsMadeHere) {
    Product p = item(u"product-16"_s, u"جديد"_s);
    ASSERT_TRUE(admin().saveProduct(p, true).done);
    ASSERT_TRUE(admin().createCategory(u"أدوات"_s, QString()).done);
    // A download without them keeps them.
    catalog().replaceFromServer(seedCategories(), seedProducts());
    EXPECT_TRUE(product(u"product-16"_s));
    bool kept = false;
    // Searched by name, because the test supplies no id when it creates the category.
    for (const ProductCategory& c : catalog().state().categories) kept |= c.nameAr == u"أدوات"_s;
    EXPECT_TRUE(kept);
}

TEST_F(CatalogAdministrationTest, ChosenPictureIsCopiedIntoTheAppDataFolder) {
    // The extension is in capitals on purpose: the kept copy must end in lower-case ".png".
    const QString picked = env.path(u"Downloads/shot.PNG"_s);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(picked).path()));
    ASSERT_TRUE(image.save(picked, "PNG"));
    const std::optional<QString> kept = admin().keepProductImage(picked).path;
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->startsWith(platform().folders->appDataFolder()));
    EXPECT_TRUE(kept->endsWith(u".png"_s));
    EXPECT_TRUE(QFile::remove(picked));  // the product does not depend on where it was picked
    EXPECT_TRUE(QFileInfo::exists(*kept));
    // The source was removed above, so the second attempt must report a failure and no path, even
    // though an earlier copy of the same picture exists.
    const ChosenPicture gone = admin().keepProductImage(picked);  // nothing to copy
    EXPECT_EQ(gone.path, std::nullopt);
    EXPECT_EQ(gone.failure, u"تعذر نسخ الصورة المختارة. اختر صورة أخرى."_s);
}

}  // namespace
}  // namespace dovrel::test
