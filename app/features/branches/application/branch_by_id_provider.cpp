#include "features/branches/application/branches_providers.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace dovrel {

const Provider<BranchByIdController>& branchByIdProvider(const QString& id) {
    // Provider keys must live as long as any container; they are few (one per branch asked for).
    static std::map<QString, std::unique_ptr<Provider<BranchByIdController>>> family;
    auto& slot = family[id];
    if (!slot) {
        // Percent-encoded, so every id gives its own plain-ASCII name.
        const QByteArray name = "branchByIdProvider(" + id.toUtf8().toPercentEncoding() + ')';
        slot = std::make_unique<Provider<BranchByIdController>>(
            name.constData(),
            [id](ProviderContainer& c) { return std::make_unique<BranchByIdController>(c, id); });
    }
    return *slot;
}

}  // namespace dovrel
