#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// One product tile of the counter grid: price, name, category line, stock and barcode chips,
// and the shortage and add buttons on the image.
class PosProductDelegate final : public QStyledItemDelegate {
public:
    explicit PosProductDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setTileSize(QSize size) { tile_ = size; }
    // Where the tile drawn in option.rect shows its shortage button.
    QRectF shortageButtonRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    static constexpr int kSpacing = 10;
    static constexpr double kAspect = 0.82;  // width to height
    // Room for the image, two lines of name, the meta line and the chips.
    static constexpr int kMinimumHeight = 232;

private:
    QSize tile_{150, 183};
};

}  // namespace dovrel
