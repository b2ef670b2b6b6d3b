/*
 * Draws the cells of the accounts table straight from the AccountListRow behind each index, past
 * the model's data(). The view calls paint() once for each cell, so whatever runs across a row,
 * such as the selection tint and the dividing line, is put together from pieces that every cell
 * paints alike. sizeHint() and paint() measure with the same fonts, which keeps the row high
 * enough for the two lines of the name column. The click on the edit button is handled by the base
 * class, which reports it as a signal.
 */
#include "features/accounts/presentation/accounts_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/accounts/domain/account_type.h"
#include "features/accounts/presentation/account_type_colors.h"
#include "features/accounts/presentation/accounts_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

// Used both to measure and to draw, as is noteFont(); a different font in one of the two places
// would clip or misplace the lines.
QFont nameFont() { return AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font; }
QFont noteFont() { return AppTypography::labelSmall().withWeight(QFont::Bold).font; }
QFont amountFont() { return AppTypography::bodyMedium().withWeight(QFont::Bold).font; }

// Pixels of indent for one level of depth in the chart.
constexpr int indentStep = 18;

}  // namespace

AccountsTableDelegate::AccountsTableDelegate(QObject* parent)
    : RowActionsDelegate(AccountsTableModel::ActionsColumn, 1, parent) {}

QString AccountsTableDelegate::actionTooltip(const QModelIndex&, int) const {
    return QStringLiteral("تعديل");
}

// Only the height matters here, since the table sets the column widths. Two lines of 20 and 16 px
// need 36 + 14 = 50, so the floor of 56 wins; at 28 and 22 px the row grows to 64.
QSize AccountsTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int twoLines = QFontMetrics(nameFont()).height() + QFontMetrics(noteFont()).height();
    return {0, std::max(56, twoLines + 14)};
}

void AccountsTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The cast is unchecked: the view must sit directly on an AccountsTableModel, and a proxy
    // model in between would make it undefined behaviour.
    const auto* model = static_cast<const AccountsTableModel*>(index.model());
    const AccountListRow& row = model->row(index.row());
    // Paired with restore() at the end, so the layout direction set here doesn't leak into the
    // next cell. A case must therefore break rather than return.
    painter->save();
    painter->setLayoutDirection(option.direction);
    const QRect cell = option.rect;
    // The selection comes from the row's own flag and not from the view's selection state. Lines
    // at top and bottom but none at the sides let the neighbouring cells join into one framed
    // band.
    if (row.selected) {
        painter->fillRect(cell, AppColors::withAlpha(AppColors::brandOrange(), 0.08));
        painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), AppColors::brandOrange());
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1),
                          AppColors::brandOrange());
    } else {
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1),
                          AppColors::lightLine());
    }
    const QRect inner = cell.adjusted(Cell::padding, 0, -Cell::padding, 0);
    const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
    const QColor tone = accountTypeColor(row.account.type);
    switch (index.column()) {
        case AccountsTableModel::CodeColumn:
            Cell::paintPill(*painter, inner, 0, row.account.code, AppColors::withAlpha(tone, 0.12),
                            tone, option.direction);
            break;
        case AccountsTableModel::NameColumn: {
            // Children stand in from their parents, so the chart reads as a tree.
            const int indent = std::min(row.depth, 4) * indentStep;
            // The indent comes off the edge where the text starts, which is the right one in a
            // right-to-left layout. Depth 2 gives 36 px; depth 4 and beyond stay at 72, so deep
            // accounts keep room for their names.
            const QRect text = option.direction == Qt::RightToLeft
                                   ? inner.adjusted(0, 0, -indent, 0)
                                   : inner.adjusted(indent, 0, 0, 0);
            const int nameHeight = QFontMetrics(nameFont()).height();
            const int noteHeight = QFontMetrics(noteFont()).height();
            // Centres the two lines as one block: with the centre at y 28 and heights of 20 and
            // 16, the name starts at 10 and the note at 30.
            const int top = text.center().y() - (nameHeight + noteHeight) / 2;
            Cell::paintLine(*painter, QRect(text.left(), top, text.width(), nameHeight), nameFont(),
                            row.account.isActive ? AppColors::ink() : AppColors::muted(),
                            row.account.name, leading);
            Cell::paintLine(*painter, QRect(text.left(), top + nameHeight, text.width(), noteHeight),
                            noteFont(), AppColors::muted(),
                            row.parentName.isEmpty() ? accountTypeLabel(row.account.type)
                                                     : row.parentName,
                            leading);
            break;
        }
        case AccountsTableModel::TypeColumn:
            Cell::paintPill(*painter, inner, 0, accountTypeLabel(row.account.type),
                            AppColors::withAlpha(tone, 0.12), tone, option.direction);
            break;
        case AccountsTableModel::BalanceColumn:
            // Only a balance below zero turns red; zero itself stays orange.
            Cell::paintLine(*painter, inner, amountFont(),
                            row.balance < 0 ? AppColors::errorRed() : AppColors::darkOrange(),
                            row.balanceText, Qt::AlignTrailing | Qt::AlignVCenter);
            break;
        case AccountsTableModel::ActionsColumn:
            Cell::paintActions(*painter, cell,
                               {{QStringLiteral("edit"), AppColors::darkOrange(), true}},
                               option.direction);
            break;
        default: break;
    }
    painter->restore();
}

}  // namespace dovrel
