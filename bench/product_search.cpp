#include "shared/widgets/product_picker_model.h"
#include "shared/widgets/product_search_index.h"

#include <benchmark/benchmark.h>

namespace dovrel {
namespace {

QList<Product> catalog(int size) {
    QList<Product> products;
    products.reserve(size);
    for (int i = 0; i < size; ++i) {
        Product p;
        p.id = QStringLiteral("product-%1").arg(i);
        p.sku = QStringLiteral("sku-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("62%1").arg(1000000000 + i);
        p.nameAr = QStringLiteral("منتج رقم %1").arg(i * 7919 % 1000003);
        p.nameEn = QStringLiteral("Product %1").arg(i);
        p.price = 250.0 + i % 997;
        products.append(p);
    }
    return products;
}

// One keystroke in the picker: the filter over the whole catalog and the model reset.
void BM_PickerKeystroke(benchmark::State& state) {
    ProductPickerModel model(catalog(static_cast<int>(state.range(0))));
    const QString queries[] = {QStringLiteral("SKU-0"), QStringLiteral("رقم 5"),
                               QStringLiteral("6210000"), QStringLiteral("product 12")};
    size_t i = 0;
    for (auto _ : state) {
        model.setQuery(queries[i++ % 4]);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PickerKeystroke)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Opening the picker over a catalog: the lower-case keys are made once.
void BM_PickerIndexBuild(benchmark::State& state) {
    const QList<Product> products = catalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProductSearchIndex index(products);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_PickerIndexBuild)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
