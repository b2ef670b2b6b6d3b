#include "features/sync/application/sync_run_report.h"

#include <QStringList>

namespace dovrel {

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
                parts << QStringLiteral("عدد المبيعات المرسلة إلى الخادم: %1، أكد الخادم منها %2.")
                             .arg(report.salesSent)
                             .arg(report.salesConfirmed);
            } else if (report.otherSent > 0) {
                parts << QStringLiteral("أُرسلت العمليات المعلقة إلى الخادم.");
            }
            break;
        case SyncRunReport::Push::failed:
            parts << QStringLiteral("تعذر إرسال المبيعات إلى الخادم: %1")
                         .arg(report.pushFailure.value_or(QString()));
            break;
    }
    if (report.usersWithheld) parts << SyncRunReport::usersWithheldMessage;
    if (report.downloadFailure) {
        parts << QStringLiteral("تعذر تحديث بيانات المتجر من الخادم: %1")
                     .arg(*report.downloadFailure);
    } else if (report.downloadTried) {
        parts << (report.failed() ? QStringLiteral("تم تحديث بيانات المتجر من الخادم.")
                                  : completed);
    } else if (!report.failed() && report.push == SyncRunReport::Push::sent) {
        parts << completed;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace dovrel
