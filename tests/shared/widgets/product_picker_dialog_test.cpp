/*
 * Drives the product picker through key and mouse events: typing filters the rows, a click chooses
 * one, cancel or Escape chooses none, and the list's height follows its rows. The fixture installs
 * a new application translator before each test and removes it afterwards; the dialogs built
 * directly are given that translator. Outcomes are read from result() and selectedProduct(), or
 * from the value that pick() completes with. The row texts are checked on the model alone, with no
 * dialog.
 */
#include "shared/widgets/product_picker_dialog.h"
#include "core/i18n/translator.h"
#include "core/i18n/translator_provider.h"
#include "shared/widgets/product_picker_delegate.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// The id also serves as nameEn and is read as Latin-1, so it must stay plain ASCII; the other
// texts are read as UTF-8 and may be Arabic.
Product product(const char* id, const char* nameAr, const char* barcode, const char* sku,
                double price) {
    Product p;
    p.id = QString::fromLatin1(id);
    p.nameAr = QString::fromUtf8(nameAr);
    p.nameEn = p.id;
    p.barcode = QString::fromUtf8(barcode);
    p.sku = QString::fromUtf8(sku);
    p.price = price;
    return p;
}

// The order matters: tests click row 1 expecting the juice and compare a picked product with
// catalog()[2], the bread.
QList<Product> catalog() {
    return {product("water", "مياه معدنية", "6281001234567", "WAT-500", 250),
            product("juice", "عصير برتقال", "6281007654321", "JUI-OR", 1234.5),
            product("bread", "خبز عربي", "6280000000011", "BRD-L", 99.4)};
}

