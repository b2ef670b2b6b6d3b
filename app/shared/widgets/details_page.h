#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace dovrel {

// The pieces every record's details screen is built from.

// Replaces the screen's content with a fresh empty one (the screen has a box layout) and
// gives its column.
QVBoxLayout* freshDetailsContent(QWidget* screen, QWidget*& content);
// The one card shown when the record is not there.
void addMissingRecordCard(QVBoxLayout* column, QWidget* content, const QString& text,
                          const QString& objectName);
// "رجوع" with a back arrow.
QPushButton* detailsBackButton(const QString& objectName, QWidget* parent);
// A fixed-width meta card (icon, label, value) named objectName, added to the row.
void addMetaCard(QBoxLayout* row, QWidget* parent, const char* icon, const QString& label,
                 const QString& value, const char* objectName);

}  // namespace dovrel
