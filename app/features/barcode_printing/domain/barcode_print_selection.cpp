/*
 * Keeps the chosen products in two containers that must hold the same ids: a list in the order of
 * choosing and a hash from id to copies. Adding, removing and clearing change both together, and
 * the hash answers whether an id is selected. The query narrows what is visible and what
 * selectVisible adds; it does not affect what is printed.
 */
#include "features/barcode_printing/domain/barcode_print_selection.h"

#include "features/barcode_printing/domain/label_sheet_layout.h"

#include <algorithm>

namespace dovrel {

BarcodePrintSelection::BarcodePrintSelection(const QStringList& initialIds) {
    for (const QString& id : initialIds) add(id);
}

void BarcodePrintSelection::add(const QString& productId) {
    // A repeated id keeps its place and its copies.
    if (copies_.contains(productId)) return;
    selected_.append(productId);
    copies_.insert(productId, 1);
}

void BarcodePrintSelection::toggle(const QString& productId, bool on) {
    if (on) {
        add(productId);
    } else {
        remove(productId);
    }
}

void BarcodePrintSelection::setCopies(const QString& productId, int copies) {
    if (!copies_.contains(productId)) return;
    // Zero or less becomes 1; lowering the copies never deselects a product.
    copies_.insert(productId, std::max(1, copies));
}

void BarcodePrintSelection::remove(const QString& productId) {
    if (copies_.remove(productId) > 0) selected_.removeOne(productId);
}

void BarcodePrintSelection::clear() {
    selected_.clear();
    copies_.clear();
}

// Trimmed and lowered once here, so matches() lowers only the fields. A query of spaces becomes
// empty and matches everything.
void BarcodePrintSelection::setQuery(const QString& text) { query_ = text.trimmed().toLower(); }

void BarcodePrintSelection::selectVisible(const QList<Product>& products) {
    for (const Product& p : products) {
        if (matches(p)) add(p.id);
    }
}

bool BarcodePrintSelection::matches(const Product& product) const {
    if (query_.isEmpty()) return true;
    for (const QString* field : {&product.nameAr, &product.nameEn, &product.barcode, &product.sku}) {
        if (field->toLower().contains(query_)) return true;
    }
    return false;
}

QList<Product> BarcodePrintSelection::visible(const QList<Product>& products) const {
    QList<Product> out;
    for (const Product& p : products) {
        if (matches(p)) out.append(p);
    }
    return out;
}

QList<BarcodePrintItem> BarcodePrintSelection::printItems(const QList<Product>& products) const {
    QList<BarcodePrintItem> items;
    if (copies_.isEmpty()) return items;
    for (const Product& p : products) {
        const auto copies = copies_.constFind(p.id);
        if (copies == copies_.cend()) continue;
        items.append({p, *copies, LabelSheetLayout::resolveBarcode(p)});
    }
    return items;
}

int BarcodePrintSelection::labelCount(const QList<BarcodePrintItem>& items) {
    int count = 0;
    // The same floor of 1 as in LabelSheetLayout::expand, so the count equals the labels built:
    // copies of 3, 0 and 2 give 6.
    for (const BarcodePrintItem& item : items) count += std::max(1, item.copies);
    return count;
}

}  // namespace dovrel
