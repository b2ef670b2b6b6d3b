#pragma once

#include "features/excel_import/domain/import_preview_row.h"

#include <QAbstractTableModel>
#include <QList>

namespace dovrel {

// Every previewed row: its number, values, whether it is active, and its errors or "جاهز".
class ImportPreviewModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<ImportPreviewRow>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString statusText(const ImportPreviewRow& row);

private:
    QList<ImportPreviewRow> rows_;
};

}  // namespace dovrel
