/*
 * Checks the texts shown for failed logins and failed restores, and the building of the web login
 * address. Both message functions get an exception with a server text and an optional status, and
 * the tables pin down when that text is passed on, wrapped or replaced. The production flag is
 * varied where no status came back, since the wording then depends on it.
 */
#include "features/auth/domain/auth_messages.h"

#include "core/network/api_exception.h"

#include <gtest/gtest.h>

#include <optional>

namespace dovrel {
namespace {

// The two unreachable texts belong to an exception without a status. Only the development one
// mentions the demo fallback.
const QString kUnreachableProduction =
    QStringLiteral("تعذر الوصول إلى خادم API. تحقق من عنوان الخادم واتصال الشبكة ثم أعد المحاولة.");
const QString kUnreachableDevelopment = QStringLiteral(
    "تعذر الوصول إلى خادم API. يمكنك استخدام الجلسة المحلية فقط إذا كان demo fallback مفعلاً "
    "صراحة.");

struct Case {
    // Empty when there was no HTTP answer at all; the failure output prints that case as 0.
    std::optional<int> status;
    bool production = true;
    QString expected;
};

TEST(LoginErrorMessage, FollowsTheStatusCode) {
    const QString credentials = QStringLiteral("اسم المستخدم أو كلمة المرور غير صحيحة.");
    const QString internal =
        QStringLiteral("الخادم أعاد خطأ داخليًا. تحقق من Laravel logs ثم أعد المحاولة.");
    // Stands for the server's own text. It must come through unchanged for 403, 404 and 429, while
    // for 401, 422 and the listed 5xx codes a fixed text replaces it.
    const QString own = QStringLiteral("تم إيقاف هذا الحساب.");
    const Case cases[] = {
        {401, true, credentials},
        {422, true, credentials},
        {403, true, own},
        {429, true, own},
        {404, true, own},
        {503, true,
         QStringLiteral("تعذر الوصول إلى قاعدة بيانات هذا المتجر أو خدمة المنصة حالياً. يرجى "
                        "المحاولة لاحقاً أو مراجعة الدعم الفني.")},
        {500, true, internal},
        {502, true, internal},
        {std::nullopt, true, kUnreachableProduction},
        {std::nullopt, false, kUnreachableDevelopment},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loginErrorMessage(ApiException(own, c.status), c.production), c.expected)
            << c.status.value_or(0) << " production " << c.production;
    }
}

TEST(RestoreFailureMessage, FollowsTheStatusCode) {
    // Here only 403 passes the server's text on as it is. With 404 and 500 it follows a fixed
    // introduction, so 500 is treated differently from a failed login, where the text is dropped.
    const QString own = QStringLiteral("Not found");
    const Case cases[] = {
        {401, true,
         QStringLiteral("انتهت صلاحية الجلسة الحالية أو لم تعد صالحة. يرجى تسجيل الدخول من جديد.")},
        {403, true, own},
        {503, true,
         QStringLiteral("تعذر التحقق من الجلسة لأن قاعدة بيانات المتجر أو خدمة المنصة غير متاحة "
                        "حالياً.")},
        {404, true, QStringLiteral("تعذر استعادة الجلسة الحالية: Not found")},
        {500, false, QStringLiteral("تعذر استعادة الجلسة الحالية: Not found")},
        {std::nullopt, true,
         QStringLiteral("تعذر التحقق من الجلسة لأن خادم API غير متاح. يرجى التأكد من تشغيل الخادم "
                        "ثم تسجيل الدخول.")},
        {std::nullopt, false,
         QStringLiteral("تعذر التحقق من الجلسة الحالية بسبب انقطاع الاتصال بالخادم.")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restoreFailureMessage(ApiException(own, c.status), c.production), c.expected)
            << c.status.value_or(0) << " production " << c.production;
    }
}

TEST(PlatformWebUrl, EndsInLoginOnce) {
    // The second case has outer blanks and two closing slashes; both must go before "/login" is
    // added, or the result would hold a triple slash. The last two already end in "login", with
    // and without a slash, and must not get it twice.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("https://api.example.test"),
         QStringLiteral("https://api.example.test/login")},
        {QStringLiteral(" https://api.example.test// "),
         QStringLiteral("https://api.example.test/login")},
        {QStringLiteral("https://api.example.test/login"),
         QStringLiteral("https://api.example.test/login")},
        {QStringLiteral("https://api.example.test/login/"),
         QStringLiteral("https://api.example.test/login")},
    };
    for (const auto& [baseUrl, expected] : cases) {
        EXPECT_EQ(platformWebUrl(baseUrl), expected) << baseUrl.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
