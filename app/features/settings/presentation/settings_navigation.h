#pragma once

#include <QList>
#include <QObject>

class QPropertyAnimation;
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
    // The tint behind the selected side entry; it slides to a newly selected one.
    QWidget* highlight() const { return highlight_; }
    QPropertyAnimation* highlightMove() const { return move_; }

    static constexpr int kHighlightMs = 180;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void chosen(int index);

private:
    QRect entryRect(int index) const;

    QWidget* sideList_;
    QScrollArea* sideScroll_;
    QWidget* list_;
    QWidget* highlight_;
    QPropertyAnimation* move_;
    int current_ = -1;
    QScrollArea* chipRow_;
    QList<QPushButton*> entries_;
    QList<QPushButton*> chips_;
};

}  // namespace dovrel
