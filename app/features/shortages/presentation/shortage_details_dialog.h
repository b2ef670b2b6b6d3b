#pragma once

#include "features/shortages/domain/shortage_entry.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

namespace dovrel {

// An entry as it was when the dialog opened, with the actions the screen runs after it
// closes.
class ShortageDetailsDialog final : public QDialog {
public:
    enum class Action { none, remove, share, print, edit, status };

    // `branchName` is empty when the entry's branch is not in the list.
    ShortageDetailsDialog(const ShortageEntry& entry, const QString& branchName,
                          QWidget* parent = nullptr);

    Action action() const { return action_; }
    std::optional<ShortageStatus> chosenStatus() const { return chosenStatus_; }
    QComboBox* statusField() const { return status_; }
    QPushButton* button(Action action) const;

private:
    void finish(Action action);

    ShortageEntry entry_;
    Action action_ = Action::none;
    std::optional<ShortageStatus> chosenStatus_;
    QComboBox* status_ = nullptr;
    QList<std::pair<Action, QPushButton*>> buttons_;
};

}  // namespace dovrel
