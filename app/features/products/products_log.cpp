/*
 * Defines the logProducts category, which logging rules address as dovrel.products.
 */
#include "features/products/products_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logProducts, "dovrel.products")

}  // namespace dovrel
