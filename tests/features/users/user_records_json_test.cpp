/*
 * Checks the JSON records in which users and roles are stored, and the copy of a user that is made
 * for sending. A user goes through systemUserToJson(), which protects the password, and back
 * through systemUserFromJson(), which fills gaps with defaults but gives std::nullopt for an
 * element it cannot take. storedUserWithPlainPassword() works on the stored JSON itself and
 * decides whether a password goes along. The ordered JSON type matters, since the order of the
 * keys is part of what is checked.
 */
#include "core/config/build_settings.h"
#include "features/users/data/system_user_json.h"
#include "features/users/data/user_role_json.h"
#include "features/users/domain/built_in_users.h"
#include "shared/data/user_password_codec.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// GoogleTest builds a new fixture object for each test, so each one runs with its own
// TestPlatform.
class UserRecordsJson : public ::testing::Test {
protected:
    test::TestPlatform env;
};

// Writes a user with all optional fields filled and then one with none, and reads both back, so
// writer and reader are held to the same format.
TEST_F(UserRecordsJson, WriterPutsFourteenKeysInOrderAndProtectsThePassword) {
    SystemUser u = builtInSystemUsers().first();
    u.password = u"s3cret-pass"_s;
    u.permissionOverrides = {u"reports.access"_s};
    const Json stored = systemUserToJson(u);

    QStringList keys;
    // items() follows the order of writing because Json is ordered_json; the plain json type would
    // give the keys sorted by name.
    for (const auto& [key, value] : stored.items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({u"id"_s, u"name"_s, u"username"_s, u"role_id"_s, u"branch_id"_s,
                                 u"salary_monthly"_s, u"working_days"_s, u"is_active"_s,
                                 u"phone"_s, u"email"_s, u"notes"_s, u"last_login_at"_s,
                                 u"permission_overrides"_s, u"password"_s}));
    // The dumped text is compared because the numbers 1500000 and 1500000.0 are equal in JSON
    // comparison. Only the text shows that the salary is written with a decimal part.
    EXPECT_EQ(stored["salary_monthly"].dump(), "1500000.0");
    EXPECT_EQ(stored["working_days"], 30);
    EXPECT_EQ(stored["last_login_at"], "2026-04-19T09:20:00.000");
    EXPECT_EQ(stored["permission_overrides"], Json::array({"reports.access"}));

    const QString password = QString::fromStdString(stored["password"].get<std::string>());
    EXPECT_TRUE(password.startsWith(u"dp1:"_s));
    // The whole record is searched, so the password must not turn up under another key either.
    EXPECT_FALSE(QString::fromStdString(stored.dump()).contains(u"s3cret-pass"_s));
    EXPECT_EQ(systemUserFromJson(stored), u);

    // Empty optional fields are written as null and not left out, so the record keeps its fourteen
    // keys, and null is read back as "no value".
    SystemUser bare = u;
    bare.phone.reset();
    bare.email.reset();
    bare.notes.reset();
    bare.lastLoginAt.reset();
    const Json nulls = systemUserToJson(bare);
    for (const char* key : {"phone", "email", "notes", "last_login_at"}) {
        EXPECT_TRUE(nulls[key].is_null()) << key;
    }
    EXPECT_EQ(systemUserFromJson(nulls), bare);
}

TEST_F(UserRecordsJson, ReaderIsLenient) {
    // The lambda returns a value, so it cannot use ASSERT, which needs a void function. After a
    // failed read it hands back an empty user and the remaining checks still run.
    const auto read = [](const char* text) {
        const auto user = systemUserFromJson(Json::parse(text));
        EXPECT_TRUE(user.has_value()) << text;
        return user.value_or(SystemUser{});
    };

    // A record with little more than an id is enough: role, branch, active flag and password come
    // from defaults.
    const SystemUser minimal = read(R"({"id":"u-9","username":"omar"})");
    EXPECT_EQ(minimal.roleId, u"cashier"_s);
    EXPECT_EQ(minimal.branchId, u"branch-main"_s);
    EXPECT_TRUE(minimal.isActive);
    EXPECT_EQ(minimal.password, BuildSettings::defaultUserPassword());
    EXPECT_EQ(minimal.phone, std::nullopt);
    EXPECT_TRUE(minimal.permissionOverrides.isEmpty());

    // Values of another type are converted where they make sense: id 5 becomes "5", the text
    // "1200.5" a number, 22.9 days 22 by cutting off, and the 1 in the list "1". An unreadable
    // date becomes no date, and a null role falls back to the cashier.
    const SystemUser numbers =
        read(R"({"id":5,"name":"x","salary_monthly":"1200.5","working_days":22.9,"phone":7700,
                 "last_login_at":"yesterday","role_id":null,"permission_overrides":[1,"a"]})");
    EXPECT_EQ(numbers.id, u"5"_s);
    EXPECT_EQ(numbers.salaryMonthly, 1200.5);
    EXPECT_EQ(numbers.workingDays, 22);
    EXPECT_EQ(numbers.phone, u"7700"_s);
    EXPECT_EQ(numbers.lastLoginAt, std::nullopt);
    EXPECT_EQ(numbers.roleId, u"cashier"_s);
    EXPECT_EQ(numbers.permissionOverrides, QStringList({u"1"_s, u"a"_s}));

    // The texts are pasted into the JSON as they are, so the inner quotes decide between text and
    // number. A salary that is not finite, such as "NaN" or "1e999", gives 0, and so do days that
    // do not fit an int (1e300) or are no number (true).
    const struct {
        const char* salary;
        const char* days;
        double expectedSalary;
        int expectedDays;
    } numberCases[] = {
        {"\"abc\"", "\"abc\"", 0, 0},
        {"900000", "\"26\"", 900000, 26},
        {"\"NaN\"", "1e300", 0, 0},
        {"\"1e999\"", "true", 0, 0},
    };
    for (const auto& c : numberCases) {
        const std::string text =
            std::string(R"({"salary_monthly":)") + c.salary + R"(,"working_days":)" + c.days + "}";
        const SystemUser u = read(text.c_str());
        EXPECT_EQ(u.salaryMonthly, c.expectedSalary) << text;
        EXPECT_EQ(u.workingDays, c.expectedDays) << text;
    }
}

