#pragma once

#include "core/state/provider_watch.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/catalog_base_products_controller.h"
#include "features/products/application/catalog_categories_controller.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dovrel {

class FigurePill;
class SnackBar;

// The product categories with their product counts: search, add, rename, delete (the products
// move to "all") and open the products screen on one category. "all" is never listed.
class ProductCategoriesScreen final : public QWidget {
public:
    ProductCategoriesScreen(ProviderContainer& container, DeleteRight canDelete,
                            QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return search_; }
    SnackBar* snackBar() const { return snackBar_; }
    FigurePill* metric(const char* name) const;
    // The listed categories' ids in order, and each one's tile.
    QStringList listedIds() const;
    QWidget* tile(const QString& id) const;
    QLabel* emptyState() const { return empty_; }

    int countFor(const QString& categoryId) const;
    void openCategoryDialog(const std::optional<ProductCategory>& category);
    void confirmDeleteCategory(const ProductCategory& category);
    void showProducts(const QString& categoryId);

private:
    void refresh();
    QWidget* buildTile(const ProductCategory& category, int position);
    void report(const QString& message);

    ProviderContainer& container_;
    DeleteRight canDelete_;
    SnackBar* snackBar_;
    QLineEdit* search_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QHash<QString, int> counts_;
    ProviderWatch<CatalogCategoriesController> categories_;
    ProviderWatch<CatalogBaseProductsController> products_;
};

}  // namespace dovrel
