/*
 * Drives a real PosScreen with simulated mouse clicks and typing to check two ways of recording a
 * shortage: the toolbar button and the button drawn inside a product tile. Both open the same
 * entry dialog, and after saving, the tests compare the stored entries, the screen's notice and
 * the cart. The fixture prepares the translator and an open shift before it builds the screen from
 * the shared container.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/pos/presentation/pos_notice_banner.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_product_model.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/sales_invoice/sales_store_fixture.h"
#include "features/shortages/application/shortage_views_controller.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class PosShortageButtonsTest : public test::SalesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            // The provider's value is only a pointer, so the fixture keeps ownership of the
            // translator, which must outlive whatever reads it through the container.
            return std::make_unique<Translator*>(&translator);
        });
        openShift();
        screen = std::make_unique<PosScreen>(*container);
        screen->resize(1366, 700);
        screen->show();
    }
    void TearDown() override {
        // The screen goes first, while the translator and container it was built with still exist.
        // The layout direction is application-wide, so it is put back for later tests.
        screen.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    // Polls for up to 2000 ms while events keep running, since the dialog may not be open when the
    // click returns. On timeout the result is null, so callers assert on it before use.
    ShortageEntryDialog* entryDialog() {
        ShortageEntryDialog* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                return (dialog = test::openDialog<ShortageEntryDialog>(
                            screen.get(), u"shortageEntryDialog"_s)) != nullptr;
            },
            2000);
        return dialog;
    }
    QStringList storedItems() {
        QStringList items;
        // Reads through the container rather than from widgets, so a match shows the entry was
        // really recorded.
        for (const ShortageEntry& e :
             container->read(shortageViewsProvider).listPage(std::nullopt, 50).entries) {
            items << e.itemName;
        }
        return items;
    }

    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<PosScreen> screen;
};

TEST_F(PosShortageButtonsTest, TheToolbarButtonRecordsAShortageWithoutAProduct) {
    QTest::mouseClick(screen->shortageButton(), Qt::LeftButton);
    ShortageEntryDialog* dialog = entryDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->manualSegment()->isChecked());
    test::typeText(dialog->itemNameField(), u"أكياس"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    test::settle();
    EXPECT_EQ(storedItems(), QStringList{u"أكياس"_s});
    EXPECT_EQ(screen->notice()->text(), u"تمت إضافة سجل نقص جديد بنجاح."_s);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
}

TEST_F(PosShortageButtonsTest, ATilesShortageButtonRecordsItsProductAndTheRestOfTheTileSells) {
    QListView* grid = screen->grid();
    const QModelIndex first = grid->model()->index(0, 0);
    // The tile button is painted by the delegate and is no widget, so its position has to be
    // computed. Rect, direction and font are copied from the grid so that the delegate lays the
    // button out for this tile.
    QStyleOptionViewItem option;
    option.rect = grid->visualRect(first);
    option.direction = grid->layoutDirection();
    option.font = grid->font();
    const auto* delegate = static_cast<PosProductDelegate*>(grid->itemDelegate());
    const QPoint button = delegate->shortageButtonRect(option, first).center().toPoint();
    ASSERT_TRUE(option.rect.contains(button));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
    ShortageEntryDialog* dialog = entryDialog();
    ASSERT_NE(dialog, nullptr);
    const Product product = static_cast<PosProductModel*>(grid->model())->productAt(0);
    EXPECT_TRUE(dialog->productsSegment()->isChecked());
    EXPECT_EQ(dialog->form().productId, product.id);
    // Copied before saving, because the dialog should not be relied on after it is accepted.
    const QString itemName = dialog->form().itemName;
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    test::settle();
    EXPECT_EQ(storedItems(), QStringList{itemName});
    EXPECT_EQ(screen->notice()->text(), u"تمت إضافة "_s + itemName + u" إلى النواقص مباشرة."_s);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());

    // Same tile, but at its centre instead of on the button: the cart goes from empty to one line.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, option.rect.center());
    EXPECT_EQ(pos().state().cartItems.size(), 1);
}

}  // namespace
}  // namespace dovrel
