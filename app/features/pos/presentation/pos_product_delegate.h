#pragma once

#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QStyledItemDelegate>

namespace dovrel {

// One product tile of the counter grid: price, name, category line, stock and barcode chips,
// and the shortage and add buttons on the image. Tiles at rest are kept painted: the grid shows
// the same first tiles again after every scan, and shaping their Arabic text is most of a paint.
// A paint of the watched grid paints at most a few tiles it has not kept yet; the others show
// their bare card for a turn and are painted on the next turns, so a key typed or scanned costs a
// bounded paint, and a grid that a fast scanner narrows again is never painted whole in between.
class PosProductDelegate final : public QStyledItemDelegate {
public:
    explicit PosProductDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // The grid whose paints are bounded. Paints anywhere else (a picture of a tile) are whole.
    void watch(QWidget* viewport);
    // Whether some shown tiles still wait for their paint.
    bool hasWaitingTiles() const;
    // Tiles not kept yet that one paint of the grid paints.
    static constexpr int kNewTilesPerPaint = 3;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintTile(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Everything a tile shows, so that a tile is painted again when any of it changes.
    static QString tileKey(const QStyleOptionViewItem& option, const QModelIndex& index,
                           qreal pixelRatio);

    QSize tile_{150, 183};
    // Painted tiles by their key, cost in kilobytes: a few screens' worth.
    mutable QCache<QString, QPixmap> painted_{48 * 1024};
    QPointer<QWidget> viewport_;
    mutable int newInPaint_ = 0;
    mutable QRegion waiting_;
    mutable bool repaintPending_ = false;
};

}  // namespace dovrel
