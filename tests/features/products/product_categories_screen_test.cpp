/*
 * Drives the categories screen as a user would, with mouse clicks and typed text, and checks the
 * tiles, the figures in the header, the dialogs and the messages. Clicks go through the fixture's
 * click(), which settles the interface before the test looks at the result. Changes are confirmed
 * in dialogs and then show on the same open screen, and one test also reads a change back after a
 * restart. The last two tests look at colours, icons and text that is cut off.
 */
#include "features/products/product_screens_fixture.h"

#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/widgets/tinted_icon_tile.h"
#include "core/widgets/elided_label.h"
#include "features/products/application/products_providers.h"
#include "features/products/presentation/category_form_dialog.h"
#include "features/products/presentation/product_categories_screen.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/snack_bar.h"
#include "support/looked_at.h"
#include "support/widget_driving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Holds one screen on the fixture's container and finds its parts by object name. Each test calls
// open() first, since the other helpers use the screen without checking that there is one.
class ProductCategoriesScreenTest : public ProductScreensTest {
protected:
    // The screen goes first and settle() runs after it, while the container it was built on still
    // exists. Left to the member's own destruction, nothing would settle between the end of the
    // screen and the teardown of the base fixture.
    ~ProductCategoriesScreenTest() override {
        screen.reset();
        settle();
    }
    ProductCategoriesScreen& open() {
        // The new screen is built before an earlier one is destroyed, so both exist for a moment
        // when a test opens twice.
        screen = std::make_unique<ProductCategoriesScreen>(*container, deleteRight());
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    QString metric(const char* name) { return screen->metric(name)->valueText(); }
    // Gives null both for an id without a tile and for a tile without that button, which click()
    // then reports as a failure.
    QPushButton* tileButton(const QString& id, const char* name) {
        QWidget* tile = screen->tile(id);
        return tile ? tile->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }
    // Needs an id that is listed, as the tile is used without a check.
    QString countText(const QString& id) {
        return screen->tile(id)->findChild<FigurePill*>(u"productCount"_s)->valueText();
    }
    template <typename T>
    T* dialog(const char* name) {
        return openDialog<T>(screen.get(), QLatin1String(name));
    }
    // The ASSERT leaves only this helper: a missing button marks the test as failed, but the lines
    // after the call still run.
    void click(QPushButton* button) {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    QString snack() { return screen->snackBar()->text(); }

    std::unique_ptr<ProductCategoriesScreen> screen;
};

TEST_F(ProductCategoriesScreenTest, ListsCountsAndSearches) {
    open();
    // The seed has 8 categories with "all", which belongs to no tile and is not counted in the
    // figure either.
    EXPECT_EQ(screen->listedIds().size(), 7);
    EXPECT_FALSE(screen->listedIds().contains(u"all"_s));
    EXPECT_EQ(metric("metricCategories"), u"7"_s);
    EXPECT_EQ(metric("metricProducts"), u"15"_s);
    EXPECT_EQ(metric("metricUncategorised"), u"0"_s);
    EXPECT_EQ(countText(u"snacks"_s), u"5 منتجات"_s);
    // Typed with spaces around it and in capitals, so the match must trim the text and ignore
    // case.
    typeText(screen->searchEdit(), u" ICE "_s);
    EXPECT_EQ(screen->listedIds(), QStringList{u"ice_cream"_s});
    EXPECT_EQ(metric("metricCategories"), u"7"_s);  // whatever the search
    screen->searchEdit()->setText(u"لا شيء"_s);
    ASSERT_TRUE(screen->emptyState());
    EXPECT_EQ(screen->emptyState()->text(), u"لا توجد فئات مطابقة"_s);
    click(screen->findChild<QPushButton*>(u"reset"_s));
    // The reset button clears the search, so the whole list of 7 returns.
    EXPECT_EQ(screen->listedIds().size(), 7);
}

TEST_F(ProductCategoriesScreenTest, AddsAndRenamesKeepingTheId) {
    open();
    click(screen->findChild<QPushButton*>(u"addCategory"_s));
    CategoryFormDialog* form = dialog<CategoryFormDialog>("categoryFormDialog");
    ASSERT_TRUE(form);
    // Three spaces are not an empty text, so the name has to be trimmed before it is checked. The
    // form must stay open with its error, which the same pointer shows.
    typeText(form->nameArEdit(), u"   "_s);
    click(form->buttons()->confirmButton());
    ASSERT_EQ(dialog<CategoryFormDialog>("categoryFormDialog"), form);
    EXPECT_EQ(form->nameArField()->errorText(), u"الحقل مطلوب"_s);
    retype(form->nameArEdit(), u" أدوات منزلية "_s);
    click(form->buttons()->confirmButton());
    EXPECT_EQ(snack(), u"تمت إضافة الفئة بنجاح."_s);
    // The id is made from the trimmed name, with the space inside it turned into an underscore.
    const QString id = u"أدوات_منزلية"_s;
    ASSERT_TRUE(screen->listedIds().contains(id));
    EXPECT_EQ(metric("metricCategories"), u"8"_s);

    click(tileButton(id, "editCategory"));
    form = dialog<CategoryFormDialog>("categoryFormDialog");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nameArEdit()->text(), u"أدوات منزلية"_s);
    retype(form->nameArEdit(), u"مستلزمات"_s);
    retype(form->nameEnEdit(), u"Supplies"_s);
    click(form->buttons()->confirmButton());
    EXPECT_EQ(snack(), u"تم تحديث الفئة بنجاح."_s);
    // The id no longer matches the new name, and that is the rule: it was fixed when the category
    // was made, and products refer to their category by id.
    ASSERT_TRUE(screen->listedIds().contains(id));
    // The screen was built on the container, so it is closed before the restart.
    screen.reset();
    restart();
    bool renamed = false;
    for (const ProductCategory& c : catalog().state().categories) {
        // All three parts must agree in one category, so a new category under another id would not
        // count as the renamed one.
        renamed |= c.id == id && c.nameAr == u"مستلزمات"_s && c.nameEn == u"Supplies"_s;
    }
    EXPECT_TRUE(renamed);
}

TEST_F(ProductCategoriesScreenTest, DeletingMovesProductsToAll) {
    open();
    click(tileButton(u"drinks"_s, "deleteCategory"));
    ConfirmDialog* ask = dialog<ConfirmDialog>("confirmDialog");
    ASSERT_TRUE(ask);
    // The question names the category and how many products will move, here 2, because the
    // deletion also changes those products.
    EXPECT_EQ(ask->question(),
              u"سيتم حذف فئة \"مشروبات\" ونقل 2 منتجين إلى فئة \"الكل\". هل تريد المتابعة؟"_s);
    click(ask->buttons()->confirmButton());
    EXPECT_EQ(snack(), u"تم حذف الفئة بنجاح."_s);
    EXPECT_FALSE(screen->listedIds().contains(u"drinks"_s));
    // The 2 products of drinks now count as without a category, which also sets the warning
    // property, and the 7 categories become 6.
    EXPECT_EQ(metric("metricUncategorised"), u"2"_s);
    EXPECT_EQ(screen->metric("metricUncategorised")->property("warning"), true);
    EXPECT_EQ(metric("metricCategories"), u"6"_s);

    // Created past the screen, which must show the new tile without being opened again. The name
    // is a single word, so the id equals it.
    ASSERT_TRUE(admin().createCategory(u"فارغة"_s, QString()).done);
    click(tileButton(u"فارغة"_s, "deleteCategory"));
    // With no products to move, the question is the short one without a count.
    EXPECT_EQ(dialog<ConfirmDialog>("confirmDialog")->question(), u"هل تريد حذف فئة \"فارغة\"؟"_s);
    click(dialog<ConfirmDialog>("confirmDialog")->buttons()->cancelButton());
    EXPECT_TRUE(screen->listedIds().contains(u"فارغة"_s));

    signIn(realStoreSession(u"mansour.pos"_s));
    click(tileButton(u"kids"_s, "deleteCategory"));
    // For this session the refusal comes only after the question is confirmed. The category must
    // stay listed and the message must give the reason.
    click(dialog<ConfirmDialog>("confirmDialog")->buttons()->confirmButton());
    EXPECT_TRUE(screen->listedIds().contains(u"kids"_s));
    EXPECT_EQ(snack(), u"لا تملك صلاحية حذف السجلات."_s);
}

TEST_F(ProductCategoriesScreenTest, ShowProductsOpensTheFilteredProductsScreen) {
    QString wentTo;
    // Takes the place of the real navigation: it notes the route and returns true, so no other
    // screen is needed.
    container->read(navigatorProvider).setTarget([&](const QString& to, const QVariant&) {
        wentTo = to;
        return true;
    });
    open();
    click(tileButton(u"kids"_s, "showProducts"));
    EXPECT_EQ(wentTo, u"/dashboard/products"_s);
    // The chosen category reaches the products screen through this shared filter, so it has to be
    // set as well as the route.
    EXPECT_EQ(container->read(productCategoryFilterProvider).state(), u"kids"_s);
}

// The header's figures were white cards without icon or tint, and a tile's count bare text.
TEST_F(ProductCategoriesScreenTest, FiguresAndCountsArePillsTintedWithTheirColour) {
    open();
    // Returns a value, so it cannot use ASSERT. A missing pill gives an empty label and an invalid
    // colour, which makes the comparison fail instead of reading through null.
    const auto pill = [this](const char* name) {
        auto* p = dynamic_cast<FigurePill*>(screen->findChild<QWidget*>(QLatin1String(name)));
        EXPECT_NE(p, nullptr) << name;
        return p ? std::pair(p->label(), p->color()) : std::pair(QString(), QColor());
    };
    EXPECT_EQ(pill("metricCategories"), std::pair(u"الفئات"_s, AppColors::blue()));
    EXPECT_EQ(pill("metricProducts"), std::pair(u"المنتجات"_s, AppColors::green()));
    // Muted because the seed leaves no product without a category; the same pill is checked again
    // after a deletion.
    EXPECT_EQ(pill("metricUncategorised"), std::pair(u"بدون فئة"_s, AppColors::muted()));
    // Each figure has its icon beside the label.
    for (const char* name : {"metricCategories", "metricProducts", "metricUncategorised"}) {
        int icons = 0;
        for (const QLabel* l : screen->metric(name)->findChildren<QLabel*>()) {
            // Adds one for each label that has a picture and would be visible with the screen, so
            // a hidden icon does not count and a second one fails the test.
            icons += !l->pixmap().isNull() && l->isVisibleTo(screen.get());
        }
        EXPECT_EQ(icons, 1) << name;
    }

    // Each tile: its icon in a tinted square and its count in a pill, both in the tile's accent.
    const QList<QColor> accents{AppColors::blue(), AppColors::green(), AppColors::amber()};
    const QStringList ids = screen->listedIds();
    // Stops the test before ids[i] is read beyond the end of a shorter list.
    ASSERT_GE(ids.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QWidget* tile = screen->tile(ids[i]);
        auto* icon = dynamic_cast<TintedIconTile*>(tile->findChild<QWidget*>(u"categoryIcon"_s));
        auto* count = dynamic_cast<FigurePill*>(tile->findChild<QWidget*>(u"productCount"_s));
        ASSERT_TRUE(icon && count) << i;
        EXPECT_EQ(icon->color(), accents[i]) << i;
        EXPECT_EQ(count->color(), accents[i]) << i;
        // The space after the number matters: without it a count of 1 would also accept a text
        // that starts with 15.
        EXPECT_TRUE(count->valueText().startsWith(QString::number(screen->countFor(ids[i])) + u' '))
            << count->valueText().toStdString();
    }

    // Products without a category turn the pill amber.
    click(tileButton(u"drinks"_s, "deleteCategory"));
    click(dialog<ConfirmDialog>("confirmDialog")->buttons()->confirmButton());
    EXPECT_EQ(pill("metricUncategorised"), std::pair(u"بدون فئة"_s, AppColors::amber()));
    EXPECT_EQ(metric("metricUncategorised"), u"2"_s);
}

TEST_F(ProductCategoriesScreenTest, NothingIsCutInTheProgramsWindow) {
    // The room the screen has in the program's window at 1280x720 and 1366x768.
    for (const QSize size : {QSize(1060, 618), QSize(1146, 666)}) {
        open();
        // open() gives the screen 1280x720, so it is made smaller here and settled, to be laid out
        // anew before the texts are measured.
        screen->resize(size);
        settle();
        // cutTexts must find nothing at either size; the width printed on failure tells which of
        // the two it was.
        EXPECT_EQ(cutTexts(screen.get()), QStringList()) << size.width();
        keepPicture(*screen, u"product-categories"_s);
    }
}

}  // namespace
}  // namespace dovrel::test
