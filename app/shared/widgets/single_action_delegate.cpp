/*
 * Draws a one-pixel line along the foot of each cell, then leaves plain columns to the inherited
 * item painting and paints the single icon button itself in the actions column.
 */
#include "shared/widgets/single_action_delegate.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>

namespace dovrel {

// The count of 1 handed to the base matches the single action that paint draws.
SingleActionDelegate::SingleActionDelegate(int actionsColumn, QString icon, QString tooltip,
                                           QObject* parent)
    : RowActionsDelegate(actionsColumn, 1, parent),
      actionsColumn_(actionsColumn),
      icon_(std::move(icon)),
      tooltip_(std::move(tooltip)) {}

QSize SingleActionDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QSize base = RowActionsDelegate::sizeHint(option, index);
    // At least 44 high, else 12 more than the base asks: 24 gives max(44, 36) = 44, while 40 gives
    // 52.
    return {base.width(), std::max(44, base.height() + 12)};
}

void SingleActionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                      AppColors::lightLine());
    painter->restore();
    // The actions column does not reach the base's paint, so text the model holds there is not
    // drawn.
    if (index.column() != actionsColumn_) {
        RowActionsDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setLayoutDirection(option.direction);
    TableCellPainter::paintActions(*painter, option.rect, {{icon_, AppColors::darkOrange(), true}},
                                   option.direction);
    painter->restore();
}

}  // namespace dovrel
