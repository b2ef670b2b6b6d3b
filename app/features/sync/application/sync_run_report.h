#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// What one sync run did, for the message the header shows after it.
struct SyncRunReport {
    enum class Push {
        notTried,       // the run sent nothing, or could not start
        nothingWaited,  // no sale, payment or user change waited
        sent,           // the server answered
        failed,
    };

    static inline const QString nothingWaitedMessage =
        QStringLiteral("لا توجد عمليات بانتظار الإرسال.");
    static inline const QString usersWithheldMessage = QStringLiteral(
        "لم تُرسل قائمة المستخدمين: تعذرت قراءة كلمة مرور أحد المستخدمين المحفوظين. أعد تعيين "
        "كلمة مروره ثم زامن من جديد.");

    // Why the run could not start (no permission, no store session, offline mode); then
    // nothing else is set.
    std::optional<QString> refused{};
    Push push = Push::notTried;
    int salesSent = 0;
    int salesConfirmed = 0;
    int otherSent = 0;  // debt payments and user or role changes
    // Distinct ids the server named as stored, plus the events it took.
    int itemsConfirmed = 0;
    // What the push found waiting and tried to send; none known when it could not read them.
    bool salesWaited = false;
    bool paymentsWaited = false;  // debt payments
    bool usersWaited = false;     // the user and role lists
    bool usersWithheld = false;
    std::optional<QString> pushFailure{};
    bool downloadTried = false;
    std::optional<QString> downloadFailure{};

    bool failed() const { return pushFailure || downloadFailure || usersWithheld; }
};

// The header's text: what was sent (or that nothing waited, or why it failed), then how the
// download went, each in a sentence of its own. A failure names what could not be sent or
// fetched, then gives the words of the failure as they came. `completed` is said when
// everything went well.
QString syncRunMessage(const SyncRunReport& report, const QString& completed);

}  // namespace dovrel
