/*
 * Hands out one provider for each branch id from a static map that is filled on demand and never
 * emptied, so a returned reference stays valid.
 */
#include "features/products/application/products_providers.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace dovrel {

const Provider<CatalogProductsForBranchController>& catalogProductsForBranchProvider(
    const QString& branchId) {
    // Provider keys must outlive every container; there is one per branch asked for.
    static std::map<QString, std::unique_ptr<Provider<CatalogProductsForBranchController>>> family;
    // A new id gets a null slot here, which is filled just below.
    auto& slot = family[branchId];
    if (!slot) {
        // Percent-encoding keeps the name plain ASCII.
        const QByteArray name =
            "catalogProductsForBranchProvider(" + branchId.toUtf8().toPercentEncoding() + ')';
        slot = std::make_unique<Provider<CatalogProductsForBranchController>>(
            name.constData(), [branchId](ProviderContainer& c) {
                return std::make_unique<CatalogProductsForBranchController>(c, branchId);
            });
    }
    return *slot;
}

}  // namespace dovrel
