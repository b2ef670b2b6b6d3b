#pragma once

#include "core/state/provider.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/selected_branch_notifier.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// A move of the branch the screens work on that a change of the branch list made (a download
// that lost the selected branch, or brought back the user's own): the branches by name.
struct BranchMove {
    QString fromName;
    QString toName;

    // What the user is told, once, wherever he is.
    QString notice() const;
    bool operator==(const BranchMove&) const = default;
};

// The last such move; a new state for each one. The user's own pick, a sign-in and leaving the
// built-in main branch for a store's first list of its own are no moves: no work moved.
class BranchMoveNotice final : public StateController<std::optional<BranchMove>> {
public:
    explicit BranchMoveNotice(ProviderContainer& container);

private:
    void check();

    ProviderWatch<BranchesController> branches_;
    ProviderWatch<SelectedBranchNotifier> selected_;
    // The selection and the list as last seen.
    QString lastId_;
    QString lastName_;
    QStringList lastIds_;
};

inline const Provider<BranchMoveNotice> branchMoveNoticeProvider{
    "branchMoveNoticeProvider",
    [](ProviderContainer& c) { return std::make_unique<BranchMoveNotice>(c); },
    ProviderScope::Store};

}  // namespace dovrel
