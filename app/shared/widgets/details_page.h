#pragma once

#include <QString>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace dovrel {

class FlowLayout;

// The pieces every record's details screen is built from.

// Replaces the screen's content with a fresh empty one (the screen has a box layout) and
// gives its column.
QVBoxLayout* freshDetailsContent(QWidget* screen, QWidget*& content);
// The one card shown when the record is not there.
void addMissingRecordCard(QVBoxLayout* column, QWidget* content, const QString& text,
                          const QString& objectName);
// "رجوع" with a back arrow.
QPushButton* detailsBackButton(const QString& objectName, QWidget* parent);

// The head card's insides: a top row that starts with "رجوع" and the meta cards, which wrap
// onto another line when the width runs out, in a column the screen goes on filling.
struct DetailsHead {
    QWidget* widget = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* top = nullptr;
    FlowLayout* cards = nullptr;
    QPushButton* back = nullptr;
};
DetailsHead makeDetailsHead(const QString& backObjectName);
// A fixed-width meta card (icon, label, value) named objectName, added to the cards.
void addMetaCard(QLayout* cards, QWidget* parent, const char* icon, const QString& label,
                 const QString& value, const char* objectName);

}  // namespace dovrel
