/*
 * Measures the heading and cell texts of chosen table columns and sets each section's width from
 * the result. A model reset, a show or a font change measures anew from the first row and may
 * narrow a column; inserted top-level rows are measured alone and can only widen it. The table
 * needs its model before this object is made, since the signals are connected in the constructor.
 */
#include "shared/widgets/text_fitted_columns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace dovrel {

TextFittedColumns::TextFittedColumns(QTableView* table, QMap<int, int> leastWidths)
    : QObject(table), header_(table->horizontalHeader()),
      leastWidths_(std::move(leastWidths)) {
    QAbstractItemModel* model = table->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fit(0, -1, true); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) fit(first, last, false);
            });
    // The style sheet sets the table's font when it first shows.
    table->installEventFilter(this);
    fit(0, -1, true);
}

QTableView* TextFittedColumns::table() const {
    return qobject_cast<QTableView*>(parent());
}

bool TextFittedColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::FontChange) {
        fit(0, -1, true);
    }
    return QObject::eventFilter(watched, event);
}

void TextFittedColumns::fit(int firstRow, int lastRow, bool fromLeast) {
    const QTableView* table = this->table();
    if (!header_ || !table || !table->model()) return;
    const QAbstractItemModel* model = table->model();
    // Every row up to the measured count when no last row is given.
    if (lastRow < 0) lastRow = model->rowCount() - 1;
    QHeaderView* header = header_;
    QFont bold = table->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics cells(bold);
    // Rows 500 to 899 inserted at once give min(899, 500 + 199) = 699, so 200 are read; an empty
    // model gives -1 and only the headings count.
    const int last = std::min(lastRow, firstRow + rowsMeasured - 1);
    for (auto it = leastWidths_.cbegin(); it != leastWidths_.cend(); ++it) {
        const int column = it.key();
        int text = header->fontMetrics().horizontalAdvance(
            model->headerData(column, Qt::Horizontal).toString());
        for (int row = firstRow; row <= last; ++row) {
            text = std::max(text, cells.horizontalAdvance(model->index(row, column).data().toString()));
        }
        const int wanted = std::max(it.value(), text + textRoom);
        // A stored width of 150 stays when new rows ask for 130, but a full pass takes the 130.
        if (fromLeast || wanted > wanted_.value(column)) {
            wanted_.insert(column, wanted);
            header->resizeSection(column, wanted);
        }
    }
}

}  // namespace dovrel
