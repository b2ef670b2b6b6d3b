#pragma once

#include "core/widgets/decorated_box.h"

#include <QMargins>

namespace dovrel {

// The white card that frames most panels: radius 16, a faint border and the xs shadow.
class AppSurface : public DecoratedBox {
public:
    explicit AppSurface(QWidget* child = nullptr,
                        const QMargins& padding = QMargins(16, 16, 16, 16),
                        QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // Replaces (and deletes) the previous child.
    void setChild(QWidget* child);

    static BoxDecoration surfaceDecoration();

private:
    QWidget* child_ = nullptr;
};

}  // namespace dovrel
