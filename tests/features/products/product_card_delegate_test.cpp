#include "features/products/presentation/product_card_delegate.h"
#include "features/products/presentation/products_list_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using M = ProductsListModel;

const QSize kCard(200, 263);

QImage pictureOf(const QColor& color) {
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// One product as the model gives it to the card.
std::unique_ptr<QStandardItemModel> oneProduct() {
    auto model = std::make_unique<QStandardItemModel>();
    auto* item = new QStandardItem;
    item->setData(u"p-1"_s, M::ProductIdRole);
    item->setData(u"كوب مثلجات بطيخ"_s, M::DisplayNameRole);
    item->setData(u"250 د.ع"_s, M::PriceRole);
    item->setData(45, M::StockRole);
    item->setData(false, M::LowStockRole);
    item->setData(true, M::ActiveRole);
    item->setData(true, M::NewRole);
    item->setData(false, M::SelectedRole);
    item->setData(u"مثلجات"_s, M::CardCategoryRole);
    item->setData(u"100002"_s, M::BarcodeRole);
    item->setData(pictureOf(Qt::darkCyan), M::ImageRole);
    item->setData(false, M::ImageIsLogoRole);
    model->appendRow(item);
    return model;
}

// The card painted on white where the grid would put it.
QImage painted(const ProductCardDelegate& delegate, const QModelIndex& index,
               QPoint at = QPoint(0, 0)) {
    QImage out(QSize(at.x(), at.y()) + kCard, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    QStyleOptionViewItem option;
    option.rect = QRect(at, kCard);
    option.direction = Qt::RightToLeft;
    option.font = QApplication::font();
    delegate.paint(&painter, option, index);
    painter.end();
    return out.copy(QRect(at, kCard));
}

// A card kept painted is painted anew as soon as anything it shows changes: never the picture
// of the product as it was.
TEST(ProductCardDelegate, AChangedProductIsPaintedAsItIsNow) {
    struct Case {
        const char* name;
        int role;
        QVariant value;
        bool showsLogo = false;  // no picture of its own: the store's logo
    };
    const Case cases[] = {
        {"renamed", M::DisplayNameRole, u"كوب مثلجات كرز"_s},
        {"new price", M::PriceRole, u"500 د.ع"_s},
        {"new stock", M::StockRole, 4},
        {"low on stock", M::LowStockRole, true},
        {"stopped", M::ActiveRole, false},
        {"selected", M::SelectedRole, true},
        {"another picture", M::ImageRole, pictureOf(Qt::magenta)},
        {"new barcode", M::BarcodeRole, u"999999"_s},
        {"the store's logo changed", M::ImageRole, pictureOf(Qt::magenta), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = oneProduct();
        const QModelIndex index = model->index(0, 0);
        model->setData(index, c.showsLogo, M::ImageIsLogoRole);
        ProductCardDelegate kept(nullptr);
        const QImage before = painted(kept, index);
        ASSERT_EQ(painted(kept, index), before);  // the kept picture is the card itself

        model->setData(index, c.value, c.role);

        const QImage after = painted(kept, index);
        EXPECT_NE(after, before);
        ProductCardDelegate fresh(nullptr);
        EXPECT_EQ(after, painted(fresh, index));
    }
}

TEST(ProductCardDelegate, AKeptCardIsDrawnWhereItsCellIsNow) {
    const auto model = oneProduct();
    const QModelIndex index = model->index(0, 0);
    ProductCardDelegate kept(nullptr);
    const QImage atStart = painted(kept, index);
    EXPECT_EQ(painted(kept, index, QPoint(417, 263)), atStart);
}

// The card is painted into a picture first; its leading text must still follow the card's
// direction, not the application's.
TEST(ProductCardDelegate, ARightToLeftCardAlignsItsNameToItsRightEdge) {
    const Qt::LayoutDirection was = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const auto model = oneProduct();
    ProductCardDelegate delegate(nullptr);
    const QImage card = painted(delegate, model->index(0, 0));
    QGuiApplication::setLayoutDirection(was);

    const QRgb cyan = QColor(Qt::darkCyan).rgb();
    int belowPicture = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            if ((card.pixel(x, y) & 0xffffff) == (cyan & 0xffffff)) belowPicture = y + 1;
    ASSERT_GT(belowPicture, 0);
    // The name is the first line of dark ink under the picture.
    int left = card.width(), right = -1;
    for (int y = belowPicture + 2; y < card.height() && (right < 0 || y < belowPicture + 40); ++y)
        for (int x = 0; x < card.width(); ++x)
            if (qGray(card.pixel(x, y)) < 110) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_GT(right, card.width() * 3 / 4);
    EXPECT_GT(left, card.width() / 4);
}

}  // namespace
}  // namespace dovrel
