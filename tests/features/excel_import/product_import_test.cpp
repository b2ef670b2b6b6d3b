/*
 * Runs product imports against a real store by three routes: the catalog's direct importRows, the
 * runner that writes on a worker, and the screen's controller that previews a workbook and hands
 * its valid rows to that runner. The tests compare two things that must agree, the state published
 * by the catalog and inventory and the rows in the database, also after a failure or a restart.
 * Results from the worker arrive through the event loop, so a test has to wait with it running. A
 * preview must have ended before its rows can be imported.
 */
#include "core/services/background_pool.h"
#include "core/database/records_made_here.h"
#include "features/branches/application/branches_providers.h"
#include "features/excel_import/application/excel_import_providers.h"
#include "features/excel_import/domain/excel_import_field_config.h"
#include "features/excel_import/held_store_lock.h"
#include "features/excel_import/workbook_builder.h"
#include "features/excel_import/workbook_fixtures.h"
#include "features/products/application/products_providers.h"
#include "features/products/catalog_fixture.h"
#include "support/store_test.h"
#include "support/widget_driving.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The purchase price comes after the quantity here so that tests can leave it out, while
// ProductImportRow holds it before the sale price. The default 0 means none was given, and the
// import then derives a cost from the sale price.
ProductImportRow row(const QString& name, const QString& category, const QString& barcode,
                     double salePrice, int quantity, double purchasePrice = 0,
                     const QString& unit = {}) {
    return {name, category, purchasePrice, salePrice, barcode, unit, quantity};
}

// A real store with fifteen products (p1..p15, barcodes 62p1..) and the category "drinks".
class ProductImportTest : public StoreTest {
protected:
    // The counts and ids in the tests rest on this setup: with fifteen products present, the first
    // imported one becomes imported-prod-16 with sku IMP-0016. Untouched products hold a stock of
    // 12, which the tests use to show that nothing was written.
    ProductImportTest() {
        signIn();
        Branch karada;
        karada.id = u"karada"_s;
        karada.name = u"الكرادة"_s;
        container->read(branchesProvider).addBranch(karada);
        catalog().createCategory(u"Drinks"_s, u"Drinks"_s);
        for (int i = 1; i <= 15; ++i) {
            catalog().createProduct(item(u"p%1"_s.arg(i), u"منتج"_s), u"branch-main"_s);
        }
    }

