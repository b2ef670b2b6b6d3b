#pragma once

namespace dovrel {

// What a sale's goods are taken to have cost when no purchase price is known: this share of
// the lines' gross (unit price × quantity, before any discount).
inline constexpr double estimatedCostShare = 0.65;

}  // namespace dovrel
