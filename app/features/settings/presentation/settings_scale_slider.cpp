/*
 * Maps whole slider positions to scale values through ScaleSteps and back. A move by the user
 * updates the text and emits valueChosen, while setValue updates both silently.
 */
#include "features/settings/presentation/settings_scale_slider.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace dovrel {

SettingsScaleSlider::SettingsScaleSlider(ScaleSteps steps, const QString& objectName,
                                         QWidget* parent)
    : QWidget(parent), steps_(steps), slider_(new QSlider(Qt::Horizontal, this)) {
    setObjectName(objectName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Positions run from 0 to steps inclusive, which is one more position than there are steps.
    slider_->setRange(0, steps_.steps);
    slider_->setPageStep(1);
    row->addWidget(slider_, 1);
    value_ = styledLabel(QString(), AppTypography::labelLarge().withWeight(800), this);
    value_->setMinimumWidth(32);
    // Room kept while hidden, so the slider does not move under the finger.
    QSizePolicy keep = value_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    value_->setSizePolicy(keep);
    value_->hide();
    row->addWidget(value_);
    // Tied to press and release, so a change by keyboard updates the text without showing it.
    connect(slider_, &QSlider::sliderPressed, value_, &QWidget::show);
    connect(slider_, &QSlider::sliderReleased, value_, &QWidget::hide);
    connect(slider_, &QSlider::valueChanged, this, [this](int step) {
        const double value = steps_.valueAt(step);
        value_->setText(QString::number(value, 'f', 1));
        Q_EMIT valueChosen(value);
    });
}

// The blocker also silences the handler that writes the text, so it is written here. It is read
// back from the slider and thus shows the step in use, not the raw argument.
void SettingsScaleSlider::setValue(double value) {
    const QSignalBlocker block(slider_);
    slider_->setValue(steps_.stepOf(value));
    value_->setText(QString::number(steps_.valueAt(slider_->value()), 'f', 1));
}

QString SettingsScaleSlider::valueText() const { return value_->text(); }

// Asks for the label's own hidden flag, so the answer does not depend on the window being on
// screen.
bool SettingsScaleSlider::showsValue() const { return !value_->isHidden(); }

}  // namespace dovrel