    // This and the next two are read from the container on each call, because a restart or an
    // invalidated provider replaces the object behind them; a reference kept across that would
    // dangle.
    ProductCatalogController& catalog() { return container->read(productCatalogProvider); }
    ProductInventoryNotifier& inventory() { return container->read(productInventoryProvider); }
    ExcelImportController& importer() { return container->read(excelImportProvider); }
    // The pointer leads into the catalog's published list, so it must not be used after a change
    // to the catalog or a restart. Copy the product or the value first if it is needed later.
    const Product* find(const QString& id) {
        for (const Product& p : catalog().state().products) {
            if (p.id == id) return &p;
        }
        return nullptr;
    }
    // The fallback -999 keeps a branch without a quantity for this product apart from one whose
    // quantity is 0.
    int branchQuantity(const QString& branch, const QString& id) {
        return inventory().stockFor(branch, id, -999);
    }
    // Counts in the database itself, so it shows what was committed whatever the catalog has
    // published. The -1 remains if the count never ran.
    std::int64_t storedCount(const QString& table) {
        std::int64_t n = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) { n = d.countRows(table); });
        return n;
    }
    void preview(const QString& fixture) {
        // The spy is connected before the read starts, and wait() then runs the event loop through
        // which the worker's result arrives. A failed read ends in the same signal, so this also
        // serves for workbooks that cannot be parsed.
        QSignalSpy done(&importer(), &ExcelImportController::previewFinished);
        importer().previewFile(workbookPath(fixture));
        ASSERT_TRUE(done.wait(10000));
    }
    // Starts the rows through the worker and waits: whether it committed.
    bool importThroughWorker(const QList<ProductImportRow>& rows,
                             const std::function<void()>& whileWriting = {}) {
        ProductImportRunner& runner = container->read(productImportRunnerProvider);
        // Both endings are watched from before the start, so neither can slip by while
        // whileWriting runs. False covers a refused start, a failed write and no ending within 20
        // seconds.
        QSignalSpy committed(&runner, &ProductImportRunner::committed);
        QSignalSpy failed(&runner, &ProductImportRunner::failed);
        if (!runner.start(rows, u"branch-main"_s)) return false;
        // Runs on the test's own thread once the worker has been started. It may spin the event
        // loop itself.
        if (whileWriting) whileWriting();
        // qWaitFor looks at the condition before it waits, so an ending that arrived during
        // whileWriting counts. QSignalSpy::wait would look for a further signal.
        return QTest::qWaitFor([&] { return !committed.isEmpty() || !failed.isEmpty(); }, 20000) &&
               !committed.isEmpty();
    }
    // What the catalog and the quantities published equals what the store, opened again from
    // its files, holds: products, categories and every branch's quantities.
    void expectPublishedAsStored() {
        // Keyed by id, because the order of the published list need not be the order in which the
        // store gives its records back.
        const auto byId = [](const auto& list) {
            QMap<QString, std::decay_t<decltype(list.front())>> records;
            for (const auto& r : list) records.insert(r.id, r);
            return records;
        };
        // These are copies, taken before the container that owns the published state goes away.
        const auto products = byId(catalog().state().products);
        const auto categories = byId(catalog().state().categories);
        const BranchStockState quantities = inventory().state();
        // The controllers work on the store, so the container goes before the database is closed.
        // Opening it again from the folder makes sure that nothing held in memory can stand in for
        // what was written.
        container.reset();
        db.reset();
        db = LocalDatabaseService::open(env.appDataFolder());
        restart();
        signIn();
        EXPECT_EQ(byId(catalog().state().products), products);
        EXPECT_EQ(byId(catalog().state().categories), categories);
        EXPECT_EQ(inventory().state(), quantities);
    }
    // New products (one barcode twice), an update of p3 and a new category.
    static QList<ProductImportRow> mixedRows() {
        // The first and last rows share 777, so the last updates the product the first creates:
        // price 210 and stock 5. "snacks" finds the category that "Snacks" made two lines earlier
        // in the import. That makes two new products and one new category.
        return {row(u"Tea"_s, u"Drinks"_s, u"777"_s, 200, 9),
                row(u"Renamed"_s, u"Snacks"_s, u"62p3"_s, 80, 4, 60, u"كرتون"_s),
                row(u"Coffee"_s, u"snacks"_s, u"778"_s, 300, 2, 80),
                row(u"Tea again"_s, u"Drinks"_s, u"777"_s, 210, 5)};
    }
    void expectMixedRowsImported() {
        // Fifteen from the setup plus Tea and Coffee; the second row for 777 adds none.
        ASSERT_EQ(catalog().state().products.size(), 17);
        const Product* tea = find(u"imported-prod-16"_s);
        ASSERT_NE(tea, nullptr);
        EXPECT_EQ(std::tuple(tea->nameAr, tea->price, tea->stock), std::tuple(u"Tea again"_s, 210.0, 5));
        // With value_or, a barcode that is not found yields a blank product and a failed
        // comparison, where reading an empty optional would be undefined.
        EXPECT_EQ(catalog().findByBarcode(u"777"_s).value_or(Product{}).id, tea->id);
        EXPECT_EQ(catalog().findByBarcode(u"778"_s).value_or(Product{}).id, u"imported-prod-17"_s);
        EXPECT_EQ(catalog().findByBarcode(u"62p3"_s).value_or(Product{}).nameAr, u"Renamed"_s);
        EXPECT_EQ(branchQuantity(u"branch-main"_s, u"p3"_s), 4);
        EXPECT_EQ(branchQuantity(u"branch-main"_s, tea->id), 5);
        EXPECT_EQ(catalog().state().categories.size(), 3);  // all, drinks, snacks
    }

    // Imports the previewed valid rows through the worker: the count the import tells, 0 when
    // nothing started, -999 when it never ended.
    int importAndWait() {
        QSignalSpy done(&importer(), &ExcelImportController::importFinished);
        const bool started = importer().importValidRows();
        // With nothing to import the signal may already have come during the call, and wait()
        // would then look for a second one, so the spy is checked first. Without any signal the
        // result is 0 if the import did not start and -999 if it did.
        if (done.isEmpty() && (!started || !done.wait(20000))) return started ? -999 : 0;
        // The signal's argument is the number of imported rows, or -1 for an import that failed.
        return done.takeFirst().at(0).toInt();
    }
};

