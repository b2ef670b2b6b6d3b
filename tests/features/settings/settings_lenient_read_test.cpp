/*
 * Pins down how stored JSON values become settings fields when they have the wrong type, range or
 * form. The first group feeds one-key maps straight to the mappings: a value that can't be taken
 * leaves its field at the default and puts its key in the unreadable list. The second group goes
 * through the store and the controllers, where that distinction decides which rows a save may
 * overwrite. Rows are planted with storeRawSetting, since a normal save would not produce such
 * values.
 */
#include "settings_store_fixture.h"

#include "features/settings/application/settings_providers.h"
#include "features/settings/data/invoice_design_settings_mapping.h"
#include "features/settings/data/label_design_settings_mapping.h"
#include "features/settings/data/store_settings_mapping.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// A map with a single key, so the other fields of the record show their defaults. The text must
// itself be valid JSON, because parse throws otherwise; NaN can therefore only be given as a
// quoted text.
nlohmann::ordered_json oneValue(const char* key, const char* jsonText) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[key] = nlohmann::ordered_json::parse(jsonText);
    return map;
}

// One table row for real, whole number and flag tests alike: expected is a double that the tests
// cast to int or compare with 1.
struct Case {
    const char* stored;  // JSON text of the stored value
    double expected;
    bool unreadable;
};

// The default scale is 1.0, so a refused value shows as 1.0 and only the unreadable list tells it
// from a stored 1. Null counts as not set and is not reported. "1e999" is refused because it
// overflows a double, and "1,5" because a comma is no decimal point here.
TEST(SettingsLenientRead, RealsComeFromNumbersOrNumberTextsAndMustBeFinite) {
    const Case cases[] = {
        {"1", 1.0, false},          {"1.25", 1.25, false},     {"\"1.5\"", 1.5, false},
        {"\" 2 \"", 2.0, false},    {"null", 1.0, false},      {"\"NaN\"", 1.0, true},
        {"\"Infinity\"", 1.0, true}, {"\"-inf\"", 1.0, true},   {"\"1e999\"", 1.0, true},
        {"\"1,5\"", 1.0, true},     {"\"abc\"", 1.0, true},    {"true", 1.0, true},
        {"[2]", 1.0, true},
    };
    for (const Case& c : cases) {
        QStringList unreadable;
        const auto read = InvoiceDesignSettingsMapping::fromMap(
            oneValue("invoice_font_scale", c.stored), &unreadable);
        EXPECT_EQ(read.fontScale, c.expected) << c.stored;
        EXPECT_EQ(unreadable, c.unreadable ? QStringList{"invoice_font_scale"_L1} : QStringList{})
            << c.stored;
    }
}

// The default is 2 columns. 3.7 becomes 3 and -2.9 becomes -2, since the fraction is dropped, not
// rounded. 1e10 is above the largest int, 2147483647, so it is refused rather than wrapped. A
// negative number passes this read; no lower limit is applied.
TEST(SettingsLenientRead, WholeNumbersAreCutTowardZeroAndMustFit) {
    const Case cases[] = {
        {"3", 3, false},        {"3.7", 3, false},       {"-2.9", -2, false},
        {"\"3\"", 3, false},    {"\"4.9\"", 4, false},   {"1e10", 2, true},
        {"\"NaN\"", 2, true},   {"false", 2, true},      {"{}", 2, true},
    };
    for (const Case& c : cases) {
        QStringList unreadable;
        const auto read =
            LabelDesignSettingsMapping::fromMap(oneValue("label_columns", c.stored), &unreadable);
        EXPECT_EQ(read.columns, static_cast<int>(c.expected)) << c.stored;
        // The label's other number must stay at its default, whatever happens to the columns.
        EXPECT_EQ(read.rows, 5) << c.stored;
        EXPECT_EQ(unreadable.size(), c.unreadable ? 1 : 0) << c.stored;
    }
}

