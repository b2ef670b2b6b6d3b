#include "bench_support.h"
#include "features/barcode_printing/application/barcode_label_service.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"
#include "features/excel_import/data/xlsx_reader.h"
#include "features/excel_import/domain/import_mapping.h"
#include "features/products/application/products_providers.h"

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

// Importing those 50,000 rows into a store that holds 50,000 products: products, categories,
// made-here marks and branch quantities in one transaction. A fresh store each time, made
// outside the timing.
void BM_ImportWorkbookIntoLargeCatalog(benchmark::State& state) {
    const QList<ImportPreviewRow> preview = previewOf(largeWorkbook());
    QList<ProductImportRow> rows;
    for (const ImportPreviewRow& r : preview) {
        rows.append({r.name, r.category, r.purchasePrice, r.salePrice, r.primaryBarcode(), r.unit,
                     r.quantity});
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<bench::BenchStore>();
        store->db->runInOperationalTransaction(
            [](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0); });
        ProductCatalogController& catalog = store->container.read(productCatalogProvider);
        store->container.read(productInventoryProvider);
        state.ResumeTiming();
        const ProductCatalogController::ImportOutcome outcome =
            catalog.importRows(rows, QStringLiteral("branch-main"));
        state.PauseTiming();
        if (outcome.created != 50000 || catalog.state().products.size() != 100000) {
            state.SkipWithError("the import did not create every product");
        }
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportWorkbookIntoLargeCatalog)->Iterations(3)->Unit(benchmark::kMillisecond);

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
