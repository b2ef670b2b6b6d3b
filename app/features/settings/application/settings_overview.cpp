/*
 * Derives the Arabic texts of the settings screen from values its callers pass in. The methods are
 * static and keep no state, so the same input gives the same text, and the caller has to ask again
 * when a setting or a status changes. Missing values get a fixed fallback text instead of an empty
 * card.
 */
#include "features/settings/application/settings_overview.h"

#include "core/utils/currency_catalog.h"
#include "core/utils/shown_time.h"

namespace dovrel {

// Counts roles, not devices: main "A", kitchen "A" and a label name of spaces give 2.
int SettingsOverview::configuredPrintersCount(const PrinterSettings& printers) {
    int count = 0;
    for (const QString* name :
         {&printers.mainPrinterName, &printers.kitchenPrinterName, &printers.labelPrinterName}) {
        if (!name->trimmed().isEmpty()) ++count;
    }
    return count;
}

// One configured role is enough for the ready text; the count usually comes from
// configuredPrintersCount.
QString SettingsOverview::printersSubtitle(int configured) {
    return configured > 0 ? QStringLiteral("جاهزة للطباعة") : QStringLiteral("تحتاج إعداد");
}

QString SettingsOverview::storeIdentity(const StoreSettings& store) {
    const QString name = store.storeName.trimmed();
    return name.isEmpty() ? QStringLiteral("غير معرف") : name;
}

QString SettingsOverview::currencyLabel(const QString& code) {
    // The code is normalized first because resolve looks up the catalog by normal form.
    return CurrencyCatalog::resolve(CurrencyCatalog::normalizeCode(code)).label();
}

QString SettingsOverview::updatesValue(const SystemPreferences& preferences) {
    return preferences.autoCheckForUpdates ? QStringLiteral("مفعلة") : QStringLiteral("معطلة");
}

QString SettingsOverview::updatesSubtitle(const std::optional<QString>& latestVersion) {
    return latestVersion ? QStringLiteral("أحدث ") + *latestVersion
                         : QStringLiteral("لا يوجد فحص جديد");
}

QString SettingsOverview::backupValue(const std::optional<TimePoint>& lastBackupAt) {
    return lastBackupAt ? shownTime(*lastBackupAt, ShownForm::day)
                        : QStringLiteral("لم ينشأ");
}

// A running backup hides the last message, which would describe an earlier run.
QString SettingsOverview::backupSubtitle(bool running, const std::optional<QString>& lastMessage) {
    if (running) return QStringLiteral("جارٍ إنشاء النسخة");
    return lastMessage.value_or(QStringLiteral("جاهز عند الطلب"));
}

// Label and value are chosen separately. Syncing after a successful connection test gives the
// label "الاتصال سليم" with the value "جارٍ" in orange.
SettingsPillState SettingsOverview::statePill(SyncRuntimeStatus status,
                                              bool connectionTestSucceeded) {
    using Tone = SettingsPillState::Tone;
    SettingsPillState pill;
    // Failure is tested first, so an earlier successful connection test cannot cover a failed sync
    // in the label.
    if (status == SyncRuntimeStatus::failed) {
        pill.label = QStringLiteral("فشل آخر مزامنة");
    } else if (connectionTestSucceeded) {
        pill.label = QStringLiteral("الاتصال سليم");
    } else {
        pill.label = QStringLiteral("الوضع الحالي");
    }
    // There is no default case: a new status without a case here would leave the value empty and
    // the tone grey.
    switch (status) {
        case SyncRuntimeStatus::ready: pill.value = QStringLiteral("جاهز"); pill.tone = Tone::green; break;
        case SyncRuntimeStatus::online: pill.value = QStringLiteral("متصل"); pill.tone = Tone::green; break;
        case SyncRuntimeStatus::offline: pill.value = QStringLiteral("غير متصل"); pill.tone = Tone::grey; break;
        case SyncRuntimeStatus::syncing: pill.value = QStringLiteral("جارٍ"); pill.tone = Tone::orange; break;
        case SyncRuntimeStatus::failed: pill.value = QStringLiteral("فشل"); pill.tone = Tone::orange; break;
    }
    return pill;
}

}  // namespace dovrel
