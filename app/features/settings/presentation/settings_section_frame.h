#pragma once

#include <QScrollArea>

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace dovrel {

class ToggleSwitch;

// A settings section: a scrolling card that opens with the section's title and description.
// Sections tell the screen what to say through notice().
class SettingsSectionFrame : public QScrollArea {
    Q_OBJECT

public:
    SettingsSectionFrame(const QString& title, const QString& description, QWidget* parent);

Q_SIGNALS:
    void notice(const QString& text);

protected:
    QVBoxLayout* body() const { return body_; }
    QWidget* card() const { return card_; }

    // A chip that is marked while its switch is on.
    QPushButton* switchChip(const QString& label, const QString& objectName);
    // A switch row: the title, under it the subtitle when there is one, and the switch, which
    // takes the object name.
    ToggleSwitch* switchRow(const QString& title, const QString& objectName,
                            const QString& subtitle = QString());
    // At the left end of the card, or at its start.
    QPushButton* saveButton(const QString& text, const QString& objectName, bool atLeft = true);
    // Two controls side by side, equal widths.
    void addPair(QWidget* first, QWidget* second);
    // Chips in rows of `perRow`.
    void addChips(const QList<QPushButton*>& chips, int perRow);

private:
    QWidget* card_;
    QVBoxLayout* body_;
};

}  // namespace dovrel
