#pragma once

#include <QPixmap>
#include <QWidget>

namespace dovrel {

// The brand icon, 72 by 72, in a rounded box tinted with the brand colour. Without the image
// the box shows a shop symbol.
class BrandMark final : public QWidget {
public:
    explicit BrandMark(QWidget* parent = nullptr);

    bool showsImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
};

}  // namespace dovrel
