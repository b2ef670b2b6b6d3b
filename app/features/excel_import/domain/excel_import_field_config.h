#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dovrel {

// One of the eight product fields an import can fill: the header texts it recognises and the
// column it falls back to when none matches.
struct ExcelImportFieldConfig {
    QString key;
    QString label;
    QStringList aliases;
    int fallbackColumn = 0;
    bool required = false;

    static const QList<ExcelImportFieldConfig>& all();
};

namespace ImportFieldKeys {
inline const QString name = QStringLiteral("name");
inline const QString category = QStringLiteral("category");
inline const QString purchasePrice = QStringLiteral("purchase_price");
inline const QString salePrice = QStringLiteral("sale_price");
inline const QString barcode = QStringLiteral("barcode");
inline const QString unit = QStringLiteral("unit");
inline const QString quantity = QStringLiteral("quantity");
inline const QString active = QStringLiteral("active");
}  // namespace ImportFieldKeys

}  // namespace dovrel
