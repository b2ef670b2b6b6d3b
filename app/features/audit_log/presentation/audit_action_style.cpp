/*
 * Gives stored actions and module names their look on the screen: an Arabic label for each action
 * and known module, and a tone colour for each action. Labels are for display only, so comparing
 * and filtering must go on using the enum value or the stored module name.
 */
#include "features/audit_log/presentation/audit_action_style.h"

#include "core/theme/app_colors.h"

#include <utility>

namespace dovrel {

QString auditActionLabel(AuditLogAction action) {
    switch (action) {
        case AuditLogAction::login: return QStringLiteral("دخول");
        case AuditLogAction::logout: return QStringLiteral("خروج");
        case AuditLogAction::create: return QStringLiteral("إضافة");
        case AuditLogAction::update: return QStringLiteral("تعديل");
        case AuditLogAction::delete_: return QStringLiteral("حذف");
        case AuditLogAction::openShift: return QStringLiteral("فتح وردية");
        case AuditLogAction::closeShift: return QStringLiteral("إغلاق وردية");
        case AuditLogAction::recordSale: return QStringLiteral("حفظ بيع");
        case AuditLogAction::recordVoucher: return QStringLiteral("حفظ سند");
        case AuditLogAction::transferCash: return QStringLiteral("تحويل خزنة");
        case AuditLogAction::settingsChange: return QStringLiteral("تعديل إعدادات");
    }
    // Only a value outside the enumerators gets here and has an empty label.
    return QString();
}

QColor auditActionTone(AuditLogAction action) {
    switch (action) {
        case AuditLogAction::delete_: return AppColors::darkOrange();
        case AuditLogAction::closeShift: return AppColors::errorRed();
        case AuditLogAction::recordSale: return AppColors::green();
        case AuditLogAction::transferCash: return AppColors::blue();
        // Shared by the actions without a tone of their own, such as login and update; a new
        // action gets it too until it has its own case.
        default: return AppColors::brandOrange();
    }
}

QString auditModuleLabel(const QString& module) {
    static const std::pair<const char*, const char16_t*> labels[] = {
        {"sales", u"المبيعات"},           {"auth", u"تسجيل الدخول"},
        {"vouchers", u"السندات"},         {"work_sessions", u"فترات العمل"},
        {"products", u"المنتجات"},        {"customers", u"العملاء"},
        {"purchases", u"المشتريات"},      {"inventory", u"المخزون"},
        {"accounts", u"الحسابات"},        {"users", u"المستخدمون"},
        {"branches", u"الفروع"},          {"cash_boxes", u"الخزائن"},
        {"settings", u"الإعدادات"},       {"sync", u"المزامنة"},
    };
    // Exact, case-sensitive comparison: "sales" finds its label, while "Sales" runs through the
    // table and is returned as it came.
    for (const auto& [name, label] : labels) {
        if (module == QLatin1String(name)) return QString::fromUtf16(label);
    }
    return module;
}

}  // namespace dovrel
