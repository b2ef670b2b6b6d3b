#include "features/daily_summary/presentation/daily_income_table_model.h"

#include "core/theme/app_colors.h"
#include "features/daily_summary/application/daily_income_reading.h"

#include <QFont>

namespace dovrel {

namespace {

enum Column { date, branch, source, reference, statement, amount, kind, columnCount };

}  // namespace

DailyIncomeTableModel::DailyIncomeTableModel(Money money, QObject* parent)
    : PagedRowsModel(pageSize, parent), money_(std::move(money)) {}

int DailyIncomeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column::columnCount;
}

QVariant DailyIncomeTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const QStringList headers = dailyIncomeCsvHeaders();
    return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

QVariant DailyIncomeTableModel::data(const QModelIndex& index, int role) const {
    const DailyIncomeRecord* record = rowOf(index);
    if (!record) return {};
    const QColor tone = record->isIncome ? AppColors::green() : AppColors::errorRed();
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Column::date: return formatFixed(record->date, QStringLiteral("yyyy/MM/dd HH:mm"));
                case Column::branch: return record->branchName;
                case Column::source: return dailyIncomeSourceLabel(record->source);
                case Column::reference: return record->reference;
                case Column::statement:
                    return record->details && !record->details->isEmpty()
                               ? record->title + QStringLiteral(" • ") + *record->details
                               : record->title;
                case Column::amount: return money_(record->amount);
                case Column::kind:
                    return record->isIncome ? QStringLiteral("وارد") : QStringLiteral("مصروف");
                default: return {};
            }
        case Qt::ToolTipRole:
            return index.column() == Column::statement ? data(index, Qt::DisplayRole) : QVariant();
        case Qt::ForegroundRole:
            if (index.column() == Column::amount || index.column() == Column::kind) return tone;
            return {};
        case Qt::BackgroundRole:
            if (index.column() == Column::kind) return AppColors::withAlpha(tone, 0.12);
            return {};
        case Qt::FontRole:
            if (index.column() == Column::amount || index.column() == Column::kind) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == Column::kind ? QVariant(Qt::AlignCenter) : QVariant();
        default: return {};
    }
}

}  // namespace dovrel
