/*
 * Turns the current filters, report period and catalog into two queries, one for the list and one
 * for the report, and hands them to the entries' controller for pages and counts. A change in one
 * of the four watched controllers runs refresh(), which works out the barcode matches and the
 * period bounds and then emits changed(). The readers combine those kept values with the current
 * filters, so the pages of one report share the same bounds until the next change.
 */
#include "features/shortages/application/shortage_views_controller.h"

#include "core/platform/platform_services.h"
#include "features/products/application/products_providers.h"
#include "features/shortages/application/shortages_providers.h"

#include <QSet>

namespace dovrel {

ShortageViewsController::ShortageViewsController(ProviderContainer& container)
    : entries_(container, shortagesProvider, this, [this](ShortagesController&) { refresh(); }),
      filters_(container, shortageFiltersProvider, this,
               [this](ShortageFiltersController&) { refresh(); }),
      report_(container, shortageReportStateProvider, this,
              [this](ShortageReportController&) { refresh(); }),
      catalog_(container, catalogProductsProvider, this,
               [this](CatalogProductsController&) { refresh(); }) {
    // Fills barcodeMatches_ and period_ before the first page is asked for.
    refresh();
}

void ShortageViewsController::refresh() {
    // The barcodes are looked at once per change, not per entry.
    barcodeMatches_.clear();
    // Trimmed and lowercased as whereOf() does with the same text, so that barcodes and the other
    // fields are matched alike.
    const QString query = filters_.current().state().search.trimmed().toLower();
    if (!query.isEmpty()) {
        const QList<Product>& products = catalog_.current().state().catalog().products();
        // When two products share an id, the later one's barcode counts.
        QHash<QString, bool> byId;
        for (const Product& product : products) {
            byId.insert(product.id, product.barcode.toLower().contains(query));
        }
        for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
            if (it.value()) barcodeMatches_ << it.key();
        }
    }
    period_ = shortageReportBounds(report_.current().state(), platform().clock->now());
    Q_EMIT changed();
}

// No period: the list spans all dates, and its search covers supplier names.
ShortageQuery ShortageViewsController::listQuery() const {
    return {filters_.current().state(), barcodeMatches_, true, std::nullopt};
}

ShortageQuery ShortageViewsController::reportQuery() const {
    return {filters_.current().state(), barcodeMatches_, false, period_};
}

ShortagePage ShortageViewsController::listPage(std::optional<std::int64_t> below,
                                               int limit) const {
    return entries_.current().page(listQuery(), below, limit);
}

ShortagePage ShortageViewsController::reportPage(std::optional<std::int64_t> below,
                                                 int limit) const {
    return entries_.current().page(reportQuery(), below, limit);
}

// Lets a failed read reach the caller, where reportPage() would give an empty page that looks like
// the end.
ShortagePage ShortageViewsController::readReportPage(std::optional<std::int64_t> below,
                                                     int limit) const {
    return entries_.current().readPage(reportQuery(), below, limit);
}

ShortageReportSummary ShortageViewsController::listSummary() const {
    return entries_.current().summary(listQuery());
}

ShortageReportSummary ShortageViewsController::reportSummary() const {
    return entries_.current().summary(reportQuery());
}

}  // namespace dovrel
