#pragma once

#include <QNetworkReply>
#include <QString>

#include <optional>

namespace dovrel {

// What a user reads when a request to a server failed and the server said nothing of its own.
// The network's descriptions are English and technical: they go to the log, never to the user.
namespace NetworkFailureText {

inline const QString connectTimedOut = QStringLiteral("انتهت مهلة الاتصال بالخادم.");
inline const QString answerTimedOut = QStringLiteral("انتهت مهلة انتظار رد الخادم.");
inline const QString refused =
    QStringLiteral("رفض الخادم الاتصال. تحقق من عنوان الخادم وأنه يعمل.");
inline const QString closed = QStringLiteral("انقطع الاتصال بالخادم قبل اكتمال الرد.");
inline const QString hostNotFound =
    QStringLiteral("تعذر العثور على الخادم. تحقق من العنوان واتصال الشبكة.");
inline const QString notSecure = QStringLiteral("تعذر إنشاء اتصال آمن بالخادم.");
inline const QString networkDown =
    QStringLiteral("انقطع اتصال الشبكة. تحقق من الاتصال ثم أعد المحاولة.");
inline const QString proxy = QStringLiteral("تعذر الاتصال عبر الخادم الوسيط.");
inline const QString redirected =
    QStringLiteral("أعاد الخادم توجيه الطلب إلى عنوان غير مقبول.");
inline const QString unreadable = QStringLiteral("وصل من الخادم رد تعذرت قراءته.");
inline const QString failed = QStringLiteral("تعذر الاتصال بالخادم.");

// `status` is the HTTP status when an answer arrived; `neverConnected` tells a transfer that
// was cancelled before it connected from one whose answer was too slow.
QString of(QNetworkReply::NetworkError error, std::optional<int> status, bool neverConnected);

}  // namespace NetworkFailureText

}  // namespace dovrel
