#pragma once

#include "features/shortages/domain/shortage_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

struct Customer;
struct Product;

// What the entry dialog holds while it is open.
struct ShortageEntryForm {
    bool isManualItem = true;
    std::optional<QString> productId;
    QString itemName;
    QString quantity = QStringLiteral("1");
    std::optional<QString> branchId;
    std::optional<QString> supplierId;
    ShortageStatus status = ShortageStatus::fresh;
    QString notes;
};

// The message under each field that does not pass; empty ones pass.
struct ShortageEntryFormErrors {
    QString itemName;  // manual item
    QString product;   // catalog item
    QString quantity;
    QString branch;

    bool passes() const {
        return itemName.isEmpty() && product.isEmpty() && quantity.isEmpty() && branch.isEmpty();
    }
};

// The form as it opens: for the entry to edit, else for the product given, else empty on
// the selected branch.
ShortageEntryForm shortageEntryFormFor(const std::optional<ShortageEntry>& entry,
                                       const std::optional<Product>& product,
                                       const QString& selectedBranchId);

ShortageEntryFormErrors validateShortageEntryForm(const ShortageEntryForm& form);

// What the product field shows for a chosen product: its Arabic name, " - " and barcode.
QString shortageProductLabel(const Product& product);
// Up to 15 products, in catalog order, whose Arabic or English name, barcode or SKU holds the
// query (trimmed, any case); the first 15 for an empty query.
QList<Product> shortageProductSuggestions(const QList<Product>& catalog, const QString& query);

// What a new entry needs from outside the form.
struct ShortageEntryOrigin {
    QString id;
    QString entryNumber;
    TimePoint createdAt{};
    std::optional<QString> createdBy;
};

// The entry the form saves; an edited entry keeps its id, number, time and creator. The
// supplier's name is copied from the list; a supplier gone from it is saved as none. Call only
// when the form passes.
ShortageEntry buildShortageEntry(const ShortageEntryForm& form, const ShortageEntryOrigin& origin,
                                 const QList<Customer>& suppliers);

}  // namespace dovrel
