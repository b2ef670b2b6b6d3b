/*
 * Pins the exact user-facing text for each combination of network error, HTTP status and
 * connection state. The cases form a table, and one loop passes each row to NetworkFailureText::of
 * and compares the whole string. No row depends on another, so a new case needs just a new row.
 */
#include "core/network/network_failure_text.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using E = QNetworkReply;

// Every failure of a request is said in Arabic; the network's English stays in the log.
TEST(NetworkFailureTextTest, EachFailureHasItsArabicText) {
    // The error code alone does not settle the text. OperationCanceledError appears twice: with
    // neverConnected true it reads as a connection time-out, with false as a time-out waiting for
    // the answer. A status does not always show either: 404 and 500 are quoted in their texts,
    // while RemoteHostClosedError and ProtocolFailure with 200 describe a broken or unreadable
    // answer without the number.
    const struct {
        const char* name;
        QNetworkReply::NetworkError error;
        std::optional<int> status;
        bool neverConnected;
        QString text;
    } cases[] = {
        {"never connected", E::OperationCanceledError, std::nullopt, true,
         u"انتهت مهلة الاتصال بالخادم."_s},
        {"answer too slow", E::OperationCanceledError, std::nullopt, false,
         u"انتهت مهلة انتظار رد الخادم."_s},
        {"socket time-out", E::TimeoutError, std::nullopt, false, u"انتهت مهلة انتظار رد الخادم."_s},
        {"refused", E::ConnectionRefusedError, std::nullopt, false,
         u"رفض الخادم الاتصال. تحقق من عنوان الخادم وأنه يعمل."_s},
        {"closed half-way", E::RemoteHostClosedError, 200, false,
         u"انقطع الاتصال بالخادم قبل اكتمال الرد."_s},
        {"no such host", E::HostNotFoundError, std::nullopt, false,
         u"تعذر العثور على الخادم. تحقق من العنوان واتصال الشبكة."_s},
        {"TLS", E::SslHandshakeFailedError, std::nullopt, false, u"تعذر إنشاء اتصال آمن بالخادم."_s},
        {"network down", E::TemporaryNetworkFailureError, std::nullopt, false,
         u"انقطع اتصال الشبكة. تحقق من الاتصال ثم أعد المحاولة."_s},
        {"proxy", E::ProxyAuthenticationRequiredError, std::nullopt, false,
         u"تعذر الاتصال عبر الخادم الوسيط."_s},
        {"redirects", E::TooManyRedirectsError, std::nullopt, false,
         u"أعاد الخادم توجيه الطلب إلى عنوان غير مقبول."_s},
        {"not found", E::ContentNotFoundError, 404, false, u"رفض الخادم الطلب (رمز 404)."_s},
        {"server error", E::InternalServerError, 500, false, u"حدث خطأ في الخادم (رمز 500)."_s},
        {"cannot unpack", E::ProtocolFailure, 200, false, u"وصل من الخادم رد تعذرت قراءته."_s},
        {"unknown content", E::UnknownContentError, std::nullopt, false,
         u"وصل من الخادم رد تعذرت قراءته."_s},
        {"anything else", E::UnknownServerError, std::nullopt, false, u"تعذر الاتصال بالخادم."_s},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since all rows share one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkFailureText::of(c.error, c.status, c.neverConnected), c.text);
    }
}

}  // namespace
}  // namespace dovrel