TEST_F(UserRecordsJson, UnreadableElements) {
    // The prefix is right and the rest is valid base64, but it does not hold a password the codec
    // can read back. The "%%%" case below fails earlier, as it is no base64 at all.
    const Json protectedByAnotherKey = Json::object(
        {{"id", "u-1"}, {"password", "dp1:" + QByteArray("other-key").toBase64().toStdString()}});
    // Leniency ends here: an element that is no object, a flag that is no boolean, overrides that
    // are no list and an unreadable password each make the whole user unreadable, with no default
    // put in their place.
    for (const Json& element :
         {Json::parse(R"("user-1")"), Json::parse(R"({"id":"u","is_active":1})"),
          Json::parse(R"({"id":"u","permission_overrides":"pos.access"})"),
          Json::parse(R"({"id":"u","password":"dp1:%%%"})"), protectedByAnotherKey}) {
        EXPECT_EQ(systemUserFromJson(element), std::nullopt) << element.dump();
    }
    // Roles follow the same line: a wrong outer type, a text as flag, or an object in place of the
    // permission list refuses the role.
    for (const Json& element :
         {Json::parse(R"([])"), Json::parse(R"({"id":"r","is_system":"yes"})"),
          Json::parse(R"({"id":"r","permissions":{"pos.access":true}})")}) {
        EXPECT_EQ(userRoleFromJson(element), std::nullopt) << element.dump();
    }
}

TEST_F(UserRecordsJson, RoleRoundTripAndDefaults) {
    const UserRole role{u"r-1"_s, u"مشرف"_s, u"وصف"_s, {u"pos.access"_s}, true};
    const Json stored = userRoleToJson(role);
    EXPECT_EQ(stored.dump(),
              R"({"id":"r-1","name":"مشرف","description":"وصف","permissions":["pos.access"],)"
              R"("is_system":true})");
    EXPECT_EQ(userRoleFromJson(stored), role);
    EXPECT_EQ(userRoleFromJson(Json::parse(R"({"id":"r-2"})")),
              (UserRole{u"r-2"_s, QString(), QString(), {}, false}));
}

// Only a password set on this computer leaves it, in the clear; a user stored without one, or
// with the built-in default, is sent without "password".
TEST_F(UserRecordsJson, PushGetsPasswordsSetHereInTheClearAndNoOther) {
    SystemUser set = builtInSystemUsers()[1];
    set.password = u"pass-1234"_s;
    SystemUser byDefault = builtInSystemUsers()[1];
    byDefault.password = BuildSettings::defaultUserPassword();
    // The default password is pasted between quotes, so it must not contain a quote or a
    // backslash, or the text would not parse.
    const std::string defaultInClear =
        R"({"id":"u","password":")" + BuildSettings::defaultUserPassword().toStdString() + "\"}";
    const struct {
        const char* name;
        Json stored;
        std::optional<std::string> sent;  // none: no "password" key
    } cases[] = {
        {"set here, stored protected", systemUserToJson(set), "pass-1234"},
        {"stored in the clear by an older version", Json::parse(R"({"id":"u","password":"old1"})"),
         "old1"},
        {"none stored", Json::parse(R"({"id":"u"})"), std::nullopt},
        {"null stored", Json::parse(R"({"id":"u","password":null})"), std::nullopt},
        {"the default, protected", systemUserToJson(byDefault), std::nullopt},
        {"the default, in the clear", Json::parse(defaultInClear), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = storedUserWithPlainPassword(c.stored);
        // Leaving out a password is no failure: the record must still come back, with its id.
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ((*plain)["id"], c.stored["id"]);
        if (c.sent) {
            // value() gives null when the key is missing, so a lost password is reported as a
            // difference instead of throwing.
            EXPECT_EQ(plain->value("password", Json()), *c.sent);
        } else {
            EXPECT_FALSE(plain->contains("password")) << plain->dump();
        }
    }
    // The other fields go along unchanged. A protected password that cannot be read back gives no
    // record at all, unlike the default password, where the record is merely sent without the key.
    EXPECT_EQ(storedUserWithPlainPassword(systemUserToJson(set)).value_or(Json())["username"],
              "mansour.pos");
    EXPECT_EQ(storedUserWithPlainPassword(Json::parse(R"({"id":"u","password":"dp1:AAAA"})")),
              std::nullopt);
}

}  // namespace
}  // namespace dovrel
