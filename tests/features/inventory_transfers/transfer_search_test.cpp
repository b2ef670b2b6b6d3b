#include "core/theme/app_theme.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/purchases/purchases_fixture.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Over a catalog larger than a slice the transfer screen's search ends on later turns of the
// loop, with keys arriving while it goes on. Each search ends with what the transfer rule offers
// (products the sending branch holds, active or not, whose names, barcode or SKU hold the
// trimmed query in any case), in catalog order, however the keys before it were typed; the
// count of what the branch holds follows the branch, not the search.
class TransferSearchTest : public PurchasesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override {
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    void waitForSearch() {
        QElapsedTimer waited;
        waited.start();
        while (screen->productModel()->isSearching() && waited.elapsed() < 20000) {
            QApplication::processEvents();
        }
    }
    // The ids the rule offers at the branch, and how many products it holds.
    std::pair<QStringList, int> offered(const QString& branchId, const QString& typed) {
        QStringList ids;
        int held = 0;
        for (const Product& p : catalog().state().products) {
            const int available = inventory().stockFor(branchId, p.id, p.stock);
            if (available > 0) ++held;
            if (TransferRules::isOffered(p, available, typed.trimmed().toLower())) ids << p.id;
        }
        return {ids, held};
    }

    std::unique_ptr<InventoryTransferScreen> screen;
};

TEST_F(TransferSearchTest, ASearchEndsWithWhatTheTransferRuleOffersWhateverWasTypedBefore) {
    QList<Product> products = searchableCatalog(30000);
    for (qsizetype i = 0; i < products.size(); i += 7) products[i].stock = 0;
    products[5].barcode = u"AB-77X"_s;
    products[6].barcode = u"ab-77y"_s;
    catalog().replaceProducts(products);
    // Nothing stored, but the branch holds some: offered there only.
    inventory().setStock(u"branch-main"_s, u"p-14"_s, 3);
    // Stored stock, but the branch holds none.
    inventory().setStock(u"branch-main"_s, u"p-15"_s, 0);
    screen = std::make_unique<InventoryTransferScreen>(*container);
    screen->resize(1280, 720);
    screen->show();
    TransferProductModel& model = *screen->productModel();

    struct Case {
        const char* name;
        QStringList typedBefore;  // keys that start searches the next key overtakes
        QString typed;
    };
    const Case cases[] = {
        {"everything the branch holds", {}, QString()},
        {"an Arabic name", {}, u"حليب"_s},
        {"a SKU typed in capitals with blanks around", {}, u" SKU-0014 "_s},
        {"a barcode in either case", {}, u"ab-77"_s},
        {"typed on over running searches", {u"م"_s, u"من"_s}, u"منت"_s},
        {"a key taken back over a running search", {u"عصير"_s}, u"عصي"_s},
        {"another word over a running search", {u"م"_s}, u"product 2"_s},
        {"nothing matches", {}, u"لا شيء"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& before : c.typedBefore) {
            screen->searchField()->setText(before);
            ASSERT_TRUE(model.isSearching());
        }
        screen->searchField()->setText(c.typed);
        waitForSearch();
        ASSERT_FALSE(model.isSearching());

        const auto [expected, held] = offered(u"branch-main"_s, c.typed);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            shown << model.productAt(row).id;
            ASSERT_EQ(model.availableAt(row),
                      inventory().stockFor(u"branch-main"_s, model.productAt(row).id,
                                           model.productAt(row).stock));
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(screen->noProducts()->isVisibleTo(screen.get()), expected.isEmpty());
        EXPECT_EQ(screen->metricTexts()[2], QString::number(held));
    }
    EXPECT_TRUE(offered(u"branch-main"_s, QString()).first.contains(u"p-14"_s));
    EXPECT_FALSE(offered(u"branch-main"_s, QString()).first.contains(u"p-15"_s));

    // Another sender: the search stays; the products and the count follow that branch.
    screen->searchField()->setText(u"منتج"_s);
    Q_EMIT screen->fromField()->activated(screen->fromField()->findData(karada));
    waitForSearch();
    const auto [atKarada, heldAtKarada] = offered(karada, u"منتج"_s);
    EXPECT_TRUE(atKarada.contains(u"p-15"_s));
    EXPECT_FALSE(atKarada.contains(u"p-14"_s));
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) shown << model.productAt(row).id;
    EXPECT_EQ(shown, atKarada);
    EXPECT_EQ(screen->searchField()->text(), u"منتج"_s);
    EXPECT_EQ(screen->metricTexts()[2], QString::number(heldAtKarada));
}

}  // namespace
}  // namespace dovrel::test
