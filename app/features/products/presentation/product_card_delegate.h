#pragma once

#include <QCache>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

namespace dovrel {

// The product card of the grid: picture with the price and "جديد" badges, name, category line
// with the stock badge, barcode line with "موقوف"; a checkbox at the top start corner and the
// actions menu button at the bottom end corner. A click elsewhere opens the details. Each
// product's card is kept painted with what it shows: the grid paints the same first cards again
// after every search, and shaping their Arabic text is most of a paint.
class ProductCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ProductCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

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

    void paintCard(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Everything a card shows, so that a card is painted again when any of it changes.
    static QString lookOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                          qreal pixelRatio);

    QSize cell_{160, 210};
    // One painted card per product, cost in kilobytes: a few screens' worth.
    mutable QCache<QString, Painted> painted_{32 * 1024};
};

}  // namespace dovrel
