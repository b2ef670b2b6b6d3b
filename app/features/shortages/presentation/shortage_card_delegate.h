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

    // The height with one line of pills; each further line adds kPillLine.
    static constexpr int kHeight = 96;
    static constexpr int kPillLine = 30;

    // A pill's place on the card: `line` counts from 0, `x` from the start of the pill column.
    struct PillSpot {
        int line = 0;
        int x = 0;
        int width = 0;
        friend bool operator==(const PillSpot&, const PillSpot&) = default;
    };
    // A pill as the card shows it: its text and where it is drawn.
    struct Pill {
        QString text;
        QRect rect;
    };

    static QRect partRect(const QRect& card, Qt::LayoutDirection direction, Part part);
    static Part partAt(const QRect& card, Qt::LayoutDirection direction, const QPoint& point);
    // The widths of pills that share `room` with `gap` between them: their own widths when they
    // fit, else the widest ones narrowed to one common width (never under `minimum`), so that
    // no pill is left out.
    static QList<int> fitPillWidths(const QList<int>& natural, int room, int gap, int minimum);
    // Pills in order on lines `room` wide: one that does not fit after those before it starts
    // a new line, and only one wider than a whole line is narrowed.
    static QList<PillSpot> flowPills(const QList<int>& natural, int room, int gap);

    QList<Pill> pills(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ShortageListModel* model_;
};

}  // namespace dovrel
