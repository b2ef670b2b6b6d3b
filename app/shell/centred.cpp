#include "shell/centred.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace dovrel {

void centreIn(QWidget* page, QWidget* child) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The child takes the width there is, up to its maximum.
    row->addWidget(child, 1000);
    row->addStretch(1);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

}  // namespace dovrel
