#pragma once

#include <QObject>

class QTableView;

namespace dovrel {

// Keeps a table's last columns in sight while the ones before them scroll sideways: a second
// view of the same rows, sharing the table's model and delegate, stands over the table's
// trailing edge whenever the table is wider than its view. Scrolled to its end the table shows
// the same columns under it, so no column is ever drawn twice.
class PinnedEndColumns final : public QObject {
public:
    // Pins the columns from `firstPinned` on; the table owns the result.
    PinnedEndColumns(QTableView* table, int firstPinned);

    QTableView* view() const { return pinned_; }
    int firstPinned() const { return firstPinned_; }
    // The pinned view of `table`, when it has one.
    static PinnedEndColumns* of(const QTableView* table);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyColumns();
    void place();

    QTableView* table_;
    QTableView* pinned_;
    int firstPinned_;
};

}  // namespace dovrel
