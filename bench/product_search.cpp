#include "shared/widgets/product_picker_model.h"
#include "shared/widgets/product_search_index.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace dovrel {
namespace {

// One keystroke in the picker: the filter over the whole catalog and the model reset.
void BM_PickerKeystroke(benchmark::State& state) {
    ProductPickerModel model(bench::benchCatalog(static_cast<int>(state.range(0))));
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
    const QList<Product> products = bench::benchCatalog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProductSearchIndex index(products);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_PickerIndexBuild)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
