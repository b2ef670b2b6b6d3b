#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_product_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

QImage logoOf(const QColor& colour) {
    QImage logo(240, 160, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.fillRect(logo.rect().adjusted(20, 20, -20, -20), colour);
    return logo;
}

// The delegate's paint of a tile showing `logo`, `size` big.
QImage paintedTile(const PosProductDelegate& tiles, const QImage& logo, QSize size) {
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, u"شاي"_s, PosProductModel::NameRole);
    model.setData(index, u"2,500 د.ع"_s, PosProductModel::PriceRole);
    model.setData(index, 10, PosProductModel::StockRole);
    model.setData(index, u"62p-tea"_s, PosProductModel::BarcodeRole);
    model.setData(index, logo, PosProductModel::ImageRole);
    model.setData(index, true, PosProductModel::ImageIsLogoRole);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.direction = Qt::RightToLeft;
    option.font = QApplication::font();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter p(&picture);
    tiles.paint(&p, option, index);
    return picture;
}

// The store logo's box is painted once and reused by every tile showing the logo: a new logo or
// a tile of another size must not be shown the old box.
TEST(PosProductDelegate, TheLogoBoxFollowsTheLogoAndTheTileSize) {
    const QImage orange = logoOf(QColor(255, 120, 0));
    const QImage blue = logoOf(QColor(0, 90, 200));
    const QSize small(180, 232);
    const QSize large(230, 280);
    struct Step {
        const char* name;
        const QImage& logo;
        QSize size;
    };
    const Step steps[] = {
        {"first logo", orange, small},
        {"the store's logo changed", blue, small},
        {"a larger tile", blue, large},
        {"the first logo on the larger tile", orange, large},
    };
    PosProductDelegate tiles(nullptr);
    QImage previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QImage kept = paintedTile(tiles, step.logo, step.size);
        PosProductDelegate fresh(nullptr);
        EXPECT_EQ(kept, paintedTile(fresh, step.logo, step.size));
        EXPECT_NE(kept, previous);
        previous = kept;
    }
}

// A row of tiles lines up: the picture box stands at the same place whether a product's barcode
// is short or a full 13 digits (whose chips stack under the name).
TEST(PosProductDelegate, PicturesOfTilesOfOneSizeLineUpWhateverTheirBarcodes) {
    PosProductDelegate tiles(nullptr);
    QStandardItemModel model(2, 1);
    const QString barcodes[] = {u"62p-tea"_s, u"6291234567890"_s};
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = model.index(row, 0);
        model.setData(index, u"شاي"_s, PosProductModel::NameRole);
        model.setData(index, 120, PosProductModel::StockRole);
        model.setData(index, barcodes[row], PosProductModel::BarcodeRole);
    }
    for (const QSize size : {QSize(150, 210), QSize(180, 232), QSize(230, 280)}) {
        SCOPED_TRACE(size.width());
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        option.direction = Qt::RightToLeft;
        option.font = QApplication::font();
        EXPECT_EQ(tiles.shortageButtonRect(option, model.index(0, 0)),
                  tiles.shortageButtonRect(option, model.index(1, 0)));
    }
}

}  // namespace
}  // namespace dovrel
