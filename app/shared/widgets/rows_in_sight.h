#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

namespace dovrel {

// A page that scrolls down when the window is too short for it, never sideways: the scroll area
// fills `screen`, and the page's content is laid out in the widget returned.
QWidget* scrollingPageBody(QWidget* screen, const QString& objectName);

// Keeps room in `view` for its heading and `rows` rows (and its sideways scroll bar), so that a
// short window scrolls the page around it rather than hiding its rows. Measured again when the
// view is shown, once the style sheet has set its heading and rows.
void keepRowsInSight(QAbstractItemView* view, int rows = 3);

}  // namespace dovrel
