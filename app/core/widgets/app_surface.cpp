/*
 * Gives a decorated box one fixed card look and a layout that holds a single replaceable child.
 */
#include "core/widgets/app_surface.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"

#include <QVBoxLayout>

namespace dovrel {

BoxDecoration AppSurface::surfaceDecoration() {
    return {AppColors::white(), AppColors::line(), 0.5, 16, AppShadows::xs()};
}

AppSurface::AppSurface(QWidget* child, const QMargins& padding, QWidget* parent)
    : DecoratedBox(surfaceDecoration(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    setChild(child);
}

void AppSurface::setChild(QWidget* child) {
    // Setting the same child again must stop here, or the delete below would destroy the widget
    // about to be added. Null leaves the card empty.
    if (child_ == child) return;
    delete child_;
    child_ = child;
    if (child_ != nullptr) layout()->addWidget(child_);
}

}  // namespace dovrel
