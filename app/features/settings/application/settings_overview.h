#pragma once

#include "core/utils/date_time.h"
#include "features/settings/domain/printer_settings.h"
#include "features/settings/domain/store_settings.h"
#include "features/settings/domain/system_preferences.h"
#include "shared/models/sync_runtime_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// What the settings screen's header pill shows.
struct SettingsPillState {
    enum class Tone { green, grey, orange };

    QString label;
    QString value;
    Tone tone = Tone::grey;

    friend bool operator==(const SettingsPillState&, const SettingsPillState&) = default;
};

// The texts of the settings screen's summary cards and header pill.
class SettingsOverview {
public:
    SettingsOverview() = delete;

    // Roles whose printer name is not blank.
    static int configuredPrintersCount(const PrinterSettings& printers);
    static QString printersSubtitle(int configured);
    static QString storeIdentity(const StoreSettings& store);
    // "دينار عراقي (IQD)"; a code the catalog lacks shows the fallback currency.
    static QString currencyLabel(const QString& code);
    static QString updatesValue(const SystemPreferences& preferences);
    // "أحدث " + the latest known release's version, else "لا يوجد فحص جديد".
    static QString updatesSubtitle(const std::optional<QString>& latestVersion);
    // The last backup's date, else "لم ينشأ".
    static QString backupValue(const std::optional<TimePoint>& lastBackupAt);
    static QString backupSubtitle(bool running, const std::optional<QString>& lastMessage);
    static SettingsPillState statePill(SyncRuntimeStatus status, bool connectionTestSucceeded);
};

}  // namespace dovrel
