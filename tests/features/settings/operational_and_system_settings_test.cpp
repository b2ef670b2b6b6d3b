/*
 * Builds the settings controllers over the fixture's store and checks which rows a build, an
 * update or a save leaves behind. A controller takes its starting record from the rows present at
 * its first read, so each test prepares the store before that read. Afterwards the record in
 * memory is compared with state(), and the rows with stored() and storedKeys().
 */
#include "settings_store_fixture.h"

#include "features/settings/application/settings_providers.h"

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using OperationalAndSystemSettings = SettingsStoreTest;

// Alphabetical, to match the order storedKeys() returns; the mapping itself writes the keys in
// another order.
const QStringList operationalKeys = {
    u"allow_negative_stock_sales"_s, u"focus_quantity_after_adding_product"_s,
    u"include_credit_sales_in_daily_income"_s, u"include_expenses_in_daily_summary"_s,
    u"include_pos_sales_in_daily_income"_s};

TEST_F(OperationalAndSystemSettings, AStoreWithoutSettingsGetsOnlyTheSwitchesWritten) {
    container->read(storeSettingsProvider);
    container->read(invoiceDesignSettingsProvider);
    container->read(labelDesignSettingsProvider);
    container->read(systemPreferencesProvider);
    EXPECT_TRUE(stored().empty());

    // This first read writes the five defaults because no row exists yet. A row written by one of
    // the four reads above would have prevented that, as the next test shows.
    EXPECT_EQ(container->read(operationalSettingsProvider).state(), OperationalSettings{});
    EXPECT_EQ(storedKeys(), operationalKeys);
    EXPECT_EQ(OperationalSettingsMapping::fromMap(stored()), OperationalSettings{});
}

TEST_F(OperationalAndSystemSettings, OtherSettingsButNoSwitchesMeansDefaultsAndNoWrite) {
    store->savePosSettings({{"store_name", "متجر"}});
    EXPECT_EQ(container->read(operationalSettingsProvider).state(), OperationalSettings{});
    EXPECT_EQ(storedKeys(), QStringList{u"store_name"_s});
}

TEST_F(OperationalAndSystemSettings, UpdateChangesTheGivenSwitchesAndWritesAllFive) {
    store->savePosSettings(OperationalSettingsMapping::toMap(
        OperationalSettings{}.copyWith({.includeCreditSalesInDailyIncome = true})));
    auto& controller = container->read(operationalSettingsProvider);
    // With the rows gone, update() must take the credit sales switch from the controller's memory;
    // merging into the stored rows would lose it.
    store->deletePosSettings(operationalKeys);

    ASSERT_TRUE(controller.update({.allowNegativeStockSales = true}));
    const OperationalSettings expected = OperationalSettings{}.copyWith(
        {.includeCreditSalesInDailyIncome = true, .allowNegativeStockSales = true});
    EXPECT_EQ(controller.state(), expected);
    EXPECT_EQ(storedKeys(), operationalKeys);
    EXPECT_EQ(OperationalSettingsMapping::fromMap(stored()), expected);
}

TEST_F(OperationalAndSystemSettings, PreferencesKeepTheStoredThemeAndScaleThroughACopy) {
    store->savePosSettings({{"system_theme_mode", "dark"}, {"system_interface_scale", 1.25}});
    auto& controller = container->read(systemPreferencesProvider);

    // Copying state() carries "dark" and 1.25 along. The save then writes all seven keys, though
    // only two had rows before.
    ASSERT_TRUE(controller.save(controller.state().copyWith({.welcomeMessage = u"أهلاً"_s})));
    SystemPreferences expected;
    expected.themeMode = u"dark"_s;
    expected.interfaceScale = 1.25;
    expected.welcomeMessage = u"أهلاً"_s;
    EXPECT_EQ(controller.state(), expected);
    EXPECT_EQ(storedKeys().size(), 7);
    EXPECT_EQ(SystemPreferencesMapping::fromMap(stored()), expected);
}

}  // namespace
}  // namespace dovrel::test
