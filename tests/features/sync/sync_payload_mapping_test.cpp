/*
 * Passes JSON text to readSyncPayload and checks the typed lists that come out: which loose values
 * are converted, which missing fields get a default, and which shapes are refused. The lists in a
 * SyncPayload behave as optionals, so a test can tell a key that was absent from one that came
 * with an empty list. Refusals arrive as a SyncPayloadError whose message ends with the path of
 * the bad value. The tests share a fixed read time and two small helpers but no changing state, so
 * they can run in any order.
 */
#include "core/config/build_settings.h"
#include "features/sync/data/sync_payload_error.h"
#include "features/sync/data/sync_payload_reader.h"

#include <gtest/gtest.h>

#include <limits>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;
using namespace Qt::Literals::StringLiterals;

// Stands in for the clock, so results are repeatable. The reader falls back to it when a payment's
// paid_at cannot be parsed, as the "bad time" case below checks.
const TimePoint kReadTime = localTime(2026, 4, 19, 12);

// The text has to be valid JSON: broken syntax would throw the parser's own exception, not the
// SyncPayloadError the last test catches.
SyncPayload read(const char* text) { return readSyncPayload(Json::parse(text), kReadTime); }

// Builds the product expected from an entry that gives just an id and names. The two unit names
// are what the reader fills in when their keys are missing; other fields keep the defaults of
// Product, so a test sets only what differs.
Product product(const char* id, const char* nameAr, const char* nameEn) {
    Product p;
    p.id = QString::fromUtf8(id);
    p.nameAr = QString::fromUtf8(nameAr);
    p.nameEn = QString::fromUtf8(nameEn);
    p.unitNameAr = QStringLiteral("حبة");
    p.unitNameEn = QStringLiteral("Piece");
    return p;
}

TEST(SyncPayloadMapping, ProductsAreReadLenientlyWithTheirDefaults) {
    const SyncPayload payload = read(R"({"products": [
        {"id": "p1", "name": "Tea", "price": "12.5", "stock": 3.9, "cost": 7,
         "sku": "SKU-1", "barcode": 6281000, "category_id": "drinks", "is_new": true},
        {"id": 42, "name_ar": "قهوة", "name_en": "Coffee", "unit_name_ar": "كيس",
         "unit_name_en": "Bag", "stock": "lots", "price": "NaN", "is_new": null},
        {"name": null, "price": null, "stock": "7"}
    ]})");
    // Stops the test here if the list is missing, since the lines below dereference it.
    ASSERT_TRUE(payload.products);

    // A lone "name" fills both languages. The price arrives as text and becomes 12.5, the numeric
    // barcode becomes text, and a stock of 3.9 is cut to 3, not rounded to 4.
    Product tea = product("p1", "Tea", "Tea");
    tea.sku = QStringLiteral("SKU-1");
    tea.barcode = QStringLiteral("6281000");
    tea.categoryId = QStringLiteral("drinks");
    tea.price = 12.5;
    tea.cost = 7;
    tea.stock = 3;
    tea.isNew = true;
    // The numeric id 42 becomes the text "42". A null is_new counts as not given, whereas the text
    // "yes" is refused in the last test.
    Product coffee = product("42", "قهوة", "Coffee");
    coffee.unitNameAr = QStringLiteral("كيس");
    coffee.unitNameEn = QStringLiteral("Bag");
    // A missing id turns into the text "null", but a null name turns into an empty one. Expected
    // values here must keep that difference.
    Product unnamed = product("null", "", "");
    unnamed.stock = 7;

    ASSERT_EQ(payload.products->size(), 3);
    EXPECT_EQ(payload.products->at(0), tea);
    EXPECT_EQ(payload.products->at(1), coffee);  // letters and NaN read as 0
    EXPECT_EQ(payload.products->at(2), unnamed);
    // The entry has neither of these keys, so 5 and true are defaults.
    EXPECT_EQ(payload.products->at(2).minStock, 5);
    EXPECT_TRUE(payload.products->at(2).isActive);
}

// Guards against reading stock through a double, which holds whole numbers exactly only up to
// 2^53: the largest 64-bit value, 9223372036854775807, would come back as 9223372036854775808.
TEST(SyncPayloadMapping, StocksAreReadWholeUpTo64Bits) {
    // As the server writes them: 64-bit integers, a figure as text, a real; then past 64 bits.
    const Json sent = {
        {"products",
         Json::array({{{"id", "big"}, {"stock", std::int64_t{5000000000}}},
                      {{"id", "full"}, {"stock", std::numeric_limits<std::int64_t>::max()}},
                      {{"id", "least"}, {"stock", std::numeric_limits<std::int64_t>::min()}},
                      {{"id", "text"}, {"stock", " -3000000000 "}},
                      {{"id", "real"}, {"stock", 5000000000.9}},
                      {{"id", "past"}, {"stock", std::uint64_t{9223372036854775808u}}},
                      {{"id", "past text"}, {"stock", "9223372036854775808"}},
                      {{"id", "past real"}, {"stock", 1e19}}})}};
    // Written out and parsed again so that the numbers have the types the parser gives them, as in
    // a real answer, and not those used to build the object.
    const SyncPayload payload = readSyncPayload(Json::parse(sent.dump()), kReadTime);
    ASSERT_TRUE(payload.products);
    QList<qint64> stocks;
    for (const Product& p : *payload.products) stocks << p.stock;
    // Text is trimmed before it is read, and 5000000000.9 loses its fraction. The last three lie
    // outside the range, the first of them by just one, and become 0 instead of being clamped to
    // the maximum.
    EXPECT_EQ(stocks, (QList<qint64>{5000000000, std::numeric_limits<qint64>::max(),
                                     std::numeric_limits<qint64>::min(), -3000000000,
                                     5000000000, 0, 0, 0}));
}

