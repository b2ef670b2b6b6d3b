/*
 * Chooses the Arabic text for a failed login or session check from the status code of the
 * ApiException, and derives the web sign-in address from a base URL. The two message functions
 * treat the same code differently: 422 means wrong credentials at login but falls to the general
 * text on restore. The functions keep no state.
 */
#include "features/auth/domain/auth_messages.h"

#include "core/config/url_text.h"
#include "core/network/api_exception.h"

namespace dovrel {

// Tests run from the special to the general. A 404 matches none of them and ends with the server's
// message.
QString loginErrorMessage(const ApiException& error, bool production) {
    const std::optional<int> status = error.statusCode();
    if (!status) {
        return production ? QStringLiteral(
                                "تعذر الوصول إلى خادم API. تحقق من عنوان الخادم واتصال الشبكة "
                                "ثم أعد المحاولة.")
                          : QStringLiteral(
                                "تعذر الوصول إلى خادم API. يمكنك استخدام الجلسة المحلية فقط "
                                "إذا كان demo fallback مفعلاً صراحة.");
    }
    if (*status == 401 || *status == 422) {
        return QStringLiteral("اسم المستخدم أو كلمة المرور غير صحيحة.");
    }
    // Must stand before the test for 500 and above, which would otherwise take 503 too and give
    // the internal error text; 500 and 502 do go there.
    if (*status == 503) {
        return QStringLiteral(
            "تعذر الوصول إلى قاعدة بيانات هذا المتجر أو خدمة المنصة حالياً. "
            "يرجى المحاولة لاحقاً أو مراجعة الدعم الفني.");
    }
    if (*status >= 500) {
        return QStringLiteral("الخادم أعاد خطأ داخليًا. تحقق من Laravel logs ثم أعد المحاولة.");
    }
    return error.message();  // 403 and every other refusal: the server's own words
}

// A 403 shows the server's message as it is, while a status without its own case, such as 500,
// shows it after a prefix saying that the restore failed.
QString restoreFailureMessage(const ApiException& error, bool production) {
    const std::optional<int> status = error.statusCode();
    if (!status) {
        return production ? QStringLiteral(
                                "تعذر التحقق من الجلسة لأن خادم API غير متاح. يرجى "
                                "التأكد من تشغيل الخادم ثم تسجيل الدخول.")
                          : QStringLiteral(
                                "تعذر التحقق من الجلسة الحالية بسبب انقطاع الاتصال "
                                "بالخادم.");
    }
    switch (*status) {
        case 401:
            return QStringLiteral(
                "انتهت صلاحية الجلسة الحالية أو لم تعد صالحة. يرجى تسجيل "
                "الدخول من جديد.");
        case 403: return error.message();
        case 503:
            return QStringLiteral(
                "تعذر التحقق من الجلسة لأن قاعدة بيانات المتجر أو خدمة المنصة "
                "غير متاحة حالياً.");
        default: return QStringLiteral("تعذر استعادة الجلسة الحالية: ") + error.message();
    }
}

// A base ending in "/login/" loses its slash and is returned without a second "/login"; one ending
// in "/shop" becomes "/shop/login". The comparison is case-sensitive.
QString platformWebUrl(const QString& baseUrl) {
    const QString root = withoutTrailingSlashes(baseUrl.trimmed());
    if (root.endsWith(QLatin1String("/login"))) return root;
    return root + QStringLiteral("/login");
}

}  // namespace dovrel
