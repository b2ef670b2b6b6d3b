#pragma once

#include "shared/models/product.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace dovrel {

// A product list with what look-ups need: the first product of each id and of each barcode,
// and each product's names and SKU lower-cased for the search. Either it owns its list, or it
// follows its owner's list, which the owner changes in place one product at a time (an edit
// must not copy a catalog of 100,000 products) and reports with replaced(). Readers then see
// the change; the version tells them it happened. Held through shared pointers: never copied.
// An index that follows its owner's list starts empty and is built a slice at a time
// (buildSome), so that a big catalog is usable at once: until it is whole, what is not built
// yet is looked at product by product, with the same results.
class CatalogIndex {
public:
    CatalogIndex() = default;
    // Built whole.
    explicit CatalogIndex(QList<Product> products);
    // Over the owner's list, which must outlive the index unless keepOwnCopy() is called first.
    // Nothing is built yet.
    static std::shared_ptr<CatalogIndex> following(const QList<Product>& ownerList);
    CatalogIndex(const CatalogIndex&) = delete;
    CatalogIndex& operator=(const CatalogIndex&) = delete;

    const QList<Product>& products() const { return *list_; }
    qsizetype size() const { return list_->size(); }
    // Raised by every replaced().
    quint64 version() const { return version_; }

    // The position of the first product whose barcode equals the code exactly, or -1.
    qsizetype indexOfBarcode(const QString& code) const;
    // The position of the first product with the id, or -1.
    qsizetype indexOfId(const QString& id) const;
    // Whether some id is carried by two products; only known once the index is whole.
    bool hasDuplicateIds() const { return duplicateIds_; }

    // Builds on for about the given time (at least a few products); true once the index is
    // whole.
    bool buildSome(qint64 nanoseconds);
    void complete();
    bool isComplete() const { return built_ == list_->size(); }

    // Whether the query (trimmed and lower-cased by the caller) is in the product's lower-cased
    // Arabic name, English name or SKU, or in its barcode as stored.
    bool matches(qsizetype i, const QString& loweredQuery) const;
    // The same without the SKU: the counter's grid does not search it.
    bool matchesNameOrBarcode(qsizetype i, const QString& loweredQuery) const;

    // The owner changed the product at i in place (its id kept); `before` is what it was. The
    // index is made whole first.
    void replaced(qsizetype i, const Product& before);
    // From now on the index reads its own share of the list as it is, so that the owner may
    // replace, change or drop its own (a shared copy: nothing is copied yet).
    void keepOwnCopy();
    // The reverse, for an index built elsewhere over a list that the owner now holds a copy of
    // (the same products): from now on it follows the owner's list, which must outlive it, and
    // lets go of its own so that an edit of the owner's does not copy the list.
    void follow(const QList<Product>& ownerList);

private:
    struct SearchKeys {
        QString nameAr;
        QString nameEn;
        QString sku;
    };
    static SearchKeys keysOf(const Product& p);
    void add(qsizetype i);
    // The first position from the first not built on whose field equals the value, or -1.
    qsizetype unbuiltIndexOf(QString Product::*field, const QString& value) const;

    QList<Product> own_;
    const QList<Product>* list_ = &own_;
    QHash<QString, qsizetype> firstById_;
    QHash<QString, qsizetype> firstByBarcode_;
    std::vector<SearchKeys> keys_;
    // The products before this one are in the hashes and have their keys.
    qsizetype built_ = 0;
    quint64 version_ = 0;
    bool duplicateIds_ = false;
};

}  // namespace dovrel
