#pragma once

#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/shortages/application/shortage_filters_controller.h"
#include "features/shortages/application/shortage_report_controller.h"
#include "features/shortages/application/shortages_controller.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace dovrel {

// The filtered list and the report of the current period, both read from the store: pages of
// entries and counts. changed() tells that the entries, the filters, the period or the catalog
// changed, so what was read before is stale. The report's period is taken from the clock at
// that moment and kept until the next change.
class ShortageViewsController final : public Controller {
public:
    explicit ShortageViewsController(ProviderContainer& container);

    ShortageQuery listQuery() const;
    ShortageQuery reportQuery() const;

    ShortagePage listPage(std::optional<std::int64_t> below, int limit) const;
    ShortagePage reportPage(std::optional<std::int64_t> below, int limit) const;
    // The report's page, throwing when the store cannot be read.
    ShortagePage readReportPage(std::optional<std::int64_t> below, int limit) const;
    // The counts of the filtered list (the preparation board) and of the report.
    ShortageReportSummary listSummary() const;
    ShortageReportSummary reportSummary() const;

private:
    void refresh();

    ProviderWatch<ShortagesController> entries_;
    ProviderWatch<ShortageFiltersController> filters_;
    ProviderWatch<ShortageReportController> report_;
    ProviderWatch<CatalogProductsController> catalog_;
    QStringList barcodeMatches_;
    ShortagePeriodBounds period_;
};

}  // namespace dovrel
