/*
 * Runs one set of tests over five settings records that share the same life cycle: mapped to JSON
 * keys, built from the store, saved, and rebuilt when the store changes. Each case struct supplies
 * the types, the provider, the keys and a sample record, and the typed tests know nothing else
 * about it. A test compares three views: the record held by the controller, the rows in the store,
 * and the record the mapping reads back from those rows. Anything the first build should see must
 * be stored before the provider is read.
 */
#include "settings_store_fixture.h"

#include "features/settings/application/settings_providers.h"

#include <QCoreApplication>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// One row of the table of settings records: the record, how it is held and stored, and a
// value that differs from the defaults in every field.
struct StoreCase {
    using Record = StoreSettings;
    using Mapping = StoreSettingsMapping;
    // A reference to the shared provider object, the same one that the container is asked to read,
    // invalidate and look up.
    static const Provider<StoreSettingsController>& provider() { return storeSettingsProvider; }
    // In the order toMap writes them, not alphabetical; the first typed test compares the order
    // too.
    static QStringList keys() {
        return {"store_name"_L1,       "store_logo_path"_L1,  "store_phone"_L1,
                "store_alt_phone"_L1,  "store_address"_L1,    "store_email"_L1,
                "store_currency"_L1,   "store_tax_number"_L1, "store_footer_note"_L1,
                "store_invoice_message"_L1};
    }
    static Record changed() {
        return Record{u"متجر النور"_s,        u"/home/shop/logo.png"_s, u"07801112222"_s,
                      u"07703334444"_s,       u"البصرة"_s,              u"shop@example.test"_s,
                      u"USD"_s,               u"TX-9"_s,                u"مع السلامة"_s,
                      u"أهلاً"_s};
    }
};

struct InvoiceCase {
    using Record = InvoiceDesignSettings;
    using Mapping = InvoiceDesignSettingsMapping;
    static const Provider<InvoiceDesignSettingsController>& provider() {
        return invoiceDesignSettingsProvider;
    }
    static QStringList keys() {
        return {"invoice_show_store_name"_L1, "invoice_show_logo"_L1,
                "invoice_show_phone"_L1,      "invoice_show_address"_L1,
                "invoice_show_tax_number"_L1, "invoice_show_barcode"_L1,
                "invoice_paper_size"_L1,      "invoice_font_scale"_L1,
                "invoice_header_text"_L1,     "invoice_footer_text"_L1,
                "invoice_show_discount"_L1,   "invoice_show_tax"_L1,
                "invoice_show_cashier"_L1,    "invoice_show_branch"_L1};
    }
    // Filled by position, so the flags before the paper size and those after the footer text must
    // follow the record's order. The two tax flags are true here because they are off by default;
    // the other flags go the opposite way.
    static Record changed() {
        return Record{false, false, false, false, true,  false, u"A4"_s, 1.25,
                      u"فاتورة"_s, u"شكراً"_s, false, true, false, false};
    }
};

struct LabelCase {
    using Record = LabelDesignSettings;
    using Mapping = LabelDesignSettingsMapping;
    static const Provider<LabelDesignSettingsController>& provider() {
        return labelDesignSettingsProvider;
    }
    static QStringList keys() {
        return {"label_size"_L1,          "label_columns"_L1,       "label_rows"_L1,
                "label_show_product_name"_L1, "label_show_price"_L1, "label_show_barcode"_L1,
                "label_show_category"_L1, "label_font_scale"_L1,    "label_barcode_scale"_L1,
                "label_margin"_L1,        "label_padding"_L1};
    }
    // The integers are columns and rows, and the four reals are font scale, barcode scale, margin
    // and padding. They are exact in binary, so the round trip through JSON can be compared with
    // plain equality.
    static Record changed() {
        return Record{u"40x25"_s, 3, 8, false, false, false, true, 1.5, 0.75, 2.5, 3.25};
    }
};

struct OperationalCase {
    using Record = OperationalSettings;
    using Mapping = OperationalSettingsMapping;
    static const Provider<OperationalSettingsController>& provider() {
        return operationalSettingsProvider;
    }
    static QStringList keys() {
        return {"include_pos_sales_in_daily_income"_L1, "include_credit_sales_in_daily_income"_L1,
                "include_expenses_in_daily_summary"_L1, "allow_negative_stock_sales"_L1,
                "focus_quantity_after_adding_product"_L1};
    }
    // Same order as keys() above. The second and fourth switches are off by default, so they turn
    // on here while the rest turn off.
    static Record changed() { return Record{false, true, false, true, false}; }
};

struct SystemCase {
    using Record = SystemPreferences;
    using Mapping = SystemPreferencesMapping;
    static const Provider<SystemPreferencesController>& provider() {
        return systemPreferencesProvider;
    }
    static QStringList keys() {
        return {"system_language_code"_L1,         "system_theme_mode"_L1,
                "system_interface_scale"_L1,       "system_date_format"_L1,
                "system_notifications_enabled"_L1, "system_welcome_message"_L1,
                "system_auto_check_updates"_L1};
    }
    // Includes a scale of 1.25 and both flags turned off, so texts, a real and booleans all go
    // through the mapping.
    static Record changed() {
        return Record{u"en"_s, u"dark"_s, 1.25, u"dd/MM/yyyy"_s, false, u"Welcome"_s, false};
    }
};

// Adds nothing to the fixture but the type parameter. The typed tests derive from a base that
// depends on it, so fixture members have to be reached through this->.
template <typename Case>
class SettingsRecordTest : public SettingsStoreTest {};

