#include "features/inventory_transfers/presentation/transfers_table_delegate.h"

#include "core/theme/app_colors.h"
#include "features/inventory_transfers/presentation/transfers_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QApplication>
#include <QPainter>

namespace dovrel {

TransfersTableDelegate::TransfersTableDelegate(QObject* parent)
    : RowActionsDelegate(TransfersTableModel::ActionsColumn, 1, parent) {}

QString TransfersTableDelegate::actionTooltip(const QModelIndex&, int) const {
    return QStringLiteral("تفاصيل");
}

QSize TransfersTableDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QSize base = RowActionsDelegate::sizeHint(option, index);
    return {base.width(), std::max(44, base.height() + 12)};
}

void TransfersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->save();
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                      AppColors::lightLine());
    painter->setLayoutDirection(option.direction);
    switch (index.column()) {
        case TransfersTableModel::ActionsColumn:
            TableCellPainter::paintActions(*painter, option.rect,
                                           {{QStringLiteral("visibility"), AppColors::darkOrange(), true}},
                                           option.direction);
            break;
        case TransfersTableModel::NumberColumn: {
            const QRect area = option.rect.adjusted(TableCellPainter::padding, 6,
                                                    -TableCellPainter::padding, -6);
            QFont bold = option.font;
            bold.setBold(true);
            const int lineHeight = QFontMetrics(bold).height();
            const int top = area.top() + (area.height() - 2 * lineHeight) / 2;
            const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
            TableCellPainter::paintLine(*painter, QRect(area.left(), top, area.width(), lineHeight),
                                        bold, AppColors::ink(), index.data().toString(), start);
            QFont plain = option.font;
            plain.setBold(false);
            TableCellPainter::paintLine(
                *painter, QRect(area.left(), top + lineHeight, area.width(), lineHeight), plain,
                AppColors::muted(), index.data(TransfersTableModel::ItemCountRole).toString(), start);
            break;
        }
        case TransfersTableModel::NotesColumn: {
            QStyleOptionViewItem oneLine(option);
            oneLine.features &= ~QStyleOptionViewItem::WrapText;
            oneLine.textElideMode = Qt::ElideRight;
            painter->restore();
            RowActionsDelegate::paint(painter, oneLine, index);
            return;
        }
        default:
            painter->restore();
            RowActionsDelegate::paint(painter, option, index);
            return;
    }
    painter->restore();
}

}  // namespace dovrel
