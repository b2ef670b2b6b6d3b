#pragma once

#include <QAbstractItemView>
#include <QSize>

#include <utility>

namespace dovrel {

// The products grid: cards of one size in lines that fill the width, from the start edge. Where
// a card lies is worked out from its row, so rows added at the end (a page fetched, a search
// going on) never lay out the rows already shown.
class ProductGridView final : public QAbstractItemView {
    Q_OBJECT

public:
    explicit ProductGridView(QWidget* parent);

    void setGridSize(QSize size);
    QSize gridSize() const { return cell_; }
    // Cards in a line at the viewport's width.
    int columns() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    int rowCount() const;
    // The card of a row in the viewport.
    QRect cellOf(int row) const;
    // The rows whose cards meet the rectangle of the viewport, first and one past the last.
    std::pair<int, int> rowsIn(const QRect& rect) const;

    QSize cell_{160, 210};
    QMetaObject::Connection removed_;
};

}  // namespace dovrel
