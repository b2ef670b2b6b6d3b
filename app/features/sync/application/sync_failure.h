#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace dovrel {

// What went wrong in an exchange, taken from the exception it ended with, said in Arabic: the
// server's own message as it came, a fixed text for anything else (its details are logged).
struct SyncFailure {
    static inline const QString connectionMessage =
        QStringLiteral("تعذر الاتصال بالخادم. تحقق من الشبكة ثم أعد المحاولة.");
    static inline const QString storeMessage =
        QStringLiteral("تعذر حفظ بيانات المزامنة في قاعدة البيانات المحلية.");
    static inline const QString unexpectedMessage =
        QStringLiteral("تعذرت المزامنة بسبب خطأ غير متوقع.");

    QString text{};                   // what the sync state shows
    std::optional<int> statusCode{};  // the HTTP status of a server answer
    bool fromServer = false;          // an ApiException

    static SyncFailure of(const std::exception_ptr& error);
};

}  // namespace dovrel
