/*
 * Carries a shortage entry through its dialog: fills the form from an entry or a product, suggests
 * catalog products, checks the input and turns the form back into an entry. The quantity stays
 * text in the form and is parsed twice, once to validate and once to build, so both steps have to
 * read it the same way.
 */
#include "features/shortages/domain/shortage_entry_form.h"

#include "core/utils/number_text.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"

namespace dovrel {

namespace {

const QString requiredText = QStringLiteral("هذا الحقل مطلوب");

}  // namespace

ShortageEntryForm shortageEntryFormFor(const std::optional<ShortageEntry>& entry,
                                       const std::optional<Product>& product,
                                       const QString& selectedBranchId) {
    ShortageEntryForm form;
    // An entry wins over the product and the selected branch. Only the supplier's id goes into the
    // form, so buildShortageEntry has to look the name up again.
    if (entry) {
        form.isManualItem = entry->isManualItem;
        form.productId = entry->productId;
        form.itemName = entry->itemName;
        form.quantity = QString::number(entry->quantity);
        form.branchId = entry->branchId;
        form.supplierId = entry->supplierId;
        form.status = entry->status;
        form.notes = entry->notes;
        return form;
    }
    form.isManualItem = !product.has_value();
    if (product) {
        form.productId = product->id;
        form.itemName = product->nameAr;
    }
    if (!selectedBranchId.isEmpty()) form.branchId = selectedBranchId;
    return form;
}

ShortageEntryFormErrors validateShortageEntryForm(const ShortageEntryForm& form) {
    ShortageEntryFormErrors errors;
    // The name is checked for manual items only; a catalog item needs just its product id.
    if (form.isManualItem && form.itemName.trimmed().isEmpty()) errors.itemName = requiredText;
    if (!form.isManualItem && !form.productId) {
        errors.product = QStringLiteral("اختر منتجًا من القائمة");
    }
    const std::optional<int> quantity = parseWholeNumber(form.quantity);
    // Text that doesn't parse and numbers below 1 share one message, so "0" fails like a blank
    // field.
    if (!quantity || *quantity < 1) errors.quantity = QStringLiteral("أدخل كمية صحيحة");
    if (!form.branchId || form.branchId->isEmpty()) errors.branch = requiredText;
    return errors;
}

QString shortageProductLabel(const Product& product) {
    return product.nameAr + QStringLiteral(" - ") + product.barcode;
}

QList<Product> shortageProductSuggestions(const QList<Product>& catalog, const QString& query) {
    constexpr int kLimit = 15;
    const QString q = query.trimmed().toLower();
    QList<Product> found;
    for (const Product& product : catalog) {
        // Tested before each append, so the scan stops once 15 are found.
        if (found.size() == kLimit) break;
        if (q.isEmpty() || product.nameAr.toLower().contains(q) ||
            product.nameEn.toLower().contains(q) || product.barcode.toLower().contains(q) ||
            product.sku.toLower().contains(q)) {
            found.append(product);
        }
    }
    return found;
}

ShortageEntry buildShortageEntry(const ShortageEntryForm& form, const ShortageEntryOrigin& origin,
                                 const QList<Customer>& suppliers) {
    ShortageEntry entry;
    entry.id = origin.id;
    entry.entryNumber = origin.entryNumber;
    // A form switched to manual may still hold a product id, which must not reach the entry.
    entry.productId = form.isManualItem ? std::nullopt : form.productId;
    entry.itemName = form.itemName.trimmed();
    // The 0 is used only for text that doesn't parse, which validation refuses.
    entry.quantity = parseWholeNumber(form.quantity).value_or(0);
    entry.isManualItem = form.isManualItem;
    entry.branchId = form.branchId.value_or(QString());
    // Id and name are set together on a match, so neither is saved without the other.
    if (form.supplierId) {
        for (const Customer& supplier : suppliers) {
            if (supplier.id != *form.supplierId) continue;
            entry.supplierId = supplier.id;
            entry.supplierName = supplier.name;
            break;
        }
    }
    entry.status = form.status;
    entry.notes = form.notes.trimmed();
    entry.createdAt = origin.createdAt;
    entry.createdBy = origin.createdBy;
    return entry;
}

}  // namespace dovrel
