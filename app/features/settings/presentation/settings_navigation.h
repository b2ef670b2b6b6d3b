#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QScrollArea;
class QWidget;

namespace dovrel {

// The ways to pick a settings section: the side list of wide windows and the chip row of
// narrow ones. Both show the same selection.
class SettingsNavigation final : public QObject {
    Q_OBJECT

public:
    explicit SettingsNavigation(QWidget* parent);

    QWidget* sideList() const { return sideList_; }
    QScrollArea* chipRow() const { return chipRow_; }
    QPushButton* sideEntry(int index) const { return entries_.value(index); }
    QPushButton* chip(int index) const { return chips_.value(index); }

    void setCurrent(int index);

Q_SIGNALS:
    void chosen(int index);

private:
    QWidget* sideList_;
    QScrollArea* chipRow_;
    QList<QPushButton*> entries_;
    QList<QPushButton*> chips_;
};

}  // namespace dovrel