TEST(SyncPayloadMapping, CategoriesBranchesCustomersAndPaymentMethods) {
    const SyncPayload payload = read(R"({
        "categories": [{"id": "all", "name": "Everything"},
                       {"id": "c1", "name_ar": "مشروبات", "name": "Drinks"}],
        "branches": [{"id": "b-7", "name": "الكرادة", "code": "KR", "phone": "0770",
                      "address": "شارع 62", "manager_name": "علي", "notes": "x",
                      "is_active": false, "is_primary": true},
                     {"name": "بلا رقم"}],
        "customers": [{"id": "c-1", "name": "مورد", "type": "supplier", "balance": "250.5"},
                      {"id": "c-2", "type": "vip", "phone": 7701},
                      {"id": "c-3", "type": "cash"}],
        "payment_methods": [{"id": "pm-1", "name": "نقدي", "is_cash": true}, {"name": "بطاقة"}]
    })");

    ASSERT_TRUE(payload.categories);
    // Two categories were sent; the one with the id "all" is left out of the list.
    ASSERT_EQ(payload.categories->size(), 1);
    EXPECT_EQ(payload.categories->at(0),
              (ProductCategory{QStringLiteral("c1"), QStringLiteral("مشروبات"),
                               QStringLiteral("Drinks")}));

    // Only id, name and code are set. The phone, address, manager, notes and both flags sent for
    // this branch must leave the result unchanged, even "is_active": false.
    Branch karada;
    karada.id = QStringLiteral("b-7");
    karada.name = QStringLiteral("الكرادة");
    karada.code = QStringLiteral("KR");
    Branch unnumbered;
    unnumbered.id = QStringLiteral("null");
    unnumbered.name = QStringLiteral("بلا رقم");
    EXPECT_EQ(*payload.branches, QList<Branch>({karada, unnumbered}));

    ASSERT_EQ(payload.customers->size(), 3);
    EXPECT_EQ(payload.customers->at(0).type, CustomerType::supplier);
    EXPECT_EQ(payload.customers->at(0).balance, 250.5);
    // "vip" is not a known type and falls back to customer, while "supplier" and "cash" are
    // recognised.
    EXPECT_EQ(payload.customers->at(1).type, CustomerType::customer);
    EXPECT_EQ(payload.customers->at(1).phone, QStringLiteral("7701"));
    EXPECT_EQ(payload.customers->at(1).name, QString());
    EXPECT_EQ(payload.customers->at(2).type, CustomerType::cash);
    EXPECT_TRUE(payload.customers->at(2).isActive);
    // Missing optional text stays unset, unlike the missing name above, which becomes an empty
    // string.
    EXPECT_EQ(payload.customers->at(2).whatsapp, std::nullopt);

    // A missing is_cash means false, and a missing id again becomes "null".
    EXPECT_EQ(*payload.paymentMethods,
              QList<PaymentMethod>({{QStringLiteral("pm-1"), QStringLiteral("نقدي"), true},
                                    {QStringLiteral("null"), QStringLiteral("بطاقة"), false}}));
}

