#pragma once

class QWidget;

namespace dovrel {

class DashboardShell;
class ProviderContainer;

// Opens the header's quick-action dialogs over the shell and shows their outcome in its snack
// bar.
void connectQuickActions(ProviderContainer& container, DashboardShell* shell);

}  // namespace dovrel
