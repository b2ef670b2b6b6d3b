#pragma once

#include "shared/widgets/kept_picture.h"

#include <QAbstractItemView>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

#include <list>

namespace dovrel {

class PaintBudget;

// One product tile of the counter grid: price, name, category line, stock and barcode chips,
// and the shortage and add buttons on the image. Tiles at rest are kept painted: the grid shows
// the same first tiles again after every scan, and shaping their Arabic text is most of a paint.
// A paint of the watched grid paints at most a few tiles it has not kept yet; the others show
// their bare card for a turn and are painted on the next turns, so a key typed or scanned costs a
// bounded paint, and a grid that a fast scanner narrows again is never painted whole in between.
class PosProductDelegate final : public QStyledItemDelegate {
public:
    explicit PosProductDelegate(QObject* parent);

    // The grid whose paints are bounded. Paints anywhere else (a picture of a tile) are whole.
    void watch(QAbstractItemView* view);
    // Whether some shown tiles still wait for their paint.
    bool hasWaitingTiles() const;
    // Tiles not kept yet that one paint of the grid paints.
    static constexpr int kNewTilesPerPaint = 1;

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
    // The height of a tile without its picture and category line, in the grid's font: a short
    // grid's tiles shrink to it rather than show fewer rows.
    static int leastHeight(const QFont& font);
    // Whether a tile of this size shows no picture.
    static bool withoutPicture(QSize tile, const QFont& font);

private:
    // Everything a tile shows, so that a tile is painted again when any of it changes.
    struct TileKey {
        QSize size;
        qreal pixelRatio = 1;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRgb ground = 0;  // the grid's colour under the tile; 0 for a transparent tile
        QString font;
        QString name;
        QString price;
        qint64 stock = 0;
        bool lowStock = false;
        QString barcode;
        QString meta;
        QString badge;
        qint64 picture = 0;
        bool logo = false;
        friend bool operator==(const TileKey&, const TileKey&) = default;
        friend size_t qHash(const TileKey& key, size_t seed) {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.name, key.price,
                              key.stock, key.barcode, key.picture, key.ground);
        }
    };
    TileKey tileKey(const QStyleOptionViewItem& option, const QModelIndex& index, qreal pixelRatio,
                    QRgb ground) const;
    void paintTile(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The grid's plain colour, which kept tiles are laid on so that showing one is a copy, not a
    // blend; 0 when the grid is not painted in one colour.
    QRgb groundOf(const QPaintDevice* device) const;

    QSize tile_{150, 183};
    // Painted tiles by their key, the one shown last first, within a few screens' worth. The
    // picture of the tile shown longest ago is painted over for the next new tile: a new tile
    // takes no fresh memory, which costs more than painting it.
    struct Kept {
        QPixmap picture;
        std::list<TileKey>::iterator age;
    };
    static constexpr qint64 kKeptBytes = 48LL * 1024 * 1024;
    const QPixmap* keptTile(const TileKey& key) const;
    // Drops the tiles shown longest ago until `bytes` more fit; returns the picture of one of
    // them that has the `reusable` size, if any.
    QPixmap makeRoom(qint64 bytes, QSize reusable) const;
    // A picture of `pixels` for a new tile; tiles shown longest ago make room for it.
    QPixmap freeTile(QSize pixels) const;
    void keep(const TileKey& key, QPixmap picture) const;
    mutable QHash<TileKey, Kept> kept_;
    mutable std::list<TileKey> ages_;
    mutable qint64 keptBytes_ = 0;
    // QFont::key() is costly and the grid's font rarely changes.
    mutable QFont keyFont_;
    mutable QString keyFontText_;
    // A new tile's clear picture before it is laid on the grid's colour.
    mutable QPixmap scratch_;
    // What a waiting tile shows on the grid's colour.
    mutable QPixmap bareCard_;
    mutable QRgb bareCardGround_ = 0;
    // The image box of a tile showing the store's logo, the same on every such tile.
    mutable KeptPicture logoBox_;
    PaintBudget* budget_;
};

}  // namespace dovrel