// A workbook imported before the import read barcodes in Latin digits left them stored in
// Arabic-Indic ones. Once the store is upgraded, a scan finds those products and importing the
// workbook again updates them instead of adding a second product beside each.
TEST_F(ProductImportTest, ProductsImportedWithArabicIndicBarcodesAreFoundAndImportedOnceMore) {
    // Written straight to the tables, past the catalog, which still holds the Latin codes. Version
    // 12 makes the next opening run the upgrade that converts stored barcodes.
    db->runInOperationalTransaction([](SqliteDatabase& d) {
        d.exec(u"UPDATE products SET barcode = '٦٢p١' WHERE id = 'p1';"
               u"UPDATE products SET barcode = '٦٢p٢' WHERE id = 'p2';"_s);
        d.setUserVersion(12);
    });
    // The upgrade runs when the database is opened, so a new container alone would not be enough.
    container.reset();
    db.reset();
    db = LocalDatabaseService::open(env.appDataFolder());
    restart();
    signIn();

    // Looked up before the import, so it is the upgrade that made the code findable and not the
    // rows written next.
    EXPECT_EQ(catalog().findByBarcode(u"62p1"_s).value_or(Product{}).id, u"p1"_s);
    ASSERT_TRUE(importThroughWorker({row(u"Tea"_s, u"Drinks"_s, u"62p1"_s, 200, 9),
                                     row(u"Coffee"_s, u"Drinks"_s, u"62p2"_s, 300, 4)}));
    // Still fifteen: both rows found their product by barcode and updated it.
    EXPECT_EQ(catalog().state().products.size(), 15);
    EXPECT_EQ(find(u"p1"_s)->nameAr, u"Tea"_s);
    EXPECT_EQ(find(u"p2"_s)->nameAr, u"Coffee"_s);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"p2"_s), 4);
}

TEST_F(ProductImportTest, NewRowsTakeTheNextNumbersAndMatchingBarcodesUpdate) {
    // The direct route: it writes on the calling thread and has published its result on return, so
    // no waiting is needed.
    const ProductCatalogController::ImportOutcome outcome = catalog().importRows(
        {row(u"Tea"_s, u"Drinks"_s, u"777"_s, 200, 9),
         row(u"Renamed"_s, u"Snacks"_s, u"62p3"_s, 80, 4, 60, u"كرتون"_s),
         row(u"Coffee"_s, u"snacks"_s, u"778"_s, 300, 2, 80)},
        u"branch-main"_s);
    EXPECT_EQ(outcome.created, 2);
    EXPECT_EQ(outcome.updated, 1);

    const Product* tea = find(u"imported-prod-16"_s);
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(tea->sku, u"IMP-0016"_s);
    EXPECT_EQ(tea->categoryId, u"drinks"_s);  // by the slug of the text
    EXPECT_EQ(tea->cost, 150.0);              // no purchase price: three quarters of the price
    EXPECT_EQ(std::tuple(tea->unitNameAr, tea->unitNameEn), std::tuple(u"حبة"_s, u"Piece"_s));
    EXPECT_EQ(tea->stock, 9);
    EXPECT_TRUE(tea->isActive);
    const Product* coffee = find(u"imported-prod-17"_s);
    ASSERT_NE(coffee, nullptr);
    EXPECT_EQ(coffee->sku, u"IMP-0017"_s);
    EXPECT_EQ(coffee->cost, 80.0);
    EXPECT_EQ(coffee->categoryId, u"snacks"_s);  // made by the row before

    const Product* renamed = find(u"p3"_s);
    ASSERT_NE(renamed, nullptr);
    // An update keeps the product's id and sku. A unit named in the workbook is taken as it
    // stands, for the English name too.
    EXPECT_EQ(std::tuple(renamed->nameAr, renamed->sku, renamed->unitNameEn, renamed->price, renamed->stock),
              std::tuple(u"Renamed"_s, u"SKU-p3"_s, u"كرتون"_s, 80.0, 4));
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"imported-prod-16"_s), 9);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"p3"_s), 4);

    // Stored, and marked as made here so that a download keeps them.
    EXPECT_EQ(storedCount(u"products"_s), 17);
    // The marks are read from the database, as they have to outlive the running program.
    const QSet<QString> madeHere = madeHereIds(*db, MadeHereKind::product);
    EXPECT_TRUE(madeHere.contains(u"imported-prod-16"_s));
    EXPECT_TRUE(madeHereIds(*db, MadeHereKind::category).contains(u"snacks"_s));
    // After a restart the catalog is loaded from the store, so this finds the product only if it
    // was really written.
    restart();
    signIn();
    ASSERT_NE(find(u"imported-prod-17"_s), nullptr);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"imported-prod-17"_s), 2);
}