// Stricter than the number fields, which accept number texts: the text "true" and the number 1 are
// both refused and reported.
TEST(SettingsLenientRead, FlagsTakeJsonBooleansOnly) {
    // invoice_show_tax is off by default, so a value that is not taken shows as off.
    const Case cases[] = {
        {"true", 1, false}, {"false", 0, false}, {"\"true\"", 0, true}, {"1", 0, true},
    };
    for (const Case& c : cases) {
        QStringList unreadable;
        const auto read = InvoiceDesignSettingsMapping::fromMap(
            oneValue("invoice_show_tax", c.stored), &unreadable);
        EXPECT_EQ(read.showTax, c.expected == 1) << c.stored;
        EXPECT_EQ(unreadable.size(), c.unreadable ? 1 : 0) << c.stored;
    }
}

// A number or boolean is turned into its text instead of being refused. A phone stored as a number
// has no leading zero, and none is added: 7700000000 stays ten digits. Null gives the default
// phone without a report.
TEST(SettingsLenientRead, TextsTakeAnyValueInTextForm) {
    const std::pair<const char*, QString> cases[] = {
        {"\"0770\"", u"0770"_s},   {"7700000000", u"7700000000"_s}, {"1.5", u"1.5"_s},
        {"true", u"true"_s},       {"null", u"07700000000"_s},
    };
    for (const auto& [stored, expected] : cases) {
        QStringList unreadable;
        EXPECT_EQ(StoreSettingsMapping::fromMap(oneValue("store_phone", stored), &unreadable).phone,
                  expected)
            << stored;
        EXPECT_TRUE(unreadable.isEmpty()) << stored;
    }
}

TEST(SettingsLenientRead, OneBadValueCostsOnlyItsOwnField) {
    const auto values = nlohmann::ordered_json::parse(
        R"({"invoice_show_logo": "true", "invoice_header_text": "فاتورة", "invoice_show_tax": true,
            "invoice_font_scale": 2})");
    QStringList unreadable;
    const auto read = InvoiceDesignSettingsMapping::fromMap(values, &unreadable);
    // The logo flag came as a text, so it keeps its default. The whole number 2 is taken as the
    // real 2.0, and the header and tax values arrive as stored.
    EXPECT_EQ(read, InvoiceDesignSettings{}.copyWith(
                        {.fontScale = 2.0, .headerText = u"فاتورة"_s, .showTax = true}));
    EXPECT_EQ(unreadable, QStringList{"invoice_show_logo"_L1});
}

TEST(SettingsLenientRead, TheCurrencyIsAlwaysACatalogCode) {
    // Case and outer spaces are ignored and a symbol such as "$" is looked up too. An unknown
    // code, an empty text, a number or null ends up as IQD.
    const std::pair<const char*, const char*> stored[] = {
        {"\"usd\"", "USD"}, {"\" kwd \"", "KWD"}, {"\"$\"", "USD"}, {"\"\"", "IQD"},
        {"\"XYZ\"", "IQD"}, {"5", "IQD"},         {"null", "IQD"},
    };
    for (const auto& [text, code] : stored) {
        EXPECT_EQ(StoreSettingsMapping::fromMap(oneValue("store_currency", text)).currency,
                  QLatin1String(code))
            << text;
    }

    StoreSettings typed;
    // A direct assignment bypasses the normal form. copyWith brings it back even when the currency
    // is not among the changes, and toMap does the same on the way out.
    typed.currency = u"eur"_s;
    EXPECT_EQ(typed.copyWith({}).currency, u"EUR"_s);
    EXPECT_EQ(typed.copyWith({.phone = u"1"_s}).currency, u"EUR"_s);
    EXPECT_EQ(typed.copyWith({.currency = u"د.ع"_s}).currency, u"IQD"_s);
    EXPECT_EQ(StoreSettingsMapping::toMap(typed)["store_currency"], "EUR");
}

using SettingsLenientStore = SettingsStoreTest;

