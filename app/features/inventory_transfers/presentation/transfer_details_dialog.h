#pragma once

#include "features/inventory_transfers/domain/inventory_transfer.h"

#include <QDialog>
#include <QHash>

class QTableWidget;

namespace dovrel {

// The branches, date, notes and items of one saved transfer.
class TransferDetailsDialog final : public QDialog {
public:
    TransferDetailsDialog(const InventoryTransfer& transfer,
                          const QHash<QString, QString>& branchNames, QWidget* parent = nullptr);

    QTableWidget* itemsTable() const { return items_; }
    // The lines above the table, in order.
    QStringList infoLines() const { return lines_; }

private:
    QTableWidget* items_;
    QStringList lines_;
};

}  // namespace dovrel
