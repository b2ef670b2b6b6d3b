#pragma once

#include "features/printing/domain/info_line.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// What a receipt or kitchen ticket shows, top to bottom, before it is laid out on the roll.
struct ThermalContent {
    // One box per sale line.
    struct Item {
        QString name;
        QString quantityText;  // "الكمية: 3 حبة"
        QString priceText;     // receipt only; empty on the ticket

        friend bool operator==(const Item&, const Item&) = default;
    };

    std::optional<QByteArray> logo;  // encoded image bytes
    QString title;
    QString storeName;  // empty: not printed
    QString documentTitle;
    QList<InfoLine> infoLines;
    QList<Item> items;
    QList<InfoLine> totals;
    QString closingLine;  // the bold last line of the body
    QString footer;       // empty: no footer block

    friend bool operator==(const ThermalContent&, const ThermalContent&) = default;
};

}  // namespace dovrel
