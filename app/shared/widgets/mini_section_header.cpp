#include "shared/widgets/mini_section_header.h"

#include <QHBoxLayout>

namespace dovrel {

MiniSectionHeader::MiniSectionHeader(QWidget* child, QWidget* parent)
    : MiniStrip(parent), child_(child) {
    auto* layout = new QHBoxLayout(this);
    // Start and end are both 18, so the mirrored layout needs no care; +1 for the rule.
    layout->setContentsMargins(18, 14, 18, 12 + 1);
    layout->setSpacing(0);
    if (child_ != nullptr) layout->addWidget(child_, 1);
}

}  // namespace dovrel