TEST_F(ProductImportTest, TheSameBarcodeTwiceCreatesOnceAndTheLastQuantityStays) {
    // The product made by the first row is already known when the second is matched, hence one
    // created and one updated. The quantity is replaced and not added up: 7, not 10.
    const auto outcome = catalog().importRows(
        {row(u"One"_s, u"Drinks"_s, u"900"_s, 10, 3), row(u"Two"_s, u"Drinks"_s, u"900"_s, 12, 7)},
        u"branch-main"_s);
    EXPECT_EQ(std::tuple(outcome.created, outcome.updated), std::tuple(1, 1));
    const Product* p = find(u"imported-prod-16"_s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::tuple(p->nameAr, p->stock), std::tuple(u"Two"_s, 7));
    EXPECT_EQ(branchQuantity(u"branch-main"_s, p->id), 7);
    EXPECT_EQ(catalog().state().products.size(), 16);
}

TEST_F(ProductImportTest, AnotherBranchGetsTheQuantitiesAndTheCatalogStockStays) {
    catalog().importRows({row(u"New"_s, u"Drinks"_s, u"901"_s, 10, 6),
                          row(u"Old"_s, u"Drinks"_s, u"62p1"_s, 10, 5)},
                         u"karada"_s);
    // The catalog's own stock does not follow an import into karada: the new product starts at 0
    // there and p1 keeps its 12, while the quantities 6 and 5 go to the branch.
    EXPECT_EQ(find(u"imported-prod-16"_s)->stock, 0);
    EXPECT_EQ(find(u"p1"_s)->stock, 12);
    EXPECT_EQ(branchQuantity(u"karada"_s, u"imported-prod-16"_s), 6);
    EXPECT_EQ(branchQuantity(u"karada"_s, u"p1"_s), 5);
}

TEST_F(ProductImportTest, IdsOfDeletedProductsWithStockAreNotTakenAgain) {
    catalog().importRows({row(u"First"_s, u"Drinks"_s, u"901"_s, 10, 6)}, u"branch-main"_s);
    catalog().deleteProduct(u"imported-prod-16"_s);  // its quantity stays on the branch
    catalog().importRows({row(u"Second"_s, u"Drinks"_s, u"902"_s, 10, 1)}, u"branch-main"_s);
    // After the deletion there are fifteen products again, so counting them alone would give 16
    // once more, and Second would inherit the 6 pieces left on the branch. The numbering passes
    // over ids that still have a quantity.
    EXPECT_EQ(find(u"imported-prod-16"_s), nullptr);
    ASSERT_NE(find(u"imported-prod-17"_s), nullptr);
    EXPECT_EQ(find(u"imported-prod-17"_s)->nameAr, u"Second"_s);
}

TEST_F(ProductImportTest, AFailedWriteChangesNothingAndSaysSo) {
    const ProductCatalogState before = catalog().state();
    // Only the quantities are refused. The products, the new category and its mark belong to the
    // same transaction, so they must vanish with them.
    refuseWritesTo(u"branch_stock"_s);
    EXPECT_ANY_THROW(catalog().importRows({row(u"Tea"_s, u"Fresh"_s, u"777"_s, 200, 9),
                                           row(u"Renamed"_s, u"Drinks"_s, u"62p3"_s, 80, 4)},
                                          u"branch-main"_s));
    EXPECT_EQ(catalog().state(), before);
    EXPECT_EQ(storedCount(u"products"_s), 15);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"p3"_s), 12);
    // A mark left behind would name a category that does not exist.
    EXPECT_FALSE(madeHereIds(*db, MadeHereKind::category).contains(u"fresh"_s));

    // Through the import screen's controller and its worker: the message, and the preview stays.
    preview(u"products.xlsx"_s);
    // Taken after the preview, which writes nothing, as the quantities to compare with once the
    // worker has failed.
    const BranchStockState quantities = inventory().state();
    EXPECT_EQ(importAndWait(), -1);
    EXPECT_EQ(importer().state().errorMessage, ExcelImportController::importFailure);
    EXPECT_FALSE(importer().state().isImporting);
    EXPECT_EQ(importer().state().rows.size(), 4);
    EXPECT_EQ(catalog().state(), before);
    EXPECT_EQ(inventory().state(), quantities);
    EXPECT_EQ(storedCount(u"products"_s), 15);
    // A runner still marked as running would refuse the second attempt below.
    EXPECT_FALSE(container->read(productImportRunnerProvider).isRunning());
    allowWritesTo(u"branch_stock"_s);
    // The kept preview is imported again without reading the file: three of its four rows are
    // valid, and 15 + 3 gives 18.
    EXPECT_EQ(importAndWait(), 3);
    EXPECT_EQ(catalog().state().products.size(), 18);
}

