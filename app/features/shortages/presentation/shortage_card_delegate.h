#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

class ShortageListModel;

// One work card of the shortages list: status tile, item name and status, pills, quantity,
// time, and the buttons "تم", "تجهيز" and the actions menu, drawn disabled where the status
// makes them pointless. The screen tells which part a click hit.
class ShortageCardDelegate final : public QStyledItemDelegate {
public:
    enum class Part { card, done, prepare, menu };

    ShortageCardDelegate(const ShortageListModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    static constexpr int kHeight = 96;

    static QRect partRect(const QRect& card, Qt::LayoutDirection direction, Part part);
    static Part partAt(const QRect& card, Qt::LayoutDirection direction, const QPoint& point);
    // The widths of pills that share `room` with `gap` between them: their own widths when they
    // fit, else the widest ones narrowed to one common width (never under `minimum`), so that
    // no pill is left out.
    static QList<int> fitPillWidths(const QList<int>& natural, int room, int gap, int minimum);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ShortageListModel* model_;
};

}  // namespace dovrel
