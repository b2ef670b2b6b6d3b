#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/vouchers/application/vouchers_controller.h"
#include "features/vouchers/domain/voucher_list_filter.h"

#include <QWidget>

class QListView;
class QStackedWidget;

namespace dovrel {

class FigurePill;
class RecordFilterBar;
class VoucherListModel;

// The saved vouchers: four figures, a search, the type, branch and day filters, and a row per
// voucher, newest first, read from the store a page at a time. The filter belongs to the
// screen: it is empty each time the screen opens.
class VouchersScreen final : public QWidget {
public:
    explicit VouchersScreen(ProviderContainer& container, QWidget* parent = nullptr);

    const VoucherListFilter& filter() const { return filter_; }

private:
    QWidget* buildHeader();
    QWidget* buildFilters();
    QWidget* buildList();
    void fillBranches();
    void changeFilter(const VoucherListFilter& filter);
    void showVouchers();
    void openDetails(int row);

    ProviderContainer& container_;
    VoucherListFilter filter_;
    VoucherListModel* model_;
    FigurePill* count_ = nullptr;
    FigurePill* receipts_ = nullptr;
    FigurePill* payments_ = nullptr;
    FigurePill* value_ = nullptr;
    RecordFilterBar* filters_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ProviderWatch<VouchersController> vouchers_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