TEST_F(ProductImportTest, PreviewingAWorkbookThenImportingItsValidRows) {
    EXPECT_FALSE(importer().state().fileName.has_value());
    preview(u"products.xlsx"_s);
    const ExcelImportState& s = importer().state();
    EXPECT_EQ(s.fileName, u"products.xlsx"_s);
    EXPECT_EQ(s.sheetName, u"المنتجات"_s);
    EXPECT_EQ(s.detectedHeaders.size(), 10);
    EXPECT_EQ(s.fieldMappings.value(ImportFieldKeys::quantity), u"الكمية"_s);
    ASSERT_EQ(s.rows.size(), 4);  // the blank row is skipped
    EXPECT_EQ(s.rows[0].rowNumber, 2);
    // Numbers are those of the sheet: the skipped blank row still counts, so the third previewed
    // row is 5 and not 4.
    EXPECT_EQ(s.rows[2].rowNumber, 5);
    EXPECT_EQ(s.rows[1].salePrice, 1250.0);
    EXPECT_EQ(s.rows[2].quantity, 46131);  // a date in the quantity column is its serial
    EXPECT_EQ(s.rows[3].errors, (QStringList{u"الاسم مطلوب"_s, u"التصنيف مطلوب"_s,
                                             u"الباركود مطلوب"_s,
                                             u"سعر البيع يجب أن يكون أكبر من صفر"_s}));
    // Only the last of the four rows has errors.
    EXPECT_EQ(s.validCount(), 3);

    // A hostile file: the message, and the preview before it stays.
    preview(u"billion_laughs.xlsx"_s);
    EXPECT_EQ(importer().state().errorMessage, ExcelImportController::parseFailure);
    EXPECT_EQ(importer().state().rows.size(), 4);
    // Changing a link builds the rows again from the cells of the workbook read earlier and clears
    // the message. Without a name no row is valid.
    importer().updateFieldMapping(ImportFieldKeys::name, std::nullopt);
    EXPECT_FALSE(importer().state().errorMessage.has_value());
    EXPECT_EQ(importer().state().validCount(), 0);
    EXPECT_EQ(importAndWait(), 0);  // nothing valid: nothing changes
    EXPECT_EQ(importer().state().rows.size(), 4);
    // Linking by the header's text again brings the three valid rows back, with no new read of the
    // file.
    importer().updateFieldMapping(ImportFieldKeys::name, u"اسم المنتج"_s);

    EXPECT_EQ(importAndWait(), 3);
    // Success empties the preview, so the same rows are not imported twice by accident; a failed
    // import leaves them for another try.
    EXPECT_TRUE(importer().state().rows.isEmpty());
    EXPECT_EQ(catalog().state().products.size(), 18);
    const Product* tea = find(u"imported-prod-16"_s);
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(tea->nameAr, u"شاي أحمر"_s);
    // A category made by the import takes its id from the text itself, and Arabic letters are kept
    // in it.
    EXPECT_EQ(tea->categoryId, u"مشروبات"_s);
}

