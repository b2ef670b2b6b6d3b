#pragma once

#include "features/reports/domain/customer_debts_report.h"
#include "features/reports/domain/product_balances_report.h"
#include "features/reports/domain/purchases_report.h"
#include "features/reports/domain/sales_report.h"

#include <QStringList>

namespace dovrel {

// The reports' CSV lines: amounts at the currency's `decimals` digits rounded half away from
// zero, without grouping or currency; times "yyyy/MM/dd hh:mm AP" (2:05 PM), Latin digits.
namespace ReportCsv {

QStringList salesHeaders();
QStringList saleCells(const SalesReportRow& sale, const QString& branchName, int decimals);
QStringList purchasesHeaders();
QStringList purchaseCells(const PurchasesReportRow& purchase, const QString& branchName,
                          int decimals);
QStringList productBalancesHeaders();
QStringList productBalanceCells(const ProductBalanceRow& row, const QString& branchName,
                                int decimals);
QStringList customerDebtsHeaders();
QStringList customerDebtCells(const CustomerDebtRow& row, int decimals);

// "sales_report_20260419.csv": the prefix and the day.
QString fileName(const QString& prefix, TimePoint day);

}  // namespace ReportCsv

}  // namespace dovrel
