#pragma once

#include "shared/models/product.h"

#include <QString>

#include <limits>
#include <optional>

namespace dovrel {

// The largest and smallest quantity a product's stock keeps. A counted figure is read as a 64-bit
// whole number; one past these is refused rather than cut down to another figure.
inline constexpr qint64 kMostStock = std::numeric_limits<decltype(Product::stock)>::max();
inline constexpr qint64 kLeastStock = std::numeric_limits<decltype(Product::stock)>::min();

// Why `quantity` cannot be kept as a stock, in Arabic; none when it can.
std::optional<QString> stockQuantityRefusal(qint64 quantity);

}  // namespace dovrel
