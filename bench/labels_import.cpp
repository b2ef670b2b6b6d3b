#include "bench_support.h"
#include "features/barcode_printing/application/barcode_label_service.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"
#include "features/excel_import/data/xlsx_reader.h"
#include "features/excel_import/domain/import_mapping.h"
#include "core/database/sqlite_transaction.h"
#include "features/products/application/products_providers.h"

#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace dovrel {
namespace {

QByteArray largeWorkbook() {
    QFile file(QStringLiteral(DOVREL_WORKBOOK_FIXTURES "/large_50000.xlsx"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

QList<ImportPreviewRow> previewOf(const QByteArray& content) {
    const ParsedExcelSheet sheet = XlsxReader::read(content);
    return ImportMapping::buildPreviewRows(sheet.headers, sheet.rows,
                                           ImportMapping::buildAutoMappings(sheet.headers));
}

// Reading a workbook of 50,000 products and building its preview rows, as the import dialog
// does on its worker thread.
void BM_ReadAndPreviewWorkbook(benchmark::State& state) {
    const QByteArray content = largeWorkbook();
    for (auto _ : state) {
        const QList<ImportPreviewRow> rows = previewOf(content);
        if (rows.size() != 50000) state.SkipWithError("the workbook was not read whole");
        benchmark::DoNotOptimize(rows.constData());
    }
}
BENCHMARK(BM_ReadAndPreviewWorkbook)->MinTime(4)->Unit(benchmark::kMillisecond);

QList<ProductImportRow> importRowsOf(const QList<ImportPreviewRow>& preview) {
    QList<ProductImportRow> rows;
    for (const ImportPreviewRow& r : preview) {
        rows.append({r.name, r.category, r.purchasePrice, r.salePrice, r.primaryBarcode(), r.unit,
                     r.quantity});
    }
    return rows;
}

// A store holding 50,000 products with their quantities, its catalog and quantities read.
std::unique_ptr<bench::BenchStore> largeCatalogStore() {
    auto store = std::make_unique<bench::BenchStore>();
    store->db->runInOperationalTransaction(
        [](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0); });
    store->container.read(productCatalogProvider);
    store->container.read(productInventoryProvider);
    return store;
}

// The worker's part of importing those 50,000 rows into a store of 50,000 products: planning,
// then products, categories, made-here marks and branch quantities through a connection of its
// own, committed in one transaction. A fresh store each time, made outside the timing.
void BM_ImportCommitOnOwnConnection(benchmark::State& state) {
    const QList<ProductImportRow> rows = importRowsOf(previewOf(largeWorkbook()));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<bench::BenchStore> store = largeCatalogStore();
        const ProductCatalogController::ImportJob job =
            store->container.read(productCatalogProvider)
                .prepareImport(rows, QStringLiteral("branch-main"));
        const QString path = store->db->operationalDatabase()->path();
        state.ResumeTiming();
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
        SqliteTransaction transaction(*db);
        const ProductImportPlan plan = ProductCatalogController::writeImport(*db, job);
        transaction.commit();
        state.PauseTiming();
        if (plan.created != 50000) state.SkipWithError("the import did not create every product");
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCommitOnOwnConnection)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole import as the dialog starts it: from the start on the window's thread, through the
// worker's commit and its index of the plan, until the window's thread has published the catalog
// of 100,000 products and the quantities. Wall time is the wait; CPU time is the window thread's
// own work (taking the job, publishing the plan and the quantities), when it cannot answer.
void BM_ImportThroughWorkerUntilCatalogPublished(benchmark::State& state) {
    const QList<ProductImportRow> rows = importRowsOf(previewOf(largeWorkbook()));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<bench::BenchStore> store = largeCatalogStore();
        ProductImportRunner& runner = store->container.read(productImportRunnerProvider);
        QEventLoop loop;
        QObject::connect(&runner, &ProductImportRunner::committed, &loop, &QEventLoop::quit);
        QObject::connect(&runner, &ProductImportRunner::failed, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        runner.start(rows, QStringLiteral("branch-main"));
        loop.exec();
        state.PauseTiming();
        if (store->container.read(productCatalogProvider).state().products.size() != 100000) {
            state.SkipWithError("the import did not reach the catalog");
        }
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportThroughWorkerUntilCatalogPublished)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A label document of 500 labels: 100 products of 5 copies on A4 sheets of 50x30.
void BM_BuildLabelPdf(benchmark::State& state) {
    LabelDocumentInput in;
    for (const Product& p : bench::benchCatalog(100)) {
        in.items.append({p, 5, LabelSheetLayout::resolveBarcode(p)});
    }
    in.labelTemplate = BarcodeLabelTemplates::byId(in.settings.labelSize);
    const BarcodeLabelService service;
    for (auto _ : state) {
        const QByteArray pdf = service.buildPdf(in);
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_BuildLabelPdf)->MinTime(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
