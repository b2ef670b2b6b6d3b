#pragma once

#include "core/utils/date_time.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"
#include "shared/models/purchase.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The rules of the draft purchase. Each returns a new draft with subtotal and total summed
// again over its lines; nothing is changed in place.
namespace PurchaseDraft {

inline const QString numberPrefix = QStringLiteral("PUR");

// PUR-yyyyMMdd-NNNN.
QString number(TimePoint date, std::int64_t sequence);
// An empty draft of the branch; its supplier is the first of the list, none when it is empty.
Purchase empty(TimePoint now, std::int64_t sequence, const QList<Customer>& suppliers,
               const QString& branchId);
Purchase recalculated(Purchase draft);

// One unit more of the product: a new line at the product's cost, or the product's line with
// its quantity raised (its cost stays as it was edited).
Purchase withProduct(Purchase draft, const Product& product);
// Below 1 becomes 1.
Purchase withQuantity(Purchase draft, const QString& lineId, int quantity);
// Negative becomes 0; a cost that is not finite changes nothing.
Purchase withUnitCost(Purchase draft, const QString& lineId, double unitCost);
Purchase withoutLine(Purchase draft, const QString& lineId);
// None leaves the supplier as it was.
Purchase withSupplier(Purchase draft, const std::optional<Customer>& supplier);

// What the purchase keeps once saved under the sequence at `recordedAt`, its date; the number
// keeps the day the draft was numbered on.
Purchase saved(Purchase draft, std::int64_t sequence, TimePoint recordedAt);

// Active products whose Arabic or English name, barcode or SKU, in small letters, hold the
// search (trimmed, in small letters); every active one for an empty search.
bool isListed(const Product& product, const QString& loweredSearch);

}  // namespace PurchaseDraft

}  // namespace dovrel
