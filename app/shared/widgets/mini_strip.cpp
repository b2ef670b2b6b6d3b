/*
 * Fills itself white with a light rule on its last pixel row, for which the subclasses' layouts
 * add 1 to their bottom margin.
 */
#include "shared/widgets/mini_strip.h"

#include "core/theme/app_colors.h"

#include <QPainter>

namespace dovrel {

MiniStrip::MiniStrip(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MiniStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::white());
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::lightLine());
}

}  // namespace dovrel
