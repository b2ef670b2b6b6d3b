#include "features/pos/application/filtered_pos_products_controller.h"

#include "features/pos/application/pos_providers.h"
#include "features/pos/domain/pos_product_filter.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"

#include <QElapsedTimer>

#include <numeric>

namespace dovrel {

namespace {

// Found rows shown while a search goes on: enough to fill the grid. The rest is shown once the
// search ends, so that a long search does not copy its growing list at every slice.
constexpr qsizetype kRowsShownEarly = 200;

}  // namespace

FilteredPosProductsController::FilteredPosProductsController(ProviderContainer& container)
    : pos_(container, posControllerProvider, this, [this](PosController&) { recompute(); }),
      catalog_(container, catalogPreloadProvider, catalogProductsProvider, this,
               [this] { recompute(); }) {
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, [this] { runSlice(false); });
    // The counter comes up on the first page of a big catalog.
    catalog_.preload().begin();
    catalog_.follow();
}

const BranchProducts& FilteredPosProductsController::catalog() const {
    return catalog_.following() ? catalog_.current().state() : catalog_.preload().firstPage();
}

void FilteredPosProductsController::recompute() {
    const PosState& pos = pos_.current().state();
    if (!catalog_.following() &&
        (!pos.searchQuery.trimmed().isEmpty() || pos.selectedCategoryId != allCategoryId)) {
        // A search or a category looks at every product.
        catalog_.preload().finish();
        if (!catalog_.following()) catalog_.follow();  // else followed when it finished
        return;
    }
    const BranchProducts& products = catalog();
    if (computed_ && products == lastProducts_ && pos.searchQuery == lastQuery_ &&
        pos.selectedCategoryId == scan_.category) {
        return;
    }
    // What passes depends on the catalog, the search and the category, not on quantities.
    const bool sameCatalog = computed_ && products.sameCatalog(lastProducts_) &&
                             pos.selectedCategoryId == scan_.category;
    const bool sameSearch = sameCatalog && pos.searchQuery == lastQuery_;
    computed_ = true;
    lastProducts_ = products;
    lastQuery_ = pos.searchQuery;
    if (sameSearch) {
        FilteredProducts next = state().withProducts(products);
        if (next != state()) setState(std::move(next));
        return;
    }
    const QString query = pos.searchQuery.trimmed().toLower();
    if (sameCatalog && query.contains(scan_.query)) {
        // Typing on: only what passed so far and what was not looked at yet can pass.
        if (!scan_.found.isEmpty()) scan_.pending.push_front({std::move(scan_.found), 0});
    } else {
        scan_.pending.clear();
        scan_.catalogFrom = 0;
    }
    scan_.found = {};
    scan_.query = query;
    scan_.category = pos.selectedCategoryId;
    runSlice(true);
}

void FilteredPosProductsController::runSlice(bool first) {
    const BranchProducts& products = lastProducts_;
    const CatalogIndex& catalog = products.catalog();
    const bool anyCategory = scan_.category == allCategoryId;
    const auto passes = [&](qsizetype i) {
        return (anyCategory || catalog.products()[i].categoryId == scan_.category) &&
               (scan_.query.isEmpty() || catalog.matchesNameOrBarcode(i, scan_.query));
    };
    const qsizetype before = scan_.found.size();
    if (anyCategory && scan_.query.isEmpty()) {
        // Everything passes (the grid after a scan clears the search): nothing to look at.
        if (scan_.found.isEmpty() && scan_.pending.empty() && scan_.catalogFrom == 0) {
            // The whole catalog in order, shared with every search that starts from it.
            if (everyRow_.size() != products.size()) {
                everyRow_.resize(products.size());
                std::iota(everyRow_.begin(), everyRow_.end(), qsizetype{0});
            }
            scan_.found = everyRow_;
            scan_.catalogFrom = products.size();
        }
        for (const Pending& list : scan_.pending) {
            scan_.found.append(list.rows.sliced(list.at));
        }
        scan_.pending.clear();
        if (scan_.catalogFrom < products.size()) {
            scan_.found.reserve(scan_.found.size() + products.size() - scan_.catalogFrom);
            while (scan_.catalogFrom < products.size()) scan_.found.append(scan_.catalogFrom++);
        }
    }
    QElapsedTimer clock;
    clock.start();
    // The clock is read every few hundred products: reading it costs more than one look.
    constexpr int kBetweenReadings = 256;
    bool enough = false;
    while (!enough && !scan_.complete(products)) {
        for (int n = 0; n < kBetweenReadings && !scan_.complete(products); ++n) {
            const qsizetype i = scan_.next();
            if (passes(i)) scan_.found.append(i);
        }
        // A key's own slice ends once the first screenful is found: later slices only add rows
        // below it, and the cashier's next key may narrow them first.
        enough = clock.nsecsElapsed() >= kSliceNanoseconds ||
                 (first && scan_.found.size() >= kRowsShownEarly);
    }
    const bool complete = scan_.complete(products);
    if (complete) {
        slices_.stop();
    } else if (!slices_.isActive()) {
        slices_.start();
    }
    const bool grew = scan_.found.size() != before;
    if (first || complete || (grew && before < kRowsShownEarly)) {
        FilteredProducts next(products, scan_.found);
        if (next != state()) setState(std::move(next));
    }
}

}  // namespace dovrel
