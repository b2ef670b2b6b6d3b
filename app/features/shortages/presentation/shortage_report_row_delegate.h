#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

class ShortageListModel;

// One row of the report: item name over entry number, quantity, status, supplier and date.
class ShortageReportRowDelegate final : public QStyledItemDelegate {
public:
    ShortageReportRowDelegate(const ShortageListModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ShortageListModel* model_;
};

}  // namespace dovrel
