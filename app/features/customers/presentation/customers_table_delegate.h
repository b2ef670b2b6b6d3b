#pragma once

#include "shared/widgets/list_table_delegate.h"

namespace dovrel {

// The icon buttons of a customer row, in order; "more" opens the toggle and delete menu.
enum class CustomerRowAction { Details, Edit, WhatsApp, Payment, More };
inline constexpr int customerRowActionCount = 5;

// Paints a customer row (name over phone and branch, type and status badges, the balance in
// red above zero and green otherwise, the icon buttons).
class CustomersTableDelegate final : public ListTableDelegate {
public:
    explicit CustomersTableDelegate(QObject* parent = nullptr);

    bool actionEnabled(const QModelIndex&, int) const override { return true; }
    QString actionTooltip(const QModelIndex& index, int action) const override;

protected:
    bool paintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& inner) const override;
    TableCellPainter::Action actionOf(const QModelIndex& index, int action) const override;
};

}  // namespace dovrel
