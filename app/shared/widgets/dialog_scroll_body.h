#pragma once

#include <QScrollArea>

class QDialog;
class QVBoxLayout;

namespace dovrel {

// The fields of a tall dialog: as tall as they need while the screen has room, scrolled inside
// the dialog when it has not, so that the dialog's title and buttons always stay in sight.
class DialogScrollBody final : public QScrollArea {
public:
    explicit DialogScrollBody(QWidget* parent = nullptr);

    // The column the fields go in.
    QVBoxLayout* column() const { return column_; }

    QSize sizeHint() const override;

    // Keeps `dialog` within the available height of its screen and of the window it stands
    // over, less a margin.
    static void fitToScreen(QDialog* dialog);

private:
    QVBoxLayout* column_;
};

}  // namespace dovrel
