#pragma once

class QWidget;

namespace dovrel {

// Lays `child` out in the middle of `page`, as wide as it may be and no wider than the page.
void centreIn(QWidget* page, QWidget* child);

}  // namespace dovrel
