#pragma once

#include <QWidget>

class QLabel;

namespace dovrel {

class ToggleSwitch;

// A framed row of settings: its title, the subtitle under it when there is one, and the switch
// at the end. A click anywhere on the row turns the switch, as a click on the switch does.
class SwitchRow final : public QWidget {
public:
    SwitchRow(const QString& title, const QString& subtitle = QString(), QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return toggle_; }
    QString title() const;
    QString subtitle() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToggleSwitch* toggle_;
    QLabel* title_;
    QLabel* subtitle_ = nullptr;
    bool pressed_ = false;
};

}  // namespace dovrel
