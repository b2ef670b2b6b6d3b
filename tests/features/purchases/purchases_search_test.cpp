#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/purchases/domain/purchase_draft.h"
#include "features/purchases/presentation/purchase_product_model.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/purchases/purchases_fixture.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Over a catalog larger than a slice the purchases screen's search ends on later turns of the
// loop, with keys arriving while it goes on. Each search ends with what the purchase rule lists
// over the catalog (active products whose names, barcode or SKU hold the trimmed query in any
// case), in catalog order, however the keys before it were typed.
class PurchasesSearchTest : public PurchasesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
    }
    void TearDown() override {
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<PurchasesScreen> screen;
};

TEST_F(PurchasesSearchTest, ASearchEndsWithWhatThePurchaseRuleListsWhateverWasTypedBefore) {
    QList<Product> products = searchableCatalog(30000);
    products[5].barcode = u"AB-77X"_s;  // letters a scanner writes in capitals
    products[6].barcode = u"ab-77y"_s;
    catalog().replaceProducts(products);
    screen = std::make_unique<PurchasesScreen>(*container);
    screen->resize(1280, 720);
    screen->show();
    PurchaseProductModel& model = *screen->productModel();

    struct Case {
        const char* name;
        QStringList typedBefore;  // keys that start searches the next key overtakes
        QString typed;
        qsizetype found = -1;  // how many the rule lists, where the case is about that
    };
    const Case cases[] = {
        {"an Arabic name", {}, u"حليب"_s},
        {"English in capitals with blanks around", {}, u"  PRODUCT 12 "_s},
        {"a SKU in small letters", {}, u"sku-0012"_s},
        {"a barcode in either case", {}, u"ab-77"_s, 2},
        {"a barcode's digits", {}, u"620001"_s},
        {"typed on over running searches", {u"م"_s, u"من"_s}, u"منت"_s},
        {"a key taken back over a running search", {u"مياه"_s}, u"مياه"_s.left(3)},
        {"another word over a running search", {u"م"_s}, u"كوب"_s},
        {"nothing matches", {}, u"لا شيء"_s, 0},
        {"cleared over a running search", {u"ع"_s}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& before : c.typedBefore) {
            screen->searchField()->setText(before);
            // The key after it arrives while this search still goes on.
            ASSERT_TRUE(model.isSearching());
        }
        screen->searchField()->setText(c.typed);
        QElapsedTimer waited;
        waited.start();
        while (model.isSearching() && waited.elapsed() < 20000) QApplication::processEvents();
        ASSERT_FALSE(model.isSearching());

        const QString lowered = c.typed.trimmed().toLower();
        QStringList expected;
        for (const Product& p : catalog().state().products) {
            if (PurchaseDraft::isListed(p, lowered)) expected << p.id;
        }
        if (c.found >= 0) {
            EXPECT_EQ(expected.size(), c.found);
        }
        QStringList listed;
        for (int row = 0; row < model.rowCount(); ++row) listed << model.productAt(row).id;
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(screen->emptyProducts()->isVisibleTo(screen.get()), expected.isEmpty());
        EXPECT_EQ(screen->productList()->isVisibleTo(screen.get()), !expected.isEmpty());
    }
}

}  // namespace
}  // namespace dovrel::test
