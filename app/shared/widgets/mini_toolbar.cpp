/*
 * Lines up the given widgets in a strip and decides from their size policies where the spare width
 * goes.
 */
#include "shared/widgets/mini_toolbar.h"

#include <QHBoxLayout>

#include <algorithm>

namespace dovrel {

MiniToolbar::MiniToolbar(const QList<QWidget*>& children, QWidget* parent)
    : MiniStrip(parent), children_(children) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12 + 1);
    layout->setSpacing(8);
    for (QWidget* child : children_) layout->addWidget(child);
    const bool anyExpands = std::any_of(children_.cbegin(), children_.cend(), [](QWidget* w) {
        return (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) != 0;
    });
    // Without the stretch the layout would spread the spare width among the children instead of
    // keeping them at the start.
    if (!anyExpands) layout->addStretch(1);
}

}  // namespace dovrel
