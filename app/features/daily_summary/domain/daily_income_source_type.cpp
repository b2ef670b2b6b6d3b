/*
 * Names each source in Arabic for display. The titles of the movements are separate texts inside
 * the summary's SQL, so a label changed here does not change them. A value outside the enum gives
 * an empty text.
 */
#include "features/daily_summary/domain/daily_income_source_type.h"

namespace dovrel {

QString dailyIncomeSourceLabel(DailyIncomeSourceType source) {
    switch (source) {
        case DailyIncomeSourceType::sale: return QStringLiteral("مبيعات POS");
        case DailyIncomeSourceType::manualIncome: return QStringLiteral("وارد يدوي");
        case DailyIncomeSourceType::receiptVoucher: return QStringLiteral("سند قبض");
        case DailyIncomeSourceType::paymentVoucher: return QStringLiteral("سند صرف");
        case DailyIncomeSourceType::purchase: return QStringLiteral("مشتريات");
        case DailyIncomeSourceType::quickDelivery: return QStringLiteral("وارد توصيل");
    }
    return {};
}

}  // namespace dovrel
