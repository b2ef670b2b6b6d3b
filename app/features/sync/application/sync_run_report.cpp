/*
 * Builds the message for a sync run from its report. A refusal is returned alone; otherwise
 * sentences are gathered in a fixed order (push, withheld users, download) and joined with spaces.
 * `completed` is added only when nothing in the report failed.
 */
#include "features/sync/application/sync_run_report.h"

#include <QStringList>

namespace dovrel {

namespace {

// What a push that failed had to send, as the object of "could not send".
QString waitedWords(const SyncRunReport& report) {
    QStringList words;
    if (report.salesWaited) words << QStringLiteral("المبيعات");
    if (report.paymentsWaited) words << QStringLiteral("تسديدات الديون");
    if (report.usersWaited) words << QStringLiteral("قائمة المستخدمين");
    if (words.isEmpty()) return QStringLiteral("العمليات المعلقة");
    // The Arabic "and" is written onto the word that follows it, so the separator has a space only
    // in front.
    return words.join(QStringLiteral(" و"));
}

// "What failed: the failure's words", closed as a sentence unless the words close it.
QString failureSentence(const QString& what, const QString& words) {
    const QString trimmed = words.trimmed();
    // A missing or blank failure text ends the sentence here, without a dangling colon; it also
    // keeps back() below off an empty string.
    if (trimmed.isEmpty()) return what + QLatin1Char('.');
    QString sentence = what + QStringLiteral(": ") + trimmed;
    static const QString stops = QStringLiteral(".!?؟");
    if (!stops.contains(trimmed.back())) sentence += QLatin1Char('.');
    return sentence;
}

}  // namespace

QString syncRunMessage(const SyncRunReport& report, const QString& completed) {
    if (report.refused) return *report.refused;
    QStringList parts;
    switch (report.push) {
        case SyncRunReport::Push::notTried: break;
        case SyncRunReport::Push::nothingWaited:
            parts << SyncRunReport::nothingWaitedMessage;
            break;
        case SyncRunReport::Push::sent:
            if (report.salesSent > 0 && report.salesConfirmed == report.salesSent) {
                parts << QStringLiteral("عدد المبيعات المرسلة إلى الخادم: %1.")
                             .arg(report.salesSent);
            } else if (report.salesSent > 0) {
                // Each arg() fills the lowest marker left: with 5 sent and 3 confirmed, %1 becomes
                // 5 and %2 becomes 3.
                parts << QStringLiteral("عدد المبيعات المرسلة إلى الخادم: %1، أكد الخادم منها %2.")
                             .arg(report.salesSent)
                             .arg(report.salesConfirmed);
            } else if (report.otherSent > 0) {
                // Reached only when no sale was sent: 2 sales with 3 other items report just the
                // sales.
                parts << QStringLiteral("أُرسلت العمليات المعلقة إلى الخادم.");
            }
            break;
        case SyncRunReport::Push::failed:
            parts << failureSentence(
                QStringLiteral("تعذر إرسال %1 إلى الخادم").arg(waitedWords(report)),
                report.pushFailure.value_or(QString()));
            break;
    }
    if (report.usersWithheld) parts << SyncRunReport::usersWithheldMessage;
    if (report.downloadFailure) {
        parts << failureSentence(QStringLiteral("تعذر تحديث بيانات المتجر من الخادم"),
                                 *report.downloadFailure);
    } else if (report.downloadTried) {
        // The download succeeded, but a failed push or a withheld user list still rules out
        // `completed`.
        parts << (report.failed() ? QStringLiteral("تم تحديث بيانات المتجر من الخادم.")
                                  : completed);
    } else if (!report.failed() && report.push == SyncRunReport::Push::sent) {
        // Without a download, only a push that was sent earns `completed`; when nothing waited,
        // that sentence stands alone.
        parts << completed;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace dovrel
