#pragma once

#include <QDialog>

#include <optional>

class QPushButton;

namespace dovrel {

// What the bulk actions dialog offers for the selection, in its order.
enum class BulkAction { Activate, Stop, ChangeCategory, Delete };

// Lists the four bulk actions; a tap closes it (Accepted) with the action chosen.
class BulkActionsDialog final : public QDialog {
public:
    explicit BulkActionsDialog(QWidget* parent = nullptr);

    std::optional<BulkAction> chosen() const { return chosen_; }
    QPushButton* tile(BulkAction action) const;

private:
    std::optional<BulkAction> chosen_;
};

}  // namespace dovrel
