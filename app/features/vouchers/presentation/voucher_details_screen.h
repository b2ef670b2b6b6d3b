#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"

#include <QWidget>

namespace dovrel {

class ProviderContainer;

// One saved voucher with its lines, read from the store; "السند غير موجود" alone when no
// voucher has the id. Nothing here changes a voucher.
class VoucherDetailsScreen final : public QWidget {
public:
    VoucherDetailsScreen(ProviderContainer& container, QString voucherId,
                         QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& container_;
    QString voucherId_;
    QWidget* content_ = nullptr;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