TEST_F(ProductImportTest, AnImportCommittedOnTheWorkerReachesTheCatalogAndItsViews) {
    // Read before the import so that the view already exists with its fifteen products. The later
    // read then shows that an existing view follows the import and not just a freshly built one.
    const BranchProducts& counter =
        container->read(catalogProductsForBranchProvider(u"branch-main"_s)).state();
    EXPECT_EQ(counter.size(), 15);
    preview(u"products.xlsx"_s);
    // Connected after the preview, so the count below covers the import alone.
    QSignalSpy catalogChanged(&catalog(), &Controller::changed);
    EXPECT_EQ(importAndWait(), 3);

    // Published once, from the plan the worker committed.
    EXPECT_EQ(catalogChanged.size(), 1);
    EXPECT_EQ(catalog().state().products.size(), 18);
    const Product* tea = find(u"imported-prod-16"_s);
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(tea->nameAr, u"شاي أحمر"_s);
    // The lookup by barcode has to know the new products as well as the list does.
    EXPECT_EQ(catalog().findByBarcode(tea->barcode).value_or(Product{}).id, tea->id);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, tea->id), tea->stock);
    const BranchProducts& seen =
        container->read(catalogProductsForBranchProvider(u"branch-main"_s)).state();
    EXPECT_EQ(seen.size(), 18);
    EXPECT_EQ(storedCount(u"products"_s), 18);
    EXPECT_TRUE(madeHereIds(*db, MadeHereKind::product).contains(tea->id));
    EXPECT_FALSE(container->read(productImportRunnerProvider).isRunning());
    EXPECT_FALSE(importer().state().isImporting);

    // The catalog takes changes again, and after a restart it is what the import stored.
    const auto teaStock = tea->stock;  // tea points into the catalog the restart drops
    // This throws CatalogBusyError if the catalog was not freed when the import ended. It brings
    // the count from 18 to 19.
    catalog().createProduct(item(u"p99"_s, u"بعد"_s), u"branch-main"_s);
    EXPECT_EQ(catalog().state().products.size(), 19);
    restart();
    signIn();
    EXPECT_EQ(catalog().state().products.size(), 19);
    EXPECT_EQ(branchQuantity(u"branch-main"_s, u"imported-prod-16"_s), teaStock);
}

TEST_F(ProductImportTest, WhileTheWorkerWritesTheWindowRunsAndTheCatalogRefusesChanges) {
    preview(u"products.xlsx"_s);
    const ProductCatalogState before = catalog().state();
    // Stops the worker at its first write, so the import stays in progress until release() and the
    // checks below do not depend on timing. It is taken after the preview, just before the start.
    HeldStoreLock lock(*db);
    QSignalSpy done(&importer(), &ExcelImportController::importFinished);
    ASSERT_TRUE(importer().importValidRows());
    EXPECT_TRUE(importer().state().isImporting);
    EXPECT_TRUE(container->read(productImportRunnerProvider).isRunning());

    // The window's event loop runs while the worker waits for the store.
    bool ticked = false;
    // The timer can fire only if this thread is free to run its events, which it would not be if
    // the import waited for the store here.
    QTimer::singleShot(30, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 2000));
    EXPECT_TRUE(importer().state().isImporting);
    // And the store can be read meanwhile.
    EXPECT_EQ(db->operationalDatabase()->countRows(u"products"_s), 15);

    // Nothing else may change the catalog or start a second import.
    const struct {
        // The name is printed on failure, to tell which of the calls got through.
        const char* name;
        std::function<void()> change;
    } refused[] = {
        {"create", [&] { catalog().createProduct(item(u"x1"_s, u"س"_s), u"branch-main"_s); }},
        {"update", [&] { catalog().updateProduct(item(u"p1"_s, u"تغيير"_s), u"branch-main"_s); }},
        {"delete", [&] { catalog().deleteProduct(u"p2"_s); }},
        {"toggle", [&] { catalog().toggleProducts({u"p3"_s}, false); }},
        {"duplicate", [&] { catalog().duplicateProduct(u"p4"_s, u"branch-main"_s); }},
        {"quick product", [&] { catalog().addQuickProduct({.barcode = u"5"_s, .name = u"ق"_s}); }},
        {"server list", [&] { catalog().replaceProducts({item(u"s1"_s, u"خادم"_s)}); }},
        {"category", [&] { catalog().createCategory(u"فئة"_s, {}); }},
        {"direct import", [&] { catalog().importRows({row(u"A"_s, u"B"_s, u"1"_s, 5, 1)}, u"branch-main"_s); }},
    };
    // Each call must throw before it changes anything. Comparing the whole state after each one
    // also catches a change made just before the throw.
    for (const auto& c : refused) {
        EXPECT_THROW(c.change(), CatalogBusyError) << c.name;
        EXPECT_EQ(catalog().state(), before) << c.name;
    }
    // The controller and the runner answer a second start with false, where the catalog throws.
    EXPECT_FALSE(importer().importValidRows());
    EXPECT_FALSE(container->read(productImportRunnerProvider).start({row(u"A"_s, u"B"_s, u"1"_s, 5, 1)},
                                                                     u"branch-main"_s));
    // Both calls are ignored while the import runs. Had the reset or the unlinked name taken
    // effect, the valid count would be 0 and not 3.
    importer().reset();
    importer().updateFieldMapping(ImportFieldKeys::name, std::nullopt);
    EXPECT_EQ(importer().state().validCount(), 3);

    // Must come before the wait: this same thread holds the lock, and the worker could otherwise
    // only run into its busy timeout.
    lock.release();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(catalog().state().products.size(), 18);
    EXPECT_EQ(storedCount(u"products"_s), 18);
}

