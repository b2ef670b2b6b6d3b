/*
 * Turns the server's JSON lists into typed records. Each public reader gives readList its list's
 * name and a lambda; readList checks the list and its elements and calls the lambda once per
 * object, in order. Missing texts get a fallback, while a wrongly typed strict flag or text list
 * throws SyncPayloadError and ends the whole read, so a caller gets a full list or none. Products
 * and customers fetch their members through membersOf in one walk; debt payments are left to a
 * shared parser.
 */
#include "features/sync/data/sync_record_readers.h"

#include "core/config/build_settings.h"
#include "core/utils/lenient_json.h"
#include "features/sync/data/sync_payload_error.h"
#include "shared/data/customer_debt_payment_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// Builds the path that an error reports, counting from 0: where("products", 3, "is_new") gives
// products[3].is_new, and without a key it stops at products[3].
QString where(const char* list, std::size_t index, const char* key = nullptr) {
    QString at =
        QString::fromLatin1(list) + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    if (key) at += QLatin1Char('.') + QString::fromLatin1(key);
    return at;
}

// Runs read on every element of the list, which must all be objects.
template <typename Record, typename Read>
QList<Record> readList(const Json& value, const char* list, Read read) {
    QList<Record> records;
    // This test has to come before the array check, which would throw for null.
    if (value.is_null()) return records;
    if (!value.is_array()) throw SyncPayloadError(QString::fromLatin1(list));
    records.reserve(static_cast<qsizetype>(value.size()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& element = value[i];
        // A single bad element gives up the whole list: the records read so far are dropped with
        // the exception.
        if (!element.is_object()) throw SyncPayloadError(where(list, i));
        records.append(read(element, i));
    }
    return records;
}

QString text(const Json& map, const char* key, const QString& fallback = QString()) {
    return LenientJson::text(map, key).value_or(fallback);
}

// Counterpart of text for a member already looked up by membersOf, where a null pointer stands for
// a key the object lacks.
QString textOr(const Json* value, const QString& fallback = QString()) {
    return LenientJson::textOf(value).value_or(fallback);
}

// The members a reader wants, found in one walk over the object: looking each key up on its own
// walks the members again for every field, which shows on lists of tens of thousands.
template <std::size_t N>
std::array<const Json*, N> membersOf(const Json& object,
                                     const std::array<std::string_view, N>& keys) {
    // Value-initialised, so a key that the walk does not meet stays a null pointer. The other
    // pointers lead into the object itself and are valid only while it lives unchanged.
    std::array<const Json*, N> found{};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        for (std::size_t k = 0; k < N; ++k) {
            if (key == keys[k]) {
                found[k] = &it.value();
                break;
            }
        }
    }
    return found;
}

// The second key is tried only when the first gives no text: {"name": "Tea"} read with name_ar and
// name gives Tea.
QString firstText(const Json& map, const char* key, const char* otherKey) {
    if (auto value = LenientJson::text(map, key)) return *value;
    return text(map, otherKey);
}

// A flag that must be a boolean when it is given at all.
bool strictFlagOf(const Json* value, bool fallback, const char* list, std::size_t index,
                  const char* key) {
    // Absent and null both mean not given. A 1 or the text "true" is refused, not converted, and
    // the error names the exact field.
    if (!value || value->is_null()) return fallback;
    if (!value->is_boolean()) throw SyncPayloadError(where(list, index, key));
    return value->get<bool>();
}

bool strictFlag(const Json& map, const char* key, bool fallback, const char* list,
                std::size_t index) {
    const auto it = map.find(key);
    // A missing key becomes a null pointer, so both ways of finding a flag share one rule.
    return strictFlagOf(it == map.end() ? nullptr : &*it, fallback, list, index, key);
}

QStringList textList(const Json& map, const char* key, const char* list, std::size_t index) {
    QStringList texts;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return texts;
    if (!it->is_array()) throw SyncPayloadError(where(list, index, key));
    for (const Json& element : *it) {
        // Elements that are not strings are kept as their JSON text instead of being refused:
        // ["sell", 5, null] gives sell, 5 and null, so the result has as many entries as the list.
        texts << (element.is_string() ? QString::fromStdString(element.get<std::string>())
                                      : QString::fromStdString(element.dump()));
    }
    return texts;
}

// Compares with the names customerTypeName gives, so the spellings are not repeated here. A text
// that matches none of them becomes customer and does not throw.
CustomerType customerType(const QString& name) {
    for (CustomerType type : {CustomerType::cash, CustomerType::customer, CustomerType::supplier}) {
        if (customerTypeName(type) == name) return type;
    }
    return CustomerType::customer;
}

}  // namespace

QList<Branch> SyncRecordReaders::branches(const Json& value) {
    return readList<Branch>(value, "branches", [](const Json& m, std::size_t) {
        Branch b;
        // Without an id text from the server the record gets the literal text "null", so several
        // such records share one id.
        b.id = text(m, "id", QStringLiteral("null"));
        b.name = text(m, "name");
        b.code = LenientJson::text(m, "code");
        return b;
    });
}

QList<ProductCategory> SyncRecordReaders::categories(const Json& value) {
    QList<ProductCategory> categories =
        readList<ProductCategory>(value, "categories", [](const Json& m, std::size_t) {
            ProductCategory c;
            c.id = text(m, "id", QStringLiteral("null"));
            c.nameAr = firstText(m, "name_ar", "name");
            c.nameEn = firstText(m, "name_en", "name");
            return c;
        });
    categories.removeIf([](const ProductCategory& c) { return c.id == QLatin1String("all"); });
    return categories;
}

