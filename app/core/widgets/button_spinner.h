#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;

namespace dovrel {

// A small turning arc in place of a button's icon while its work runs; the icon comes back when
// it stops. A running button is usually disabled, and a disabled button has a fill of its own:
// `disabledColor` is the arc's colour on it (none: the same as `color`).
class ButtonSpinner final : public QObject {
public:
    ButtonSpinner(QAbstractButton* button, QColor color, QColor disabledColor = {});

    void setSpinning(bool spinning);
    bool isSpinning() const { return timer_.isActive(); }

private:
    void turn();

    QPointer<QAbstractButton> button_;
    QColor color_;
    QColor disabledColor_;
    QIcon idle_;
    QTimer timer_;
    int angle_ = 0;
};

}  // namespace dovrel
