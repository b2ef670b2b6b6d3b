#include "features/products/presentation/product_card_delegate.h"
#include "features/products/presentation/products_list_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = oneProduct();
        const QModelIndex index = model->index(0, 0);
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

}  // namespace
}  // namespace dovrel
