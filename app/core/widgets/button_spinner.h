#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;

namespace dovrel {

// A small turning arc in place of a button's icon while its work runs; the icon comes back when
// it stops. Drawn the same when the button is disabled, as a running button usually is.
class ButtonSpinner final : public QObject {
public:
    ButtonSpinner(QAbstractButton* button, QColor color);

    void setSpinning(bool spinning);
    bool isSpinning() const { return timer_.isActive(); }

private:
    void turn();

    QPointer<QAbstractButton> button_;
    QColor color_;
    QIcon idle_;
    QTimer timer_;
    int angle_ = 0;
};

}  // namespace dovrel
