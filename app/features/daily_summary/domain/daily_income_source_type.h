#pragma once

#include <QString>

#include <array>

namespace dovrel {

// The order is the order of the source filter and the code stored in the summary's SQL.
enum class DailyIncomeSourceType {
    sale,
    manualIncome,
    receiptVoucher,
    paymentVoucher,
    purchase,
    quickDelivery
};

inline constexpr std::array allDailyIncomeSourceTypes = {
    DailyIncomeSourceType::sale,           DailyIncomeSourceType::manualIncome,
    DailyIncomeSourceType::receiptVoucher, DailyIncomeSourceType::paymentVoucher,
    DailyIncomeSourceType::purchase,       DailyIncomeSourceType::quickDelivery};

QString dailyIncomeSourceLabel(DailyIncomeSourceType source);

}  // namespace dovrel
