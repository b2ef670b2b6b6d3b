/*
 * Answers a view's role requests from a list of debt rows held in memory. setRows replaces that
 * list as a whole, and data() works out texts, badges and colours from the row at the moment it is
 * asked, formatting sums with the function given at construction.
 */
#include "features/reports/presentation/customer_debts_list_model.h"

#include "core/theme/app_colors.h"
#include "features/reports/presentation/debt_type_badge.h"
#include "shared/widgets/record_row_delegate.h"

#include <QStringList>
#include <QVariantList>

namespace dovrel {

using Row = RecordRowDelegate;

namespace {

QString orDashes(const QString& text) { return text.isEmpty() ? QStringLiteral("---") : text; }

}  // namespace

CustomerDebtsListModel::CustomerDebtsListModel(Money money, QObject* parent)
    : QAbstractListModel(parent), money_(std::move(money)) {}

void CustomerDebtsListModel::setRows(QList<CustomerDebtRow> rows) {
    // The swap must stay between begin and end, so that views drop their old indexes before the
    // rows change.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CustomerDebtsListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CustomerDebtsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const CustomerDebtRow& r = rows_.at(index.row());
    // Zero and credit both count as not owing for the position badge; the remaining column tells
    // them apart.
    const bool owes = r.remaining() > 0;
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return r.name;
        case Row::BadgeTextRole: return QString::number(index.row() + 1);
        case Row::BadgeColorRole: return owes ? AppColors::errorRed() : AppColors::green();
        case Row::SubtitleRole:
            return orDashes(r.phone) + QStringLiteral(" • ") + r.branchName + QStringLiteral(" • ") +
                   orDashes(r.address);
        case Row::ColumnsRole:
            // Type, balance, remaining: the badge and colour lists below follow this order.
            return QStringList{debtTypeBadge(r.typeName).label, money_(r.balance),
                               money_(r.remaining())};
        case Row::ColumnBadgesRole:
            return QVariantList{static_cast<int>(debtTypeBadge(r.typeName).tone)};
        case Row::ColumnColorsRole: {
            const QColor remaining = r.remaining() > 0   ? AppColors::errorRed()
                                     : r.remaining() < 0 ? AppColors::green()
                                                         : AppColors::muted();
            // The invalid first entry names no colour for the type column, which has its badge
            // tone instead.
            return QVariantList{QVariant(), AppColors::ink(), remaining};
        }
        case Row::SecondActionTextRole: return QStringLiteral("كشف");
        case Row::ActionTextRole: return QStringLiteral("تسديد");
        default: return {};
    }
}

}  // namespace dovrel
