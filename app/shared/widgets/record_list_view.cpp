/*
 * Builds the list view for record rows and hands it the delegate that draws them.
 */
#include "shared/widgets/record_list_view.h"

#include "shared/widgets/record_row_delegate.h"

#include <QListView>

namespace dovrel {

QListView* recordListView(const QString& objectName, QAbstractItemModel* model,
                          RecordRowDelegate* delegate, int spacing, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    list->setModel(model);
    // setItemDelegate takes no ownership, so parenting makes the view delete the delegate; give
    // each list its own.
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setFrameShape(QFrame::NoFrame);
    list->setSpacing(spacing);
    // Holds because RecordRowDelegate::sizeHint ignores the index; a height that varied by row
    // would break the layout.
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets the hover border follow the mouse with no button pressed.
    list->setMouseTracking(true);
    list->viewport()->setAutoFillBackground(false);
    return list;
}

}  // namespace dovrel