using Cases = ::testing::Types<StoreCase, InvoiceCase, LabelCase, OperationalCase, SystemCase>;
// Each test below runs once per type in Cases, 30 runs for six tests and five records. A new
// record needs a struct with Record, Mapping, provider(), keys() and changed(), and a place in
// that list.
TYPED_TEST_SUITE(SettingsRecordTest, Cases);

TYPED_TEST(SettingsRecordTest, MapsEveryFieldToItsKeyInTheFixedOrder) {
    using Mapping = typename TypeParam::Mapping;
    using Record = typename TypeParam::Record;
    // A default record must write its full set of keys too; a key left out for a default value
    // would fail here.
    EXPECT_EQ(keysOf(Mapping::toMap(Record{})), TypeParam::keys());
    const nlohmann::ordered_json changed = Mapping::toMap(TypeParam::changed());
    EXPECT_EQ(keysOf(changed), TypeParam::keys());
    QStringList unreadable;
    // Since changed() differs from the defaults in every field, a field that fromMap forgets would
    // come back as its default and fail.
    EXPECT_EQ(Mapping::fromMap(changed, &unreadable), TypeParam::changed());
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u',').toStdString();
}

TYPED_TEST(SettingsRecordTest, SaveWritesEveryKeyOnlyAndTheNextBuildReadsThemBack) {
    const nlohmann::ordered_json users = {{{"id", "u1"}}};
    // A row of another feature, which the save must leave alone. It also makes the store
    // non-empty, so building the operational settings does not write its defaults first.
    this->store->savePosSettings({{"users_records", users}});

    auto& controller = this->container->read(TypeParam::provider());
    EXPECT_EQ(controller.state(), typename TypeParam::Record{});
    ASSERT_TRUE(controller.save(TypeParam::changed()));
    EXPECT_EQ(controller.state(), TypeParam::changed());

    // storedKeys() is alphabetical while keys() is in mapping order, so the expected list is
    // sorted after the foreign key is added.
    EXPECT_EQ(this->storedKeys(), sorted(TypeParam::keys() << "users_records"_L1));
    EXPECT_EQ(this->stored()["users_records"], users);

    // Without this the next read would return the controller that already holds the changed record
    // and would prove nothing about the rows. The new one is fetched from the container, not
    // through the old reference.
    this->container->invalidate(TypeParam::provider());
    EXPECT_EQ(this->container->read(TypeParam::provider()).state(), TypeParam::changed());
}

TYPED_TEST(SettingsRecordTest, AStoredValueIsReadWhileTheControllerIsBuilt) {
    // Written through the mapping alone, so no controller exists before the read being tested.
    this->store->savePosSettings(TypeParam::Mapping::toMap(TypeParam::changed()));
    auto& controller = this->container->read(TypeParam::provider());
    // No event-loop turn in between: nothing can act on the defaults first.
    EXPECT_EQ(controller.state(), TypeParam::changed());

    // A save right after the build stays, in memory and in the store.
    const typename TypeParam::Record defaults{};
    ASSERT_TRUE(controller.save(defaults));
    // Delivers queued events, so a load that was still pending would now overwrite the saved
    // defaults and be caught.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), defaults);
    EXPECT_EQ(TypeParam::Mapping::fromMap(this->stored()), defaults);
}

TYPED_TEST(SettingsRecordTest, WithoutAStoreTheDefaultsStayAndSavesChangeTheStateOnly) {
    this->store->clearAuthSession();
    // If a database were still open, the saves below would reach it and the test would check
    // something else.
    ASSERT_FALSE(this->store->hasOperationalDatabase());
    auto& controller = this->container->read(TypeParam::provider());
    EXPECT_EQ(controller.state(), typename TypeParam::Record{});
    // With no store to write to, save() reports success; false is kept for a write that was tried
    // and failed.
    EXPECT_TRUE(controller.save(TypeParam::changed()));
    EXPECT_EQ(controller.state(), TypeParam::changed());

    this->store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    // The provider is not read again before this check, because building the operational settings
    // on an empty store writes rows.
    EXPECT_TRUE(this->stored().empty());
}

TYPED_TEST(SettingsRecordTest, AFailedWriteKeepsTheNewRecordAndSaysSo) {
    auto& controller = this->container->read(TypeParam::provider());
    // The table goes only after the build, so the controller starts normally and the save is the
    // step that fails.
    this->operationalFile()->exec(QStringLiteral("DROP TABLE settings_pos"));
    EXPECT_FALSE(controller.save(TypeParam::changed()));
    EXPECT_EQ(controller.state(), TypeParam::changed());
}

TYPED_TEST(SettingsRecordTest, TheStoreScopeSwitchRebuildsFromTheNewStore) {
    ASSERT_TRUE(this->container->read(TypeParam::provider()).save(TypeParam::changed()));
    // Saving the session opens the other store, but the controller already built still holds the
    // first store's record.
    this->store->saveAuthSession(storeSession(QStringLiteral("s-2")));
    this->container->refreshTenantScopedProviders();
    // The refresh only drops the controller. Nothing is rebuilt until the next read, which then
    // sees the new store.
    EXPECT_FALSE(this->container->exists(TypeParam::provider()));
    EXPECT_EQ(this->container->read(TypeParam::provider()).state(),
              typename TypeParam::Record{});
}

}  // namespace
}  // namespace dovrel::test
