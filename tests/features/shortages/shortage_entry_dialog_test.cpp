/*
 * Drives the shortage entry dialog as a user would, by typing and clicking, over a catalog of two
 * products. Each save either leaves built() empty and sets an error text on a field, or fills
 * built() with the entry to be stored. Where a test needs the choice before any save, it reads
 * form(). The cases cover a new manual item, a given product, switching between the two, the
 * quantity rules and the editing of an existing entry.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/catalog_fixture.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/shortages/shortages_fixture.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class ShortageEntryDialogTest : public test::ShortagesTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        translator.initialize();
        // Overridden before any dialog is opened, so that dialogs get this fixture's translator;
        // the provider holds only a pointer to it.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        juice = test::item(u"p-juice"_s, u"عصير"_s, 5);
        juice.barcode = u"6291001"_s;
        tea = test::item(u"p-tea"_s, u"شاي"_s, 5);
        tea.barcode = u"6291002"_s;
        container->read(productCatalogProvider).createProduct(juice, u"branch-main"_s);
        container->read(productCatalogProvider).createProduct(tea, u"branch-main"_s);
        // Read back from the catalog rather than assumed to be the juice or the tea, because the
        // order of the list is the catalog's own.
        firstProduct = container->read(catalogProductsProvider).state().at(0);
    }

    // With no arguments the dialog starts a new manual item, with a product it starts on that
    // product, and with an entry it edits it. A second call destroys the dialog of the first, so a
    // reference returned earlier must not be used after it. The dialog is shown because
    // isVisible() is false for the children of a hidden window.
    ShortageEntryDialog& open(std::optional<ShortageEntry> entry = {},
                              std::optional<Product> product = {}) {
        dialog = std::make_unique<ShortageEntryDialog>(*container, std::move(entry),
                                                       std::move(product), nullptr);
        dialog->show();
        return *dialog;
    }

    Translator translator{env.path(u"lang.ini"_s)};
    Product juice;
    Product tea;
    Product firstProduct;
    // Declared after the translator, so it is destroyed before it.
    std::unique_ptr<ShortageEntryDialog> dialog;
};

TEST_F(ShortageEntryDialogTest, OpenedWithNothingItAsksForAManualItemOnTheSelectedBranch) {
    container->read(selectedBranchProvider).select(u"branch-main"_s);
    ShortageEntryDialog& d = open();
    EXPECT_EQ(d.windowTitle(), u"إضافة نقص سريع"_s);
    EXPECT_TRUE(d.manualSegment()->isChecked());
    EXPECT_TRUE(d.itemNameField()->isVisible());
    EXPECT_FALSE(d.productSearchField()->isVisible());
    EXPECT_EQ(d.quantityField()->text(), u"1"_s);
    EXPECT_EQ(d.statusField()->currentText(), u"جديد"_s);
    EXPECT_EQ(d.branchField()->currentData().toString(), u"branch-main"_s);
    EXPECT_EQ(d.supplierField()->currentText(), u"بدون مورد"_s);
    EXPECT_EQ(d.saveButton()->text(), u"حفظ"_s);
    EXPECT_EQ(d.cancelButton()->text(), u"إلغاء"_s);

    // A save without a name is refused, and the same dialog must still accept one once the name is
    // typed.
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_EQ(d.itemNameError(), u"هذا الحقل مطلوب"_s);
    EXPECT_FALSE(d.built());

    // The blanks around the name are trimmed before it is stored.
    test::typeText(d.itemNameField(), u"  أكياس  "_s);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(d.built());
    const ShortageEntry e = *d.built();
    EXPECT_EQ(e.itemName, u"أكياس"_s);
    EXPECT_TRUE(e.isManualItem);
    EXPECT_FALSE(e.productId);
    // The test clock gives the save and this line the same instant, so the id, made from its
    // microseconds, can be compared exactly. The entry number takes the clock's day, 20260419, and
    // the first running number.
    EXPECT_EQ(e.id, u"shortage-"_s + QString::number(microsSinceEpoch(env.clock().now())));
    EXPECT_EQ(e.entryNumber, u"SHR-20260419-0001"_s);
    EXPECT_EQ(e.createdBy, u"admin"_s);
    EXPECT_EQ(e.createdAt, env.clock().now());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Nothing is typed here: the product handed to the dialog must survive the filling of the search
// field with its label, although later typing in that field drops a choice.
TEST_F(ShortageEntryDialogTest, OpenedWithAProductItRecordsThatProductUntouched) {
    ShortageEntryDialog& d = open({}, tea);
    EXPECT_TRUE(d.productsSegment()->isChecked());
    EXPECT_EQ(d.productSearchField()->text(), u"شاي - 6291002"_s);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(d.built());
    EXPECT_EQ(d.built()->productId, u"p-tea"_s);
    EXPECT_EQ(d.built()->itemName, u"شاي"_s);
    EXPECT_EQ(d.built()->quantity, 1);
    EXPECT_FALSE(d.built()->isManualItem);
}

TEST_F(ShortageEntryDialogTest, TheProductChoiceFollowsTheSegmentsTheSuggestionsAndTyping) {
    ShortageEntryDialog& d = open();
    test::typeText(d.itemNameField(), u"مادة"_s);
    QTest::mouseClick(d.productsSegment(), Qt::LeftButton);
    // The name typed for the manual item belongs to no product, so the switch selects the
    // catalog's first one.
    EXPECT_EQ(d.form().productId, firstProduct.id);
    EXPECT_EQ(d.productSearchField()->text(), shortageProductLabel(firstProduct));

    // A suggestion chosen, then one more letter typed, drops the choice.
    test::retype(d.productSearchField(), u"6291002"_s);
    // The full barcode matches the tea alone, so row 0 below can be no other product.
    ASSERT_EQ(d.suggestions()->count(), 1);
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(d.suggestions()->viewport(), Qt::LeftButton, {},
                      d.suggestions()->visualItemRect(d.suggestions()->item(0)).center());
    EXPECT_EQ(d.form().productId, u"p-tea"_s);
    // The text no longer names the tea, so its id has to go as well; otherwise the saved product
    // would differ from what the field shows.
    test::typeText(d.productSearchField(), u"x"_s);
    EXPECT_FALSE(d.form().productId);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_EQ(d.productError(), u"اختر منتجًا من القائمة"_s);
    EXPECT_FALSE(d.built());

    // Back to a product, then to a manual item: no product is saved.
    test::retype(d.productSearchField(), u"عصير"_s);
    QTest::mouseClick(d.suggestions()->viewport(), Qt::LeftButton, {},
                      d.suggestions()->visualItemRect(d.suggestions()->item(0)).center());
    // Going back to a manual item carries the chosen product's name over the text typed at the
    // start, but leaves its id behind.
    QTest::mouseClick(d.manualSegment(), Qt::LeftButton);
    EXPECT_EQ(d.itemNameField()->text(), u"عصير"_s);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(d.built());
    EXPECT_FALSE(d.built()->productId);
    EXPECT_EQ(d.built()->itemName, u"عصير"_s);
}

TEST_F(ShortageEntryDialogTest, OnlyAWholeQuantityOfOneOrMoreIsTaken) {
    // An empty second value means the quantity is refused. 2.5 is refused rather than cut to 2,
    // and blanks around a number are ignored.
    const QList<std::pair<QString, std::optional<int>>> cases = {
        {u"0"_s, {}}, {u"-2"_s, {}}, {u"abc"_s, {}}, {u""_s, {}}, {u"2.5"_s, {}},
        {u" 3 "_s, 3}, {u"٣"_s, 3},  // Arabic keyboards type Arabic-Indic digits
    };
    for (const auto& [typed, taken] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // A new dialog for each value, so no error or built entry is left over from the one
        // before.
        ShortageEntryDialog& d = open({}, juice);
        test::retype(d.quantityField(), typed);
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);
        if (taken) {
            // ASSERT leaves the test at once, which keeps the next line from reading an empty
            // optional.
            ASSERT_TRUE(d.built());
            EXPECT_EQ(d.built()->quantity, *taken);
            EXPECT_TRUE(d.quantityError().isEmpty());
        } else {
            EXPECT_FALSE(d.built());
            EXPECT_EQ(d.quantityError(), u"أدخل كمية صحيحة"_s);
        }
    }
}

TEST_F(ShortageEntryDialogTest, EditingKeepsTheEntrysOwnFieldsAndDropsASupplierThatIsGone) {
    // No supplier with the id gone is ever added, so the dialog cannot find the one this entry
    // names.
    ShortageEntry entry = test::shortage(u"s-9"_s, u"SHR-20260401-0009"_s, u"سكر"_s, 4,
                                         localTime(2026, 4, 1, 8));
    entry.supplierId = u"gone"_s;
    entry.supplierName = u"مورد سابق"_s;
    entry.status = ShortageStatus::preparing;
    entry.createdBy = u"manager"_s;
    ShortageEntryDialog& d = open(entry);
    EXPECT_EQ(d.windowTitle(), u"تعديل سجل النقص"_s);
    EXPECT_EQ(d.saveButton()->text(), u"تحديث"_s);
    EXPECT_EQ(d.statusField()->currentText(), u"قيد التجهيز"_s);
    test::retype(d.quantityField(), u"7"_s);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(d.built());
    // Compares the whole entry, not only the fields on screen: the creator must stay manager
    // rather than become the signed-in admin, and the id, number and creation time must stay as
    // they were. Only the quantity, from 4 to 7, and both supplier fields change.
    ShortageEntry expected = entry;
    expected.quantity = 7;
    expected.supplierId.reset();
    expected.supplierName.reset();
    EXPECT_EQ(*d.built(), expected);
}

}  // namespace
}  // namespace dovrel
