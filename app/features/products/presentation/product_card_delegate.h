#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace dovrel {

// The product card of the grid: picture with the price and "جديد" badges, name, category line
// with the stock badge, barcode line with "موقوف"; a checkbox at the top start corner and the
// actions menu button at the bottom end corner. A click elsewhere opens the details.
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
    QSize cell_{160, 210};
};

}  // namespace dovrel
