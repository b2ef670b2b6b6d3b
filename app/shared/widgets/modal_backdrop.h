#pragma once

#include <QWidget>

class QDialog;

namespace dovrel {

// Dims the window behind a modal sheet for as long as the sheet is open, so that the sheet
// reads as the one thing to act on.
class ModalBackdrop final : public QWidget {
public:
    // Covers the window of `host` until `sheet` closes or goes away.
    static ModalBackdrop* cover(QWidget* host, QDialog* sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit ModalBackdrop(QWidget* window);
};

}  // namespace dovrel
