/*
 * Derives a repeatable demo quantity for a product on a branch from its seed stock, the branch's
 * factor and a hash of the product id. Nothing is random or stored, so the same three inputs give
 * the same quantity again.
 */
#include "features/products/domain/seed_stock_rule.h"

#include "features/branches/domain/branch.h"

#include <algorithm>
#include <cmath>

namespace dovrel {

namespace {

double branchFactor(const QString& branchId) {
    if (branchId == QLatin1String("branch-mansour")) return 0.55;
    if (branchId == QLatin1String("branch-karada")) return 0.40;
    if (branchId == QLatin1String("branch-zayouna")) return 0.30;
    return 0.25;
}

}  // namespace

// Unsigned arithmetic wraps by definition, which the mixing relies on. An empty id leaves h at 0
// and returns 1, an odd hash.
std::uint32_t seedIdHash(const QString& id) {
    std::uint32_t h = 0;
    for (const QChar c : id) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFFu;
    return h == 0 ? 1 : h;
}

qint64 seedStockForBranch(qint64 seedStock, const QString& branchId, const QString& productId) {
    if (branchId == Branch::mainBranchId) return seedStock;
    // The factor is below 1: the scaled stock and its small change stay within 64 bits.
    const auto scaled = static_cast<qint64>(
        std::round(static_cast<double>(seedStock) * branchFactor(branchId)));
    // A seed stock of 100 at factor 0.40 scales to 40 and becomes 42 or 39. A stock of 0 becomes
    // 2, or -1 that the next line raises to 0.
    const qint64 adjusted = scaled + (seedIdHash(productId) % 2 == 0 ? 2 : -1);
    return std::max<qint64>(adjusted, 0);
}

}  // namespace dovrel
