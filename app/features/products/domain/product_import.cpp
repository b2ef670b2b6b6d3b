/*
 * Plans an import and stores nothing itself: it applies the rows in order to a copy of the catalog
 * and returns that copy with the lists of what was added or changed. A row finds its category by
 * slug and its product by barcode, through hashes that grow with the plan, so a later row sees
 * what an earlier one made. The positions in these hashes stay valid because the plan's lists are
 * only appended to or changed in place.
 */
#include "features/products/domain/product_import.h"

#include "features/branches/domain/branch.h"
#include "features/products/domain/category_slug.h"
#include "features/products/domain/next_free_number.h"

#include <QHash>
#include <QSet>

namespace dovrel {

ProductImportPlan planProductImport(const QList<ProductCategory>& categories,
                                    const QList<Product>& products,
                                    const QList<ProductImportRow>& rows, const QString& branchId,
                                    const std::function<bool(const QString&)>& isTaken) {
    ProductImportPlan plan;
    plan.categories = categories;
    plan.products = products;
    const bool mainBranch = branchId == Branch::mainBranchId;

    QHash<QString, qsizetype> categoryAt;
    // Going backwards lets a later insert overwrite an earlier one, so the first category of an id
    // wins; the products below are indexed the same way.
    for (qsizetype i = plan.categories.size() - 1; i >= 0; --i) {
        categoryAt.insert(plan.categories[i].id, i);
    }
    QHash<QString, qsizetype> byBarcode;  // the first product of each barcode
    QSet<QString> ids;
    for (qsizetype i = plan.products.size() - 1; i >= 0; --i) {
        byBarcode.insert(plan.products[i].barcode, i);
    }
    for (const Product& p : plan.products) ids.insert(p.id);

    QHash<QString, qsizetype> writtenAt;  // product id -> index in writtenProducts
    QHash<QString, qsizetype> quantityAt;
    const QString prefix = QStringLiteral("imported-prod-");
    // Covers the ids already in the plan, including those made by earlier rows, and then asks the
    // caller's check if one was given.
    const auto taken = [&](const QString& id) { return ids.contains(id) || (isTaken && isTaken(id)); };

    for (const ProductImportRow& row : rows) {
        const QString slug = slugify(row.category);
        // Names that give the same slug share one category, which keeps the spelling of the row
        // that created it.
        if (!categoryAt.contains(slug)) {
            ProductCategory category;
            category.id = slug;
            category.nameAr = row.category;
            category.nameEn = row.category;
            // The size before the append is the position the new category is about to take.
            categoryAt.insert(slug, plan.categories.size());
            plan.categories.append(category);
            plan.newCategories.append(category);
        }

        qsizetype at = byBarcode.value(row.barcode, -1);
        // A purchase price of 0 counts as not given and the cost becomes 75% of the sale price: a
        // sale price of 20 gives a cost of 15.
        const double cost = row.purchasePrice == 0 ? row.salePrice * 0.75 : row.purchasePrice;
        if (at < 0) {
            // The search starts just past the product count: with 12 products it tries 13 first,
            // and if that is free the SKU is "IMP-0013".
            const int n = nextFreeNumber(prefix, static_cast<int>(plan.products.size()) + 1, taken);
            Product p;
            p.id = prefix + QString::number(n);
            p.sku = QStringLiteral("IMP-%1").arg(n, 4, 10, QLatin1Char('0'));
            p.barcode = row.barcode;
            p.nameAr = row.name;
            p.nameEn = row.name;
            p.categoryId = slug;
            p.unitNameAr = row.unit.isEmpty() ? QStringLiteral("حبة") : row.unit;
            p.unitNameEn = row.unit.isEmpty() ? QStringLiteral("Piece") : row.unit;
            p.price = row.salePrice;
            p.cost = cost;
            // The product's own stock takes the row's quantity only for the main branch. For
            // another branch a new product starts at 0 and an existing one keeps its stock;
            // branchQuantities receives the quantity either way.
            p.stock = mainBranch ? row.quantity : 0;
            p.minStock = 5;
            p.isActive = true;
            p.isNew = false;
            at = plan.products.size();
            plan.products.append(p);
            ids.insert(p.id);
            byBarcode.insert(p.barcode, at);
            plan.createdIds << p.id;
            ++plan.created;
        } else {
            // Fields the row does not carry, such as the id, SKU, minimum stock and active mark,
            // stay as they were, and a blank unit keeps the current one.
            Product& p = plan.products[at];
            p.barcode = row.barcode;
            p.nameAr = row.name;
            p.nameEn = row.name;
            p.categoryId = slug;
            if (!row.unit.isEmpty()) {
                p.unitNameAr = row.unit;
                p.unitNameEn = row.unit;
            }
            p.price = row.salePrice;
            p.cost = cost;
            if (mainBranch) p.stock = row.quantity;
            ++plan.updated;
        }
        // Looked up again by position, after the append that may have moved the products in
        // memory.
        const Product& written = plan.products[at];
        // A product written twice keeps one entry with its last state. If two rows share a new
        // barcode with quantities 3 and 8, created and updated are both 1, and there is one
        // written product and one quantity, 8.
        if (const auto w = writtenAt.constFind(written.id); w != writtenAt.cend()) {
            plan.writtenProducts[*w] = written;
        } else {
            writtenAt.insert(written.id, plan.writtenProducts.size());
            plan.writtenProducts.append(written);
        }
        if (const auto q = quantityAt.constFind(written.id); q != quantityAt.cend()) {
            plan.branchQuantities[*q].second = row.quantity;
        } else {
            quantityAt.insert(written.id, plan.branchQuantities.size());
            plan.branchQuantities.append({written.id, row.quantity});
        }
    }
    return plan;
}

}  // namespace dovrel
