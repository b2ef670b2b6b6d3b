/*
 * Routes each quick action requested in the header to its dialog, with the shell as parent. The
 * dialogs report back through a callback that shows the text in the shell's snack bar.
 */
#include "shell/shell_quick_actions.h"

#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/operational_header.h"
#include "features/quick_actions/presentation/header_quick_action_dialogs.h"
#include "shared/widgets/snack_bar.h"

#include <QPointer>

namespace dovrel {

void connectQuickActions(ProviderContainer& container, DashboardShell* shell) {
    // The shell is the context object, so the connection ends with it. The container is captured
    // by reference and must outlive the shell.
    QObject::connect(
        shell->header(), &OperationalHeader::quickActionRequested, shell,
        [&container, shell](HeaderQuickAction action) {
            // The callback can be kept longer than this call, so it holds a guarded pointer and
            // drops the message once the shell is gone.
            QPointer<DashboardShell> alive(shell);
            const HeaderQuickActionDialogs::Notify notify = [alive](const QString& message) {
                if (alive) alive->snackBar()->showMessage(message);
            };
            using D = HeaderQuickActionDialogs;
            switch (action) {
                case HeaderQuickAction::expense: D::showQuickExpense(container, shell, notify); break;
                case HeaderQuickAction::supplierOperation:
                    D::showQuickSupplierOperation(container, shell, notify);
                    break;
                case HeaderQuickAction::customer: D::showQuickCustomer(container, shell, notify); break;
                case HeaderQuickAction::delivery: D::showQuickDelivery(container, shell, notify); break;
                case HeaderQuickAction::shortage: D::showQuickShortage(container, shell, notify); break;
            }
        });
}

}  // namespace dovrel