TEST(SyncPayloadMapping, UsersAndRolesKeepOnlyWhatTheServerMaySet) {
    const SyncPayload payload = read(R"({
        "system_users": [
            {"id": "u1", "username": "sara", "is_active": 0, "salary_monthly": 900000,
             "working_days": 26, "last_login_at": "2026-04-18T08:00:00", "password": "123456",
             "permission_overrides": ["pos.override_price", 7]},
            {"id": "u2", "is_active": false, "last_login_at": "yesterday", "phone": "0771"},
            {"id": "u3", "is_active": "false"}
        ],
        "user_roles": [{"id": "r1", "name": "Seller", "permissions": ["pos.access"],
                        "is_system": true},
                       {"id": "r2", "is_system": 1}]
    })");

    ASSERT_EQ(payload.systemUsers->size(), 3);
    const SystemUser& sara = payload.systemUsers->at(0);
    EXPECT_TRUE(sara.isActive);  // only a boolean false deactivates
    // The payload sends 900000 and 26, but these two fields are not taken from the server and stay
    // at 0.
    EXPECT_EQ(sara.salaryMonthly, 0);
    EXPECT_EQ(sara.workingDays, 0);
    // The timestamp carries no zone and is taken as local time.
    EXPECT_EQ(sara.lastLoginAt, localTime(2026, 4, 18, 8));
    EXPECT_EQ(sara.password, QStringLiteral("123456"));
    // Entries that are not text are converted, so the number 7 is kept as "7".
    EXPECT_EQ(sara.permissionOverrides, QStringList({u"pos.override_price"_s, u"7"_s}));
    EXPECT_EQ(sara.roleId, QStringLiteral("cashier"));
    EXPECT_EQ(sara.branchId, QStringLiteral("branch-main"));

    const SystemUser& second = payload.systemUsers->at(1);
    EXPECT_FALSE(second.isActive);
    // An unreadable login time gives no value at all; the read time is not put in its place, as it
    // is for a payment.
    EXPECT_EQ(second.lastLoginAt, std::nullopt);
    EXPECT_EQ(second.phone, QStringLiteral("0771"));
    EXPECT_EQ(second.email, std::nullopt);
    // Without a password in the payload the user gets the build's default, while the one sent for
    // sara is kept as it came.
    EXPECT_EQ(second.password, BuildSettings::defaultUserPassword());
    EXPECT_TRUE(payload.systemUsers->at(2).isActive);

    // is_system works the other way round from is_active: it takes a boolean true to set it, so
    // the 1 sent for r2 reads as false.
    EXPECT_EQ(*payload.userRoles,
              QList<UserRole>({{u"r1"_s, u"Seller"_s, QString(), {u"pos.access"_s}, true},
                               {u"r2"_s, QString(), QString(), {}, false}}));
}

TEST(SyncPayloadMapping, PresentKeysReplaceAbsentKeysLeaveAlone) {
    // The unknown key "sync_cursor" is ignored and does not make the payload invalid.
    const SyncPayload onlyProducts = read(R"({"products": [], "sync_cursor": "c9"})");
    EXPECT_EQ(onlyProducts.products, QList<Product>());
    EXPECT_FALSE(onlyProducts.branches);
    EXPECT_FALSE(onlyProducts.customers);
    EXPECT_FALSE(onlyProducts.systemUsers);
    EXPECT_TRUE(onlyProducts.settings.empty());

    // A null list is present and empties the local one.
    const SyncPayload nulls = read(R"({"branches": null, "settings_pos": null})");
    EXPECT_EQ(nulls.branches, QList<Branch>());
    EXPECT_TRUE(nulls.settings.empty());

    const SyncPayload settings =
        read(R"({"settings_pos": {"store_name": "متجر", "tax_rate": 0.15, "doc": {"a": [1]}}})");
    // Comparing the dumped text also checks that key order and nested values survive, not just
    // that the keys are there.
    EXPECT_EQ(settings.settings.dump(), R"({"store_name":"متجر","tax_rate":0.15,"doc":{"a":[1]}})");

    const SyncPayload payments = read(R"({"customer_debt_payments": [
        {"id": "dp-1", "customer_id": "c-1", "amount": "75", "paid_at": "bad time"}]})");
    ASSERT_EQ(payments.debtPayments->size(), 1);
    EXPECT_EQ(payments.debtPayments->at(0).amount, 75);
    // The unreadable paid_at falls back to the read time, so the payment is kept and still has a
    // date.
    EXPECT_EQ(payments.debtPayments->at(0).paidAt, kReadTime);
    EXPECT_EQ(payments.debtPayments->at(0).branchId, QStringLiteral("branch-main"));
}

TEST(SyncPayloadMapping, MalformedPayloadsAreRefusedWithWhereTheyBreak) {
    // Each case pairs a payload with the path its error must name. Indexes count from 0, so
    // "branches[1]" is the second entry, the bare 5. An array at the top level has no key to name
    // and is reported as "answer".
    const struct {
        const char* payload;
        const char* where;
    } cases[] = {
        {R"({"products": {"id": "p1"}})", "products"},
        {R"({"customers": "none"})", "customers"},
        {R"({"branches": [{"id": "b1"}, 5]})", "branches[1]"},
        {R"({"products": [{"id": "p1", "is_new": "yes"}]})", "products[0].is_new"},
        {R"({"payment_methods": [{"id": "m", "is_cash": 1}]})", "payment_methods[0].is_cash"},
        {R"({"user_roles": [{"id": "r", "permissions": "pos.access"}]})",
         "user_roles[0].permissions"},
        {R"({"system_users": [{"id": "u", "permission_overrides": {}}]})",
         "system_users[0].permission_overrides"},
        {R"({"customer_debt_payments": ["dp-1"]})", "customer_debt_payments[0]"},
        {R"({"settings_pos": ["store_name"]})", "settings_pos"},
        {R"(["products"])", "answer"},
    };
    for (const auto& c : cases) {
        try {
            read(c.payload);
            // Reached only if the reader did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.payload;
        } catch (const SyncPayloadError& e) {
            // Only the end of the message is compared, which leaves the wording before the path
            // free to change.
            EXPECT_TRUE(e.message().endsWith(QString::fromLatin1(c.where)))
                << c.payload << " -> " << e.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace dovrel
