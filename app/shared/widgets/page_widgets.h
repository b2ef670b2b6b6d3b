#pragma once

#include "core/theme/button_variant.h"

#include "core/utils/date_time.h"

#include <QString>

class QLabel;
class QListView;
class QPushButton;
class QWidget;

namespace dovrel {

// A page button with a Material icon tinted for its variant.
QPushButton* iconButton(const QString& text, const QString& icon, ButtonVariant variant,
                        QWidget* parent);

// The centred muted text a panel shows when it has nothing to list.
QLabel* emptyStateLabel(const QString& text, const QString& objectName, QWidget* parent);

// A frameless vertical list of painted cards: no selection, scrolled by pixel, hover tracked.
QListView* cardListView(const QString& objectName, QWidget* parent);

// "yyyy/MM/dd hh:mm" and "ص" or "م", read right to left as one piece inside any line.
QString dateTimeText(TimePoint time);

}  // namespace dovrel
