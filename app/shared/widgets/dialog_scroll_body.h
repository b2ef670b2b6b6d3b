#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace dovrel {

// The fields of a tall dialog: as tall as they need while the window has room, scrolled inside
// the dialog when it has not, so that the dialog's title and buttons always stay in sight. Each
// time the dialog shows, it is fitted to the window it stands over.
class DialogScrollBody final : public QScrollArea {
public:
    explicit DialogScrollBody(QWidget* parent = nullptr);

    // The column the fields go in.
    QVBoxLayout* column() const { return column_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* column_;
};

}  // namespace dovrel