class ProductPickerDialogTest : public testing::Test {
protected:
    // Initialized before it is handed over, because the move leaves the local pointer null.
    void SetUp() override {
        auto translator = std::make_unique<Translator>(platform_.path(QStringLiteral("lang.ini")));
        translator->initialize();
        setAppTranslator(std::move(translator));
    }
    // Runs while platform_ is still alive, since members are destroyed only after TearDown.
    void TearDown() override { setAppTranslator(nullptr); }

    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. A failed ASSERT leaves only this helper; the calling test runs on with the
    // failure recorded.
    static void clickRow(ProductPickerDialog& dialog, int row) {
        QListView* list = dialog.listView();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // QTest::keyClicks reduces characters to Latin-1, which has no Arabic letters, so here each
    // character travels as the text of an event with an unknown key.
    static void typeText(QWidget* field, const QString& text) {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    test::TestPlatform platform_;
};

TEST_F(ProductPickerDialogTest, TypingFiltersTheRowsAndClickingOneChoosesIt) {
    ProductPickerDialog dialog(catalog(), appTranslator());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("إضافة منتج"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("إلغاء"));
    EXPECT_FALSE(dialog.searchField()->placeholderText().isEmpty());
    EXPECT_EQ(dialog.listView()->model()->rowCount(), 3);

    QTest::keyClicks(dialog.searchField(), QStringLiteral("JUI"));
    ASSERT_EQ(dialog.model().rowCount(), 1);
    EXPECT_EQ(dialog.model().productAt(0).id, QStringLiteral("juice"));
    // Without this the Arabic letters would be added after "JUI" instead of forming a query of
    // their own.
    dialog.searchField()->clear();
    typeText(dialog.searchField(), QStringLiteral("خبز"));
    ASSERT_EQ(dialog.model().rowCount(), 1);

    // Row 0 of the filtered list is row 2 of the catalogue, so the choice has to follow the rows
    // shown and not the original positions.
    clickRow(dialog, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.selectedProduct().has_value());
    EXPECT_EQ(*dialog.selectedProduct(), catalog()[2]);
}

TEST_F(ProductPickerDialogTest, RowsShowNameCodesAndTheWholePrice) {
    QList<Product> products = catalog();
    products << product("half", "نصف", "1", "h", 2.5) << product("neg", "سالب", "2", "n", -0.4);
    const ProductPickerModel model(products);
    // Prices appear as whole numbers with halves rounded away from zero: 1234.5 gives 1235 and 2.5
    // gives 3, while 99.4 gives 99. A small negative such as -0.4 gives "0", with no minus sign.
    const struct {
        int row;
        const char* title;
        const char* subtitle;
        const char* price;
    } rows[] = {
        {0, "مياه معدنية", "6281001234567 • WAT-500", "250"},
        {1, "عصير برتقال", "6281007654321 • JUI-OR", "1235"},
        {2, "خبز عربي", "6280000000011 • BRD-L", "99"},
        {3, "نصف", "1 • h", "3"},
        {4, "سالب", "2 • n", "0"},
    };
    for (const auto& r : rows) {
        const QModelIndex i = model.index(r.row, 0);
        EXPECT_EQ(i.data().toString(), QString::fromUtf8(r.title));
        EXPECT_EQ(i.data(ProductPickerModel::SubtitleRole).toString(),
                  QString::fromUtf8(r.subtitle));
        EXPECT_EQ(i.data(ProductPickerModel::PriceTextRole).toString(), QString::fromUtf8(r.price));
    }
}

TEST_F(ProductPickerDialogTest, CancelEscapeAndAnEmptyListGiveNone) {
    {
        ProductPickerDialog dialog({}, appTranslator());
        dialog.show();
        EXPECT_TRUE(dialog.searchField()->isVisible());
        EXPECT_EQ(dialog.model().rowCount(), 0);
        EXPECT_EQ(dialog.listView()->height(), 0);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.selectedProduct().has_value());
    }
    {
        ProductPickerDialog dialog(catalog(), appTranslator());
        dialog.show();
        // The key goes to the search field, so Escape has to work while the user is typing.
        QTest::keyClick(dialog.searchField(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.selectedProduct().has_value());
    }
}

TEST_F(ProductPickerDialogTest, TheListIsAsTallAsItsRowsUntilTheScreenRunsOut) {
    ProductPickerDialog small(catalog(), appTranslator());
    small.show();
    EXPECT_EQ(small.listView()->height(), ProductPickerDelegate::contentHeight(3));
    EXPECT_EQ(small.listView()->width(), 520);

    QList<Product> many;
    for (int i = 0; i < 500; ++i) {
        // Only the barcode and the price differ; the barcodes run from 0 to 499, so the query
        // "499" further down leaves exactly one row.
        many << product("p", "منتج", QByteArray::number(i).constData(), "s", i);
    }
    ProductPickerDialog large(many, appTranslator());
    large.show();
    QCoreApplication::processEvents();
    const QRect screen = large.screen()->availableGeometry();
    EXPECT_LT(large.listView()->height(), ProductPickerDelegate::contentHeight(500));
    EXPECT_LE(large.height(), screen.height());
    EXPECT_TRUE(large.listView()->verticalScrollBar()->isVisible());

    // Narrowing the query shrinks the list to its rows again.
    QTest::keyClicks(large.searchField(), QStringLiteral("499"));
    EXPECT_EQ(large.listView()->height(), ProductPickerDelegate::contentHeight(1));
}

TEST_F(ProductPickerDialogTest, PickCompletesWithTheClickedProductOrNone) {
    QWidget parent;
    parent.show();
    // Searches again on each call, since pick() returns only the pending result; the dialog is
    // found because it is a descendant of the parent.
    const auto openedDialog = [&parent] { return parent.findChild<ProductPickerDialog*>(); };

    // The dialog must be open by the time pick() returns, because the next check looks for it
    // without running the event loop.
    auto chosen = ProductPickerDialog::pick(&parent, catalog());
    ASSERT_NE(openedDialog(), nullptr);
    EXPECT_TRUE(openedDialog()->isVisible());
    clickRow(*openedDialog(), 1);
    const std::optional<Product> product = QCoro::waitFor(chosen);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->id, QStringLiteral("juice"));
    // deleteLater() acts only when its event is delivered, so the event is sent by hand. Once the
    // first dialog is gone, the lookup after the second pick() can only find the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openedDialog(), nullptr) << "the dialog is released";

    auto cancelled = ProductPickerDialog::pick(&parent, catalog());
    QTest::mouseClick(openedDialog()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(QCoro::waitFor(cancelled).has_value());
}

TEST_F(ProductPickerDialogTest, PickEndsWithNoneWhenItsParentGoesAway) {
    auto parent = std::make_unique<QWidget>();
    parent->show();
    auto chosen = ProductPickerDialog::pick(parent.get(), catalog());
    ASSERT_NE(parent->findChild<ProductPickerDialog*>(), nullptr);
    // Takes the open dialog down with its parent. The pending pick() must still complete, or
    // waitFor below would never return.
    parent.reset();
    EXPECT_FALSE(QCoro::waitFor(chosen).has_value());
}

}  // namespace
}  // namespace dovrel
