/*
 * Stateless mappings from the sync state to words and an icon name, each settled by the first test
 * that matches. Waiting jobs outrank the status in the label, but the icon ignores them: with 3
 * jobs and a failed status the label gives the count while the icon is still error_outline.
 */
#include "features/dashboard/application/sync_chip_text.h"
#include "core/utils/shown_time.h"

namespace dovrel {

QString SyncChipText::label(int pendingJobs, SyncRuntimeStatus status,
                            const std::optional<TimePoint>& lastSyncAt) {
    if (pendingJobs > 0) return QStringLiteral("مزامنة ") + QString::number(pendingJobs);
    switch (status) {
        case SyncRuntimeStatus::failed:
            return QStringLiteral("فشل");
        case SyncRuntimeStatus::syncing:
            return QStringLiteral("جارٍ التحديث");
        case SyncRuntimeStatus::offline:
            return QStringLiteral("غير متاح");
        case SyncRuntimeStatus::online:
            return QStringLiteral("جاهز");
        case SyncRuntimeStatus::ready:
            // The one status that goes on to show the time of the last sync.
            break;
    }
    if (!lastSyncAt) return QStringLiteral("جاهز");
    return QStringLiteral("آخر مزامنة ") + shownTime(*lastSyncAt, ShownForm::clock);
}

QString SyncChipText::tooltip(bool offlineMode, const QString& label) {
    return (offlineMode ? QStringLiteral("غير متصل") : QStringLiteral("متصل")) +
           QStringLiteral(" - ") + label;
}

QString SyncChipText::iconName(bool offlineMode, SyncRuntimeStatus status) {
    if (offlineMode || status == SyncRuntimeStatus::offline) return QStringLiteral("cloud_off");
    if (status == SyncRuntimeStatus::failed) return QStringLiteral("error_outline");
    return QStringLiteral("sync");
}

QString SyncChipText::badge(int pendingJobs) {
    if (pendingJobs <= 0) return {};
    // 99 gives "99" and 100 gives "99+", so the badge is at most three characters long.
    return pendingJobs >= 100 ? QStringLiteral("99+") : QString::number(pendingJobs);
}

}  // namespace dovrel