QList<Product> SyncRecordReaders::products(const Json& value) {
    // These positions index both keys and the array membersOf returns, so the enum and the list
    // must keep the same order. A new key goes before keyCount, which sets the size, and at the
    // same place in keys.
    enum Key { id, sku, barcode, nameAr, nameEn, name, category, unitAr, unitEn, price, cost,
               stock, isNew, keyCount };
    static constexpr std::array<std::string_view, keyCount> keys{
        "id",           "sku",          "barcode", "name_ar", "name_en", "name",  "category_id",
        "unit_name_ar", "unit_name_en", "price",   "cost",    "stock",   "is_new"};
    const QString noId = QStringLiteral("null");
    const QString pieceAr = QStringLiteral("حبة");
    const QString pieceEn = QStringLiteral("Piece");
    return readList<Product>(value, "products", [&](const Json& m, std::size_t i) {
        const auto f = membersOf(m, keys);
        const QString plainName = textOr(f[name]);
        Product p;
        p.id = textOr(f[id], noId);
        p.sku = textOr(f[sku]);
        p.barcode = textOr(f[barcode]);
        p.nameAr = textOr(f[nameAr], plainName);
        p.nameEn = textOr(f[nameEn], plainName);
        p.categoryId = textOr(f[category]);
        p.unitNameAr = textOr(f[unitAr], pieceAr);
        p.unitNameEn = textOr(f[unitEn], pieceEn);
        p.price = LenientJson::realOf(f[price]);
        p.cost = LenientJson::realOf(f[cost]);
        p.stock = LenientJson::whole64Of(f[stock]);
        // The index goes along so that a flag of the wrong type is reported with its place, such
        // as products[7].is_new.
        p.isNew = strictFlagOf(f[isNew], false, "products", i, "is_new");
        return p;
    });
}

QList<Customer> SyncRecordReaders::customers(const Json& value) {
    enum Key { id, name, phone, type, balance, keyCount };
    static constexpr std::array<std::string_view, keyCount> keys{"id", "name", "phone", "type",
                                                                 "balance"};
    const QString noId = QStringLiteral("null");
    return readList<Customer>(value, "customers", [&](const Json& m, std::size_t) {
        const auto f = membersOf(m, keys);
        Customer c;
        c.id = textOr(f[id], noId);
        c.name = textOr(f[name]);
        c.phone = textOr(f[phone]);
        c.type = customerType(textOr(f[type]));
        c.balance = LenientJson::realOf(f[balance]);
        return c;
    });
}

QList<PaymentMethod> SyncRecordReaders::paymentMethods(const Json& value) {
    return readList<PaymentMethod>(value, "payment_methods", [](const Json& m, std::size_t i) {
        PaymentMethod p;
        p.id = text(m, "id", QStringLiteral("null"));
        p.name = text(m, "name");
        p.isCash = strictFlag(m, "is_cash", false, "payment_methods", i);
        return p;
    });
}

QList<UserRole> SyncRecordReaders::userRoles(const Json& value) {
    return readList<UserRole>(value, "user_roles", [](const Json& m, std::size_t i) {
        UserRole r;
        r.id = text(m, "id");
        r.name = text(m, "name");
        r.description = text(m, "description");
        // Permissions must be a list when given, or the read ends; is_system below is lenient, and
        // a value of another type there does not stop it.
        r.permissions = textList(m, "permissions", "user_roles", i);
        r.isSystem = LenientJson::flag(m, "is_system", false);
        return r;
    });
}

QList<SystemUser> SyncRecordReaders::systemUsers(const Json& value) {
    const QString defaultPassword = BuildSettings::defaultUserPassword();
    return readList<SystemUser>(value, "system_users", [&](const Json& m, std::size_t i) {
        SystemUser u;
        u.id = text(m, "id");
        u.name = text(m, "name");
        u.username = text(m, "username");
        u.roleId = text(m, "role_id", QStringLiteral("cashier"));
        u.branchId = text(m, "branch_id", QStringLiteral("branch-main"));
        // Only a real false deactivates: anything else leaves the user active.
        u.isActive = LenientJson::flag(m, "is_active", true);
        // No fallback for these three: a detail the server does not give stays unset instead of
        // becoming an empty text.
        u.phone = LenientJson::text(m, "phone");
        u.email = LenientJson::text(m, "email");
        u.notes = LenientJson::text(m, "notes");
        if (const auto lastLogin = LenientJson::text(m, "last_login_at")) {
            // Without a last_login_at text no parse is tried and the field keeps its initial
            // value.
            u.lastLoginAt = parseIso(*lastLogin);
        }
        u.permissionOverrides = textList(m, "permission_overrides", "system_users", i);
        u.password = text(m, "password", defaultPassword);
        return u;
    });
}

// One readTime serves the whole list, so payments that fall back to it all carry the same time.
QList<CustomerDebtPayment> SyncRecordReaders::debtPayments(const Json& value, TimePoint readTime) {
    return readList<CustomerDebtPayment>(value, "customer_debt_payments",
                                         [&](const Json& m, std::size_t) {
                                             // Elements are objects here, which is all the reader
                                             // refuses.
                                             return *customerDebtPaymentFromJson(m, readTime);
                                         });
}

}  // namespace dovrel
