#pragma once

#include "shared/widgets/row_actions_delegate.h"
#include "shared/widgets/table_cell_painter.h"

namespace dovrel {

// A row of a list table (branches, customers): a faint rule under it, the icon buttons in the
// actions column and a line of text in any cell its table does not paint itself. Rows are as
// high as a name over its note.
class ListTableDelegate : public RowActionsDelegate {
public:
    ListTableDelegate(int actionsColumn, int actionCount, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Paints the cell's content inside `inner` (the cell less its padding); false leaves it to
    // the line of its text.
    virtual bool paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index, const QRect& inner) const = 0;
    // The icon and tone of a row's icon button; whether it is enabled is actionEnabled's.
    virtual TableCellPainter::Action actionOf(const QModelIndex& index, int action) const = 0;

    static QFont nameFont();
    // The name over its note, in the middle of `inner`.
    static void paintNameOverNote(QPainter& painter, const QRect& inner, const QString& name,
                                  const QString& note, const QColor& noteColor);
};

}  // namespace dovrel
