#pragma once

#include "features/settings/domain/scale_steps.h"

#include <QWidget>

class QLabel;
class QSlider;

namespace dovrel {

// A scale slider in steps of 0.1; while it is dragged its value shows beside it ("1.2"). Every
// step the user moves it to is announced; showing a stored value announces nothing.
class SettingsScaleSlider final : public QWidget {
    Q_OBJECT

public:
    SettingsScaleSlider(ScaleSteps steps, const QString& objectName, QWidget* parent = nullptr);

    void setValue(double value);
    QSlider* slider() const { return slider_; }
    QString valueText() const;
    bool showsValue() const;

Q_SIGNALS:
    void valueChosen(double value);

private:
    ScaleSteps steps_;
    QSlider* slider_;
    QLabel* value_;
};

}  // namespace dovrel
