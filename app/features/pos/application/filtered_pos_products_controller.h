#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/pos/application/pos_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/products/application/whole_catalog_watch.h"
#include "features/products/domain/filtered_products.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <deque>

namespace dovrel {

// The counter grid's products; follows the selected branch's catalog and the counter's search
// text and category. Cart changes do not filter the catalog again. A search looks at the
// products in slices of a fraction of a millisecond: the first runs at once (for a small catalog
// that is all of it), the rest on later turns of the event loop, each showing what it found. A
// key typed on narrows what was found and what is still to look at, never the whole catalog.
// While a big catalog is read at the start, the grid shows its first page; a search or a
// category waits for the whole catalog.
class FilteredPosProductsController final : public StateController<FilteredProducts> {
public:
    explicit FilteredPosProductsController(ProviderContainer& container);

    // Whether every product has been looked at for the shown search.
    bool isComplete() const { return scan_.complete(lastProducts_); }

    // The time one slice may take.
    static constexpr qint64 kSliceNanoseconds = 100'000;

private:
    // Positions still to look at from a list that an earlier, shorter query found.
    struct Pending {
        QList<qsizetype> rows;
        qsizetype at = 0;
    };
    // The products still to look at: the pending lists front to back, then the catalog from
    // `catalogFrom`; all in catalog order. A key typed on puts what was found before the rest
    // without copying the rest.
    struct Scan {
        QString query;  // trimmed and lower-cased
        QString category;
        std::deque<Pending> pending;
        qsizetype catalogFrom = 0;
        QList<qsizetype> found;
        bool complete(const BranchProducts& products) const {
            return pending.empty() && catalogFrom >= products.size();
        }
        // The next position to look at; the scan must not be complete.
        qsizetype next() {
            if (pending.empty()) return catalogFrom++;
            Pending& front = pending.front();
            const qsizetype i = front.rows.at(front.at++);  // read only: the list is shared
            if (front.at >= front.rows.size()) pending.pop_front();
            return i;
        }
    };

    const BranchProducts& catalog() const;
    void recompute();
    // Looks at products until the slice's time is up; shows what was found.
    void runSlice(bool first);

    ProviderWatch<PosController> pos_;
    WholeCatalogWatch<CatalogProductsController> catalog_;
    bool computed_ = false;
    BranchProducts lastProducts_;
    QString lastQuery_;
    Scan scan_;
    QList<qsizetype> everyRow_;  // 0, 1, 2, ... as many as the catalog holds
    QTimer slices_;
};

}  // namespace dovrel
