#pragma once

#include "shared/widgets/kept_picture.h"

#include <QCache>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

namespace dovrel {

class PaintBudget;

// The product card of the grid: picture with the price and "جديد" badges, name, category line
// with the stock badge, barcode line with "موقوف"; a checkbox at the top start corner and the
// actions menu button at the bottom end corner. A click elsewhere opens the details. Each
// product's card is kept painted with what it shows: the grid paints the same first cards again
// after every search, and shaping their Arabic text is most of a paint. A paint of the watched
// grid paints at most a few cards it has not kept; the others show their bare card for a turn and
// are painted on the next turns (PaintBudget).
class ProductCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ProductCardDelegate(QObject* parent);

    // The grid whose paints are bounded. Paints anywhere else (a grab, a picture of a card) are
    // whole.
    void watch(QWidget* viewport);
    // Whether some shown cards still wait for their paint.
    bool hasWaitingCards() const;
    // Cards not kept yet that one paint of the grid paints.
    static constexpr int kNewCardsPerPaint = 3;

    static constexpr int kSpacing = 8;
    static constexpr double kAspect = 0.76;  // width to height

    void setCellSize(QSize size) { cell_ = size; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QRect checkboxRect(const QRect& cell, bool rtl);
    static QRect menuRect(const QRect& cell, bool rtl);

Q_SIGNALS:
    void selectionToggled(int row);
    // The menu button, with where to open the menu in the view's viewport.
    void menuRequested(int row, QPoint at);
    void opened(int row);

private:
    struct Painted {
        QString shows;  // the card's look: a product that changed is painted anew
        QPixmap card;
    };

    // What the card shows on its frame.
    void paintCard(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The card's ground, shadow and border, painted once per size: every card is painted on it
    // and a card waiting for its paint shows it bare.
    const QPixmap& frameOf(QSize cell, qreal pixelRatio, bool selected) const;
    // Everything a card shows, so that a card is painted again when any of it changes.
    static QString lookOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                          qreal pixelRatio);

    // Grows the kept cards to hold at least two of the watched grid's screens: cards that push
    // each other out within one screen would wait for a paint that never keeps them.
    void holdTwoScreens(qreal pixelRatio) const;

    QSize cell_{160, 210};
    // One painted card per product, cost in kilobytes: a few screens' worth.
    mutable QCache<QString, Painted> painted_{32 * 1024};
    mutable QPixmap frames_[2];  // unselected, selected
    // The picture box of a card without a picture of its own: in many shops most cards show the
    // store's logo.
    mutable KeptPicture logoBox_;
    PaintBudget* budget_;
};

}  // namespace dovrel
