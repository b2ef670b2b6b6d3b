#pragma once

#include <QObject>

class QTableView;

namespace dovrel {

// Keeps a table's last columns in sight while the ones before them scroll sideways: a second
// view of the same rows, sharing the table's model and delegate, stands beside the table's
// scrolling part at its trailing edge whenever the table is narrower than its columns. The
// scrolling part gives up that room, so the pinned columns never lie over another column's cells,
// and scrolled to its end it shows the last of the other columns up to them; the table's own
// copies of the pinned columns are never scrolled into sight, so no column is drawn twice. A
// scrolling column that reaches past the pinned ones is left out until it stands whole, its room
// kept empty, so none shows cut in two at that edge.
class PinnedEndColumns final : public QObject {
public:
    // Pins the columns from `firstPinned` on; the table owns the result. The table scrolls
    // sideways by the pixel.
    PinnedEndColumns(QTableView* table, int firstPinned);

    QTableView* view() const { return pinned_; }
    int firstPinned() const { return firstPinned_; }
    // The pinned view of `table`, when it has one.
    static PinnedEndColumns* of(const QTableView* table);
    // The width `table` shows its columns in: its scrolling part and the pinned columns beside it.
    static int wholeWidth(const QTableView* table);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyColumns();
    void place();
    int pinnedWidth() const;
    // The room kept beside the scrolling part for the pinned view.
    int keptRoom() const;
    void keepRoom(int width);
    void holdScrollEnd();
    void coverCutColumn();

    QTableView* table_;
    QTableView* pinned_;
    int firstPinned_;
    QWidget* cover_;
};

}  // namespace dovrel
