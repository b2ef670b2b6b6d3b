#pragma once

#include "features/barcode_printing/domain/barcode_print_item.h"
#include "shared/models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace dovrel {

// The products chosen for printing and their numbers of labels, while the print screen is
// open. A selected id always has copies of 1 or more; ids without a product stay selected and
// give no label.
class BarcodePrintSelection {
public:
    explicit BarcodePrintSelection(const QStringList& initialIds = {});

    void toggle(const QString& productId, bool on);
    void setCopies(const QString& productId, int copies);
    void remove(const QString& productId);
    void clear();
    void setQuery(const QString& text);
    // Every visible product joins, keeping copies already set.
    void selectVisible(const QList<Product>& products);

    const QStringList& selectedIds() const { return selected_; }
    bool isSelected(const QString& productId) const { return copies_.contains(productId); }
    int copiesOf(const QString& productId) const { return copies_.value(productId, 1); }
    const QString& query() const { return query_; }

    // Names (Arabic and English), stored barcode or SKU containing the query.
    bool matches(const Product& product) const;
    QList<Product> visible(const QList<Product>& products) const;
    // In catalog order, not in the order of choosing.
    QList<BarcodePrintItem> printItems(const QList<Product>& products) const;
    static int labelCount(const QList<BarcodePrintItem>& items);

private:
    void add(const QString& productId);

    QStringList selected_;
    QHash<QString, int> copies_;
    QString query_;
};

}  // namespace dovrel
