/*
 * Measures building the PDF of one receipt, from a sale made in memory and never saved to the
 * store. The store, the print service and the sale are set up before the loop, so an iteration
 * covers the build and the release of its bytes.
 */
#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/printing/application/printing_providers.h"
#include "support/test_environment.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace dovrel {
namespace {

Sale fiveLineSale() {
    Sale sale;
    sale.id = QStringLiteral("sale-1");
    sale.invoiceNumber = QStringLiteral("INV-20260419-0042");
    sale.createdAt = localTime(2026, 4, 19, 14, 30);
    sale.customerName = QStringLiteral("زبون نقدي");
    sale.paymentMethodName = QStringLiteral("نقدي");
    sale.cashierName = QStringLiteral("سارة");
    const QString names[] = {QStringLiteral("شاي كرك"), QStringLiteral("قهوة عربية"),
                             QStringLiteral("سندويش فلافل بالخبز العربي"),
                             QStringLiteral("Pepsi 330ml"), QStringLiteral("كعكة بالتمر")};
    for (int i = 0; i < 5; ++i) {
        // Quantity and price rise with i, and the third line alone has a discount: i = 2 gives 3
        // units at 2000 less 500, and i = 4 gives 5 at 2500.
        SaleItem item{QStringLiteral("l%1").arg(i),
                      QStringLiteral("p%1").arg(i),
                      names[i],
                      QStringLiteral("حبة"),
                      i + 1,
                      1500.0 + 250 * i,
                      i == 2 ? 500.0 : 0.0};
        sale.items << item;
        sale.subtotal += item.total();
    }
    // Must follow the loop, which accumulates the subtotal; paying the full total leaves nothing
    // owed.
    sale.total = sale.subtotal;
    sale.paidAmount = sale.total;
    return sale;
}

// Settings read, logo loaded, body laid out and the roll page written as PDF bytes.
void BM_BuildReceiptPdf(benchmark::State& state) {
    bench::BenchStore store;  // default settings: the receipt reads them on every build
    // The reference comes from the store's container, so the store has to outlive the loop.
    const SalesPrintService& service = store.container.read(salesPrintServiceProvider);
    const Sale sale = fiveLineSale();
    const QString branch = QStringLiteral("الفرع الرئيسي");
    for (auto _ : state) {
        QByteArray pdf = service.buildReceiptPdf(branch, sale);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_BuildReceiptPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
