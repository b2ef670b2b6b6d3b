/*
 * Works out each change to a draft purchase as a pure function: the draft comes in by value, is
 * altered and is handed back, with no store or screen involved. A draft begins in `empty`, passes
 * through the `with...` functions as it is edited, and leaves through `saved`, which gives it its
 * lasting id and number. Changes to lines end in `recalculated`, so the sums follow the lines; a
 * change of supplier leaves them alone.
 */
#include "features/purchases/domain/purchase_draft.h"

#include "core/utils/document_number_generator.h"

#include <cmath>

namespace dovrel::PurchaseDraft {

QString number(TimePoint date, std::int64_t sequence) {
    return DocumentNumberGenerator::generate(date, static_cast<int>(sequence), numberPrefix);
}

Purchase empty(TimePoint now, std::int64_t sequence, const QList<Customer>& suppliers,
               const QString& branchId) {
    // Subtotal and total are not set here, as there are no lines yet to sum. With no suppliers the
    // supplier fields also stay as Purchase starts them.
    Purchase p;
    p.id = Purchase::draftId;
    p.number = number(now, sequence);
    p.createdAt = now;
    if (!suppliers.isEmpty()) {
        p.supplierId = suppliers.first().id;
        p.supplierName = suppliers.first().name;
    }
    p.branchId = branchId;
    p.isDraft = true;
    return p;
}

// Subtotal and total come out equal, with no discount or tax between them, and nothing is rounded:
// 3 units at 2.5 and 1 at 4 give 11.5 for both.
Purchase recalculated(Purchase draft) {
    double sum = 0.0;
    for (const PurchaseItem& line : draft.items) sum += line.quantity * line.unitCost;
    draft.subtotal = sum;
    draft.total = sum;
    return draft;
}

Purchase withProduct(Purchase draft, const Product& product) {
    for (PurchaseItem& line : draft.items) {
        // Matching by product keeps a product to one line: adding it again raises 1 to 2 and
        // returns before a second line is made.
        if (line.productId == product.id) {
            line.quantity += 1;
            return recalculated(std::move(draft));
        }
    }
    PurchaseItem line;
    // The product id keeps line ids apart, since a product has one line; the line count is only a
    // suffix. Product "7" added to a draft of two lines gives "purchase-item-7-2".
    line.id = QStringLiteral("purchase-item-%1-%2").arg(product.id).arg(draft.items.size());
    line.productId = product.id;
    line.productName = product.nameAr;
    line.quantity = 1;
    // Finiteness is tested before the clamp because std::max(NaN, 0.0) returns NaN, and one such
    // cost would spoil the total of the whole draft.
    line.unitCost = std::isfinite(product.cost) ? std::max(product.cost, 0.0) : 0.0;
    draft.items.append(line);
    return recalculated(std::move(draft));
}

// An id that no line has leaves the lines as they are; the sums are then worked out again to the
// same result.
Purchase withQuantity(Purchase draft, const QString& lineId, int quantity) {
    for (PurchaseItem& line : draft.items) {
        if (line.id == lineId) line.quantity = std::max(quantity, 1);
    }
    return recalculated(std::move(draft));
}

Purchase withUnitCost(Purchase draft, const QString& lineId, double unitCost) {
    // Left before the loop, as a NaN or infinite cost would carry on into both sums.
    if (!std::isfinite(unitCost)) return draft;
    for (PurchaseItem& line : draft.items) {
        if (line.id == lineId) line.unitCost = std::max(unitCost, 0.0);
    }
    return recalculated(std::move(draft));
}

Purchase withoutLine(Purchase draft, const QString& lineId) {
    draft.items.removeIf([&](const PurchaseItem& line) { return line.id == lineId; });
    return recalculated(std::move(draft));
}

Purchase withSupplier(Purchase draft, const std::optional<Customer>& supplier) {
    if (!supplier) return draft;
    draft.supplierId = supplier->id;
    draft.supplierName = supplier->name;
    return draft;
}

Purchase saved(Purchase draft, std::int64_t sequence, TimePoint recordedAt) {
    draft.id = QStringLiteral("purchase-%1").arg(sequence);
    // The number has to be made before createdAt is overwritten, because it takes its day from the
    // draft's old date. A draft numbered on Monday and saved on Tuesday keeps Monday in its number
    // and has Tuesday as its date.
    draft.number = number(draft.createdAt, sequence);
    draft.createdAt = recordedAt;
    draft.isDraft = false;
    return draft;
}

// Only the product's fields are lowered here, so the search must arrive lowered already: "Tea"
// would not match a product named "Tea", while "tea" does. One matching field is enough.
bool isListed(const Product& product, const QString& loweredSearch) {
    if (!product.isActive) return false;
    if (loweredSearch.isEmpty()) return true;
    for (const QString* field :
         {&product.nameAr, &product.nameEn, &product.barcode, &product.sku}) {
        if (field->toLower().contains(loweredSearch)) return true;
    }
    return false;
}

}  // namespace dovrel::PurchaseDraft
