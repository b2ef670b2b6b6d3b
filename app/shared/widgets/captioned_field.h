#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace dovrel {

class AppTextStyle;

// A plain-text label in one of the theme's text styles.
QLabel* styledLabel(const QString& text, const AppTextStyle& style, QWidget* parent);

// A form control under its caption; the control is moved into the returned box.
QWidget* captioned(const QString& caption, QWidget* control, QWidget* parent, int spacing = 6,
                   int minimumControlHeight = 40);

// A search line: a clear button and the search icon at its start.
QLineEdit* searchField(const QString& objectName, QWidget* parent = nullptr);

}  // namespace dovrel
