#pragma once

#include "features/sales_invoice/domain/sale_recording_problem.h"

#include <QString>

namespace dovrel {

// What the screens say when a sale was not recorded; the short product is named for a
// refusal for stock. Empty for none.
QString saleRecordingProblemText(SaleRecordingProblem problem, const QString& shortProductName);

}  // namespace dovrel
