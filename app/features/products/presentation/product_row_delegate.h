#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace dovrel {

// One row of the products list: checkbox, picture, name with SKU, category and barcode chips,
// price, stock pill, status badge and the five action icons. A click on the checkbox toggles
// the selection, on an icon runs its action, anywhere else opens the details.
class ProductRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ProductRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    static constexpr int kHeight = 72;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the checkbox and each action icon of a row drawn in `rect` lie.
    static QRect checkboxRect(const QRect& rect, bool rtl);
    static QRect actionRect(const QRect& rect, int action, bool rtl);

Q_SIGNALS:
    void selectionToggled(int row);
    void actionTriggered(int row, int action);
    void opened(int row);
};

}  // namespace dovrel
