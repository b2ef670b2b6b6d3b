#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// A table delegate that paints the cells of one column as AppBadge pills (the cell's text in
// the AppBadgeTone the model gives under ToneRole) and every other cell as a plain item.
class BadgeColumnDelegate final : public QStyledItemDelegate {
public:
    static constexpr int ToneRole = Qt::UserRole + 60;

    explicit BadgeColumnDelegate(int column, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int column_;
};

}  // namespace dovrel
