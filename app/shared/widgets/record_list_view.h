#pragma once

#include <QString>

class QAbstractItemModel;
class QListView;
class QWidget;

namespace dovrel {

class RecordRowDelegate;

// A list of record rows: one card per row, all its width, spaced `spacing` apart on each side,
// scrolled by pixel, nothing selected; the delegate becomes the view's.
QListView* recordListView(const QString& objectName, QAbstractItemModel* model,
                          RecordRowDelegate* delegate, int spacing, QWidget* parent);

}  // namespace dovrel