TEST_F(ProductImportTest, WhatTheWorkerPublishesIsWhatTheStoreHoldsAfterwards) {
    QSignalSpy catalogChanged(&catalog(), &Controller::changed);
    ASSERT_TRUE(importThroughWorker(mixedRows()));
    // Four rows, one change: the worker's result is published as a whole and not row by row.
    EXPECT_EQ(catalogChanged.size(), 1);
    expectMixedRowsImported();

    // The index built on the worker follows the catalog's own list: an edit in place is found.
    Product coffee = *find(u"imported-prod-17"_s);
    coffee.barcode = u"779"_s;
    catalog().updateProduct(coffee, u"branch-main"_s);
    EXPECT_EQ(catalog().findByBarcode(u"779"_s).value_or(Product{}).id, coffee.id);
    // The old code must be gone from the index too, or a scan of it would still lead to Coffee.
    EXPECT_FALSE(catalog().findByBarcode(u"778"_s).has_value());
    // Comes last, as it closes the store and drops the container with the objects read from it.
    expectPublishedAsStored();
}

TEST_F(ProductImportTest, ACatalogBuiltAgainWhileTheWorkerWritesGetsWhatWasWritten) {
    // Without the lock the worker could commit before the catalog is built again, and the new
    // catalog would simply load the imported rows.
    HeldStoreLock lock(*db);
    ASSERT_TRUE(importThroughWorker(mixedRows(), [&] {
        // As a failed download does: the catalog is built again from the store, before the import.
        container->invalidate(productCatalogProvider);
        settle();
        // The new catalog has loaded the store as it is before the commit, so it can get the
        // import only from the worker's result.
        EXPECT_EQ(catalog().state().products.size(), 15);
        // Being busy is not lost with the old catalog: the one built during the write refuses
        // changes as well.
        EXPECT_THROW(catalog().deleteProduct(u"p1"_s), CatalogBusyError);
        // Released inside the callback, because importThroughWorker begins to wait for the ending
        // only after this returns.
        lock.release();
    }));
    expectMixedRowsImported();
    expectPublishedAsStored();
}

TEST_F(ProductImportTest, TheWritingCountsWhatItHasWrittenOfAll) {
    QList<ProductImportRow> rows;
    // The codes are "90" followed by the index, so they all differ and each row creates a product.
    // With the update of p3 added below, 4,501 products are written.
    for (int i = 0; i < 4500; ++i) {
        rows << row(u"N%1"_s.arg(i), u"Drinks"_s, u"90%1"_s.arg(i), 10, 1);
    }
    rows << row(u"Renamed"_s, u"Drinks"_s, u"62p3"_s, 80, 4);
    // The job is prepared from the catalog; writeImport is static and needs just the job and a
    // database, which is what lets the worker run it. Here it runs on the test's thread, so the
    // calls can be collected without waiting.
    const ProductCatalogController::ImportJob job = catalog().prepareImport(rows, u"branch-main"_s);
    QList<std::pair<qsizetype, qsizetype>> counts;
    ProductImportPlan plan;
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        plan = ProductCatalogController::writeImport(sql, job, [&](qsizetype written, qsizetype total) {
            counts.append({written, total});
        });
    });
    // 4,501 products and as many quantities, in slices of 2,000.
    const qsizetype total = 9002;
    EXPECT_EQ(std::tuple(plan.created, plan.updated), std::tuple(4500, 1));
    // The products go first, with 501 in their last slice: 2000, 4000, 4501. The quantities count
    // on from there: 6501, 8501, 9002. The first call, with 0, comes before anything is written.
    EXPECT_EQ(counts, (QList<std::pair<qsizetype, qsizetype>>{
                          {0, total}, {2000, total}, {4000, total}, {4501, total}, {6501, total},
                          {8501, total}, {9002, total}}));
    // Counted in the store because the plan is not published here: 15 + 4500.
    EXPECT_EQ(storedCount(u"products"_s), 4515);
}

