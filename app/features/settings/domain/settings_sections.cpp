/*
 * Turns a position in the settings list into a section, and a section into its Arabic title and
 * icon name. The enum is the shared key: at produces it from an index, and the two switches look
 * it up independently. Nothing is stored, so the calls can come in any order.
 */
#include "features/settings/domain/settings_sections.h"

#include <algorithm>

namespace dovrel {

SettingsSection SettingsSections::at(int index) {
    // Out-of-range indexes land on the nearest end: -1 gives store and 12 gives system. The cast
    // relies on the enum running from 0 without gaps and on count matching its length.
    return static_cast<SettingsSection>(std::clamp(index, 0, count - 1));
}

QString SettingsSections::title(SettingsSection section) {
    switch (section) {
        case SettingsSection::store: return QStringLiteral("معلومات المتجر");
        case SettingsSection::printers: return QStringLiteral("الطابعات");
        case SettingsSection::invoice: return QStringLiteral("تصميم الفاتورة");
        case SettingsSection::label: return QStringLiteral("تصميم الليبل");
        case SettingsSection::pos: return QStringLiteral("نقطة البيع");
        case SettingsSection::updates: return QStringLiteral("التحديثات");
        case SettingsSection::sync: return QStringLiteral("المزامنة والاتصال");
        case SettingsSection::backup: return QStringLiteral("النسخ الاحتياطي");
        case SettingsSection::system: return QStringLiteral("النظام والواجهة");
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new section lacks a title.
    return {};
}

QString SettingsSections::icon(SettingsSection section) {
    switch (section) {
        case SettingsSection::store: return QStringLiteral("storefront");
        case SettingsSection::printers: return QStringLiteral("print");
        case SettingsSection::invoice: return QStringLiteral("receipt_long");
        case SettingsSection::label: return QStringLiteral("qr_code_2");
        case SettingsSection::pos: return QStringLiteral("point_of_sale");
        case SettingsSection::updates: return QStringLiteral("system_update");
        case SettingsSection::sync: return QStringLiteral("sync");
        case SettingsSection::backup: return QStringLiteral("backup");
        case SettingsSection::system: return QStringLiteral("tune");
    }
    return {};
}

}  // namespace dovrel
