#pragma once

namespace dovrel {

// The two roll documents share one body: the receipt shows prices and totals, the kitchen
// ticket none.
enum class ThermalDocumentMode { receipt, ticket };

}  // namespace dovrel
