#pragma once

#include <QWidget>

class QPushButton;

namespace dovrel {

// What the counter shows while no work shift is open.
class ShiftRequiredPanel final : public QWidget {
public:
    explicit ShiftRequiredPanel(QWidget* parent);
    QPushButton* openButton() const { return open_; }

private:
    QPushButton* open_ = nullptr;
};

}  // namespace dovrel
