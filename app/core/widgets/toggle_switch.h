#pragma once

#include <QAbstractButton>

namespace dovrel {

// An on/off switch: a rounded track with a round knob that stands at the end of the line when
// the switch is on (the left in Arabic). Its text is not painted; it names the switch for
// assistive tools and for whoever reads it back.
class ToggleSwitch final : public QAbstractButton {
public:
    explicit ToggleSwitch(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the knob is painted now, in the switch's own coordinates.
    QRectF knobRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace dovrel
