#pragma once

#include "shared/models/product_category.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

struct Product {
    struct Changes {
        std::optional<QString> id, sku, barcode, nameAr, nameEn, categoryId, unitNameAr, unitNameEn;
        std::optional<double> price, cost;
        std::optional<qint64> stock;
        std::optional<bool> isActive, isNew;
    };

    QString id;
    QString sku;
    QString barcode;
    QString nameAr;
    QString nameEn;
    QString categoryId;
    QString unitNameAr;
    QString unitNameEn;
    double price = 0;
    double cost = 0;
    // Whole numbers of 64 bits, as the store's INTEGER columns keep them.
    qint64 stock = 0;
    qint64 minStock = 5;
    std::optional<QString> imagePath;
    std::optional<QString> notes;
    bool isActive = true;
    bool isNew = false;

    // minStock, imagePath and notes are always kept.
    Product copyWith(const Changes& c) const;

    QString displayName(const QString& languageCode) const {
        return languageCode == QLatin1String("en") ? nameEn : nameAr;
    }

    // The label of the first category with this product's category id, or "".
    QString categoryLabel(const QString& languageCode,
                          const QList<ProductCategory>& categories) const;

    friend bool operator==(const Product&, const Product&) = default;
};

}  // namespace dovrel
