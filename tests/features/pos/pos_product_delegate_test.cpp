#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_product_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <iterator>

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
QImage paintedTile(const PosProductDelegate& tiles, const QImage& logo, QSize size,
                   qint64 stock = 10) {
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, u"شاي"_s, PosProductModel::NameRole);
    model.setData(index, u"2,500 د.ع"_s, PosProductModel::PriceRole);
    model.setData(index, stock, PosProductModel::StockRole);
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

// A stock past 32 bits is painted whole and kept apart: stocks that agree in their low 32 bits
// (4294967296 and 0, 4294967306 and 10) are different tiles.
TEST(PosProductDelegate, AStockPastThirtyTwoBitsIsATileOfItsOwn) {
    const QImage logo = logoOf(QColor(255, 120, 0));
    const QSize size(180, 232);
    PosProductDelegate tiles(nullptr);
    const QImage zero = paintedTile(tiles, logo, size, 0);
    const QImage big = paintedTile(tiles, logo, size, 4294967296);
    EXPECT_NE(big, zero);
    EXPECT_NE(paintedTile(tiles, logo, size, 4294967306), paintedTile(tiles, logo, size, 10));
    // The same as a fresh delegate paints it: nothing was taken from another tile's picture.
    PosProductDelegate fresh(nullptr);
    EXPECT_EQ(big, paintedTile(fresh, logo, size, 4294967296));
}

// A row of tiles lines up: the picture box stands at the same place whatever a product's
// barcode and stock, and whether it shows its own picture or the store logo. Products made or
// imported here carry codes longer than a 13-digit barcode and stocks of many digits.
TEST(PosProductDelegate, PicturesOfTilesOfOneSizeLineUpWhateverTheirTexts) {
    PosProductDelegate tiles(nullptr);
    const struct {
        QString barcode;
        qint64 stock;
        bool logo;
    } products[] = {
        {u"62p-tea"_s, 120, false},
        {u"6291234567890"_s, 120, false},
        {u"6291234567890"_s, -12345, true},
        {u"IMP-2026-000000012345"_s, 1500000, true},
        {QString(), 7, true},
        {u"6291234567890"_s, 9223372036854775807, false},
    };
    QStandardItemModel model(int(std::size(products)), 1);
    QImage own(120, 90, QImage::Format_ARGB32_Premultiplied);
    own.fill(QColor(40, 140, 90));
    const QImage logo = logoOf(QColor(255, 120, 0));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        model.setData(index, u"شاي"_s, PosProductModel::NameRole);
        model.setData(index, u"2,500 د.ع"_s, PosProductModel::PriceRole);
        model.setData(index, products[row].stock, PosProductModel::StockRole);
        model.setData(index, products[row].barcode, PosProductModel::BarcodeRole);
        model.setData(index, products[row].logo ? logo : own, PosProductModel::ImageRole);
        model.setData(index, products[row].logo, PosProductModel::ImageIsLogoRole);
    }
    for (const QSize size : {QSize(150, 210), QSize(180, 232), QSize(230, 280), QSize(300, 366)}) {
        SCOPED_TRACE(size.width());
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        option.direction = Qt::RightToLeft;
        option.font = QApplication::font();
        const QRectF first = tiles.shortageButtonRect(option, model.index(0, 0));
        for (int row = 1; row < model.rowCount(); ++row) {
            EXPECT_EQ(tiles.shortageButtonRect(option, model.index(row, 0)), first) << row;
        }
        // The row as a cashier sees it, kept when asked.
        if (const QString folder = qEnvironmentVariable("DOVREL_KEEP_PICTURES"); !folder.isEmpty()) {
            QImage row(size.width() * model.rowCount(), size.height(),
                       QImage::Format_ARGB32_Premultiplied);
            row.fill(QColor(0xF5, 0xF6, 0xF8));
            QPainter p(&row);
            for (int i = 0; i < model.rowCount(); ++i) {
                option.rect = QRect(QPoint(size.width() * (model.rowCount() - 1 - i), 0), size);
                tiles.paint(&p, option, model.index(i, 0));
            }
            p.end();
            QDir().mkpath(folder);
            EXPECT_TRUE(row.save(u"%1/pos_tiles_row_%2.png"_s.arg(folder).arg(size.width())));
        }
    }
}

}  // namespace
}  // namespace dovrel