TEST_F(SettingsLenientStore, TheCurrencyIsHeldAndWrittenInNormalForm) {
    // Planted as raw JSON text, because toMap would already have turned it into "USD".
    storeRawSetting(u"store_currency"_s, u"\"usd\""_s);
    auto& controller = container->read(storeSettingsProvider);
    EXPECT_EQ(controller.state().currency, u"USD"_s);

    StoreSettings typed = controller.state();
    typed.currency = u"kwd"_s;
    // The record handed in still says "kwd"; save() must normalise it for both the state and the
    // row.
    ASSERT_TRUE(controller.save(typed));
    EXPECT_EQ(controller.state().currency, u"KWD"_s);
    EXPECT_EQ(stored()["store_currency"], "KWD");
}

TEST_F(SettingsLenientStore, AnUnreadableValueStaysStoredUntilItsFieldIsChanged) {
    storeRawSetting(u"invoice_show_logo"_s, u"\"yes\""_s);
    storeRawSetting(u"invoice_header_text"_s, u"\"فاتورة\""_s);
    auto& controller = container->read(invoiceDesignSettingsProvider);
    EXPECT_TRUE(controller.state().showLogo);
    EXPECT_EQ(controller.state().headerText, u"فاتورة"_s);

    // Only showTax differs from the held record. The 13 other keys get their values, while the
    // logo row keeps "yes", which makes 14 in all.
    ASSERT_TRUE(controller.save(controller.state().copyWith({.showTax = true})));
    EXPECT_EQ(stored()["invoice_show_logo"], "yes");
    EXPECT_EQ(stored()["invoice_show_tax"], true);
    EXPECT_EQ(storedKeys().size(), 14);

    // showLogo was held as true, the default, so false is a change by the user and replaces the
    // unreadable text.
    ASSERT_TRUE(controller.save(controller.state().copyWith({.showLogo = false})));
    EXPECT_EQ(stored()["invoice_show_logo"], false);
}

TEST_F(SettingsLenientStore, AnUnreadableRowOfAnotherFeatureDoesNotStopTheRestore) {
    store->savePosSettings({{"store_name", "متجر"}});
    storeRawSetting(u"broken"_s, u"{not json"_s);
    // Confirms that one malformed row makes a read of the whole table fail, so the restore below
    // can't be relying on that call.
    ASSERT_THROW(store->loadPosSettings(), std::exception);

    EXPECT_EQ(container->read(storeSettingsProvider).state().storeName, u"متجر"_s);
}

TEST_F(SettingsLenientStore, AStoreThatCannotBeReadIsOnlyWrittenWhereTheUserChangedIt) {
    store->savePosSettings({{"store_name", "متجر"}, {"store_phone", "0780"}});
    storeRawSetting(u"store_address"_s, u"{not json"_s);

    auto& controller = container->read(storeSettingsProvider);
    // Here the malformed row is one of the record's own keys, and the whole record falls back to
    // defaults. The name and phone are held as defaults although their rows are intact.
    EXPECT_EQ(controller.state(), StoreSettings{});
    // Writing all ten keys now would replace the intact name and phone with defaults. Only the
    // email differs from the held record, so only its row is added.
    ASSERT_TRUE(controller.save(controller.state().copyWith({.email = u"a@b.test"_s})));

    // Plain SQL, since loadPosSettings throws on the malformed address. The values come back as
    // stored JSON text, which is why the expected texts carry quotes.
    const auto rows = operationalFile()->query(
        QStringLiteral("SELECT key, value FROM settings_pos ORDER BY key"));
    QStringList keyValues;
    for (const DbRow& row : rows) {
        keyValues << row.requiredText(u"key"_s) + u'=' + row.requiredText(u"value"_s);
    }
    EXPECT_EQ(keyValues, (QStringList{u"store_address={not json"_s, u"store_email=\"a@b.test\""_s,
                                      u"store_name=\"متجر\""_s, u"store_phone=\"0780\""_s}));
}

}  // namespace
}  // namespace dovrel::test
