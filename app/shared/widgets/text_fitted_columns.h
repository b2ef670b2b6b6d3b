#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class QHeaderView;
class QTableView;

namespace dovrel {

// Keeps columns of a table as wide as their heading and the widest of their texts in bold, and
// never narrower than their least width, so that dates, document numbers and figures stay whole.
// Only the rows a reset brings and the rows added since are measured, at most a page of them
// each time: a longer history costs nothing more.
class TextFittedColumns final : public QObject {
public:
    // `leastWidths` maps each fitted column to its least width.
    TextFittedColumns(QTableView* table, QMap<int, int> leastWidths);

    // The rows measured at most per reset or insertion.
    static constexpr int rowsMeasured = 200;
    // Room beside a cell's text: the theme's padding and the style's margins on both sides.
    static constexpr int textRoom = 24;

    // The width a column's texts ask for, which a table that gives way may still narrow.
    int wantedWidth(int column) const { return wanted_.value(column, leastWidths_.value(column)); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(int firstRow, int lastRow, bool fromLeast);
    // The table it fits; null once the table is being destroyed, when its children (a model it
    // owns among them) go after its own part is gone.
    QTableView* table() const;

    // A table that owns its model (QTableWidget) loses its header before the model's last reset.
    QPointer<QHeaderView> header_;
    QMap<int, int> leastWidths_;
    QMap<int, int> wanted_;
};

}  // namespace dovrel
