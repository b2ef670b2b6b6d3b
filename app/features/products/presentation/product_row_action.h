#pragma once

namespace dovrel {

// What a product's row or card offers, in the order they are shown.
enum class ProductRowAction { Edit, Duplicate, PrintBarcode, AdjustStock, Delete };
inline constexpr int productRowActionCount = 5;

}  // namespace dovrel
