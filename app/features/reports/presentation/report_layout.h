#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QAbstractItemModel;
class QWidget;

namespace dovrel {

class MiniSummaryCard;

// Pieces the report screens share.
namespace ReportLayout {

struct CardSpec {
    QString title;
    QColor colour;
    QString caption;
};

// Key-figure cards 260 wide in rows that wrap.
QWidget* summaryCards(const QList<CardSpec>& specs, QList<MiniSummaryCard*>& cards,
                      QWidget* parent);
// A small tinted pill of a label and its value; the value label is returned.
QLabel* heroBadge(const QString& label, QBoxLayout* row, QWidget* parent);
// A table that scrolls sideways and is at least `minimumWidth` wide.
QTableView* reportTable(QAbstractItemModel* model, int minimumWidth, const QString& objectName,
                        QWidget* parent);

// A checkable filter chip as wide as its text when checked (bolder than unchecked), so turning
// it on never cuts the text.
QPushButton* filterChip(const QString& text, const QString& objectName);

// The id an entry of a filter list carries; none for its "all" entry.
std::optional<QString> chosenId(const QComboBox* box, int index);

// Hands the field's text on once typing has paused for `delayMs`, so a burst of keystrokes reads
// the store once.
void onSearchPause(QLineEdit* field, int delayMs, const std::function<void(const QString&)>& apply);

}  // namespace ReportLayout

}  // namespace dovrel
