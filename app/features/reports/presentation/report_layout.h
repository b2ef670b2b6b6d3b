#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QAbstractItemModel;
class QWidget;

namespace dovrel {

class ReportSummaryCard;

// Pieces the report screens share.
namespace ReportLayout {

// A key figure: its title, colour and icon, and the caption of its card.
struct CardSpec {
    QString title;
    QColor colour;
    QString caption;
    QString icon;
};

// Key-figure cards 260 wide in rows that wrap.
QWidget* summaryCards(const QList<CardSpec>& specs, QList<ReportSummaryCard*>& cards,
                      QWidget* parent);
// A table that scrolls sideways, its heading row tinted with the brand orange.
QTableView* reportTable(QAbstractItemModel* model, const QString& objectName, QWidget* parent);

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
