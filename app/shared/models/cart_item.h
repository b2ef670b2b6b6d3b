#pragma once

#include "shared/models/product.h"

namespace dovrel {

struct CartItem {
    Product product;
    int quantity = 1;
    double unitPrice = 0;  // the product's price when it was put into the cart

    // Only the quantity changes; the product and the unit price taken at the time stay.
    CartItem copyWith(int newQuantity) const { return CartItem{product, newQuantity, unitPrice}; }

    friend bool operator==(const CartItem&, const CartItem&) = default;
};

}  // namespace dovrel
