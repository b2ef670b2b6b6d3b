#pragma once

#include <QWidget>

namespace dovrel {

// The dark full-window ground the login card stands on.
class LoginBackdrop final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dovrel
