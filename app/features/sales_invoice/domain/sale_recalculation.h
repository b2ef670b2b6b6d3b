#pragma once

#include "shared/models/sale.h"

namespace dovrel {

// The draft with its amounts worked out from its lines, tax and payment, at full precision:
// each line's discount held at most its quantity times its unit price, subtotal, discount
// (the lines' sum), total = subtotal - discount + tax, and the paid amount: a hand-entered
// one held between 0 and the total, else 0 for credit and the total otherwise.
Sale recalculated(const Sale& draft);

}  // namespace dovrel