// A 60 KB file whose rows, padded to its widest, would hold 82 million cells.
TEST_F(ProductImportTest, AWorkbookOfTooManyCellsEndsInTheParseMessageAndThePreviewStays) {
    preview(u"products.xlsx"_s);
    // XFD is the last of a sheet's 16,384 columns. One cell there in the header row sets the
    // width, and 5,001 rows of that width make about 82 million cells, although each row holds a
    // single one.
    std::string sheetData = "<row r=\"1\">" + textCell("XFD1", "far") + "</row>";
    for (int r = 2; r <= 5001; ++r) {
        const std::string n = std::to_string(r);
        sheetData += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c></row>";
    }
    QFile file(env.path(u"far.xlsx"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workbookWithSheetData(sheetData));
    // Closed before the preview so that the bytes are on disk when the worker opens the file by
    // its name.
    file.close();

    QSignalSpy done(&importer(), &ExcelImportController::previewFinished);
    importer().previewFile(file.fileName());
    // Set by the call itself, before the worker has answered.
    EXPECT_TRUE(importer().state().isLoading);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(importer().state().errorMessage, ExcelImportController::parseFailure);
    EXPECT_FALSE(importer().state().isLoading);
    // The name of the rejected file must not appear over the rows of the earlier one.
    EXPECT_EQ(importer().state().fileName, u"products.xlsx"_s);
    EXPECT_EQ(importer().state().rows.size(), 4);
}

// Leaving the dialog while a file is read: the read ends unseen and the state stays empty.
TEST_F(ProductImportTest, AResetWhileAFileIsReadDropsTheRead) {
    QSignalSpy done(&importer(), &ExcelImportController::previewFinished);
    importer().previewFile(workbookPath(u"products.xlsx"_s));
    ASSERT_TRUE(importer().state().isLoading);
    importer().reset();
    // The read has to be really over before its absence is checked: first the worker finishes,
    // then processEvents delivers whatever it posted. Without both, the spy would be empty just
    // because nothing had arrived yet.
    backgroundPool()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(importer().state().isLoading);
    EXPECT_FALSE(importer().state().fileName.has_value());
    EXPECT_TRUE(importer().state().rows.isEmpty());
    preview(u"products.xlsx"_s);  // and the next read is taken
    EXPECT_EQ(importer().state().rows.size(), 4);
}

// The file is opened and read on the worker too: the call returns while it loads.
TEST_F(ProductImportTest, AFileThatCannotBeOpenedOrACancelledDialog) {
    QSignalSpy done(&importer(), &ExcelImportController::previewFinished);
    importer().previewFile(env.path(u"missing.xlsx"_s));
    EXPECT_TRUE(importer().state().isLoading);
    // Even a missing file is noticed on the worker, so no message is there yet when the call
    // returns.
    EXPECT_FALSE(importer().state().errorMessage.has_value());
    ASSERT_TRUE(done.wait(10000));
    // A file that cannot be opened has its own message, apart from the one for content that cannot
    // be parsed.
    EXPECT_EQ(importer().state().errorMessage, ExcelImportController::readFailure);
    EXPECT_FALSE(importer().state().isLoading);
    // With no path to give, the dialog behaves as a cancelled one. No read starts, so there is
    // nothing to wait for.
    env.fileDialogs().nextPath.reset();
    importer().pickAndPreview();
    EXPECT_FALSE(importer().state().isLoading);
    // The message of the missing file is cleared although no file was chosen.
    EXPECT_FALSE(importer().state().errorMessage.has_value());
    EXPECT_EQ(env.fileDialogs().lastExtensions, (QStringList{u"xlsx"_s, u"xls"_s}));
}

}  // namespace
}  // namespace dovrel::test
