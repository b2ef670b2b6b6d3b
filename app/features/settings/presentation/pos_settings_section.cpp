/*
 * Shows the daily-work settings as a column of switches and saves each one when it is turned. A
 * table in the constructor drives it all: every row yields a switch, a handler that sends a change
 * to the controller, and an entry in switches_ that refresh uses to read the value back. The watch
 * calls refresh when the settings change, so the switches follow changes made elsewhere too.
 */
#include "features/settings/presentation/pos_settings_section.h"

#include "core/widgets/toggle_switch.h"
#include "features/settings/application/settings_providers.h"

#include <QSignalBlocker>

#include <tuple>

namespace dovrel {

PosSettingsSection::PosSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("إعدادات نقطة البيع"),
                           QStringLiteral("إعدادات التشغيل اليومية التي تؤثر على المبيعات والوارد "
                                          "والحركة داخل نقطة البيع."),
                           parent),
      container_(container) {
    using S = OperationalSettings;
    using C = OperationalSettings::Changes;
    // Each row carries two member pointers for one setting: the plain bool that refresh reads and
    // the optional bool that an update writes. They must name the same setting, or a switch would
    // show one value and change another.
    const QList<std::tuple<QString, QString, const char*, Flag, ChangeField>> rows{
        {QStringLiteral("إدخال مبيعات POS ضمن الوارد اليومي"), QString(), "posIncludeSales",
         &S::includePosSalesInDailyIncome, &C::includePosSalesInDailyIncome},
        {QStringLiteral("احتساب الفواتير الآجلة ضمن الوارد"), QString(), "posIncludeCredit",
         &S::includeCreditSalesInDailyIncome, &C::includeCreditSalesInDailyIncome},
        {QStringLiteral("إدخال الصرفيات والمشتريات في الملخص اليومي"), QString(), "posIncludeExpenses",
         &S::includeExpensesInDailySummary, &C::includeExpensesInDailySummary},
        {QStringLiteral("السماح بالبيع بالسالب"), QString(), "posAllowNegative",
         &S::allowNegativeStockSales, &C::allowNegativeStockSales},
        {QStringLiteral("الانتقال مباشرة إلى الكمية بعد إضافة المنتج"),
         QStringLiteral("يحدد سطر المنتج ويركز فورًا على حقل الكمية لتسريع عمل الكاشير."),
         "posFocusQuantity", &S::focusQuantityAfterAddingProduct,
         &C::focusQuantityAfterAddingProduct},
    };
    for (const auto& [title, subtitle, name, flag, change] : rows) {
        ToggleSwitch* box = switchRow(title, QString::fromLatin1(name), subtitle);
        connect(box, &ToggleSwitch::toggled, this, [this, change = change](bool on) {
            // Only the turned setting is filled in; the others stay unset. Turning on
            // posAllowNegative sends allowNegativeStockSales = true and nothing else.
            OperationalSettings::Changes changes;
            changes.*change = on;
            if (!container_.read(operationalSettingsProvider).update(changes)) {
                Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات نقطة البيع."));
            }
        });
        switches_.append({box, flag});
    }
    // Comes after the loop, so that refresh finds every switch already listed.
    settings_ = ProviderWatch<OperationalSettingsController>(
        container_, operationalSettingsProvider, this, [this](auto&) { refresh(); });
    refresh();
}

void PosSettingsSection::refresh() {
    const OperationalSettings& settings = settings_.current().state();
    for (const auto& [box, flag] : switches_) {
        // Without the blocker, setChecked would emit toggled, and showing a stored value would
        // send it back as an update.
        const QSignalBlocker block(box);
        box->setChecked(settings.*flag);
    }
}

}  // namespace dovrel
