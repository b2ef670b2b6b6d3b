#pragma once

#include <QString>

namespace dovrel {

struct ProductCategory {
    QString id;
    QString nameAr;
    QString nameEn;

    // The English name only for exactly "en".
    QString label(const QString& languageCode) const {
        return languageCode == QLatin1String("en") ? nameEn : nameAr;
    }

    friend bool operator==(const ProductCategory&, const ProductCategory&) = default;
};

}  // namespace dovrel
