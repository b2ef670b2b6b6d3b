/*
 * Shows the daily income records as a flat table for a Qt view, on top of a base model that works
 * in pages. For each cell, data() finds the record through rowOf and then picks by role first and
 * by column second. Text, colour, font and badge tone all come from that one record.
 */
#include "features/daily_summary/presentation/daily_income_table_model.h"

#include "core/theme/app_colors.h"
#include "features/daily_summary/application/daily_income_reading.h"
#include "features/daily_summary/presentation/income_type_badge.h"
#include "shared/widgets/badge_column_delegate.h"
#include "core/utils/shown_time.h"

#include <QFont>

namespace dovrel {

namespace {

// The order is the order on screen and has to match dailyIncomeCsvHeaders, which supplies the
// headings by position. columnCount stays last, so that its value is the number of columns.
enum Column { date, branch, source, reference, statement, amount, kind, columnCount };

}  // namespace

DailyIncomeTableModel::DailyIncomeTableModel(Money money, QObject* parent)
    : PagedRowsModel(pageSize, parent), money_(std::move(money)) {}

int DailyIncomeTableModel::columnCount(const QModelIndex& parent) const {
    // Qt asks for the children of a cell too; a table's cells have none.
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
    // rowOf gives null when it has no record for the index, and the cell then stays empty.
    if (!record) return {};
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Column::date: return shownTime(record->date, ShownForm::entryTime);
                case Column::branch: return record->branchName;
                case Column::source: return dailyIncomeSourceLabel(record->source);
                case Column::reference: return record->reference;
                case Column::statement:
                    // Details are optional and may also be empty text; in both cases the title
                    // stands alone, without the separator.
                    return record->details && !record->details->isEmpty()
                               ? record->title + QStringLiteral(" • ") + *record->details
                               : record->title;
                case Column::amount: return money_(record->amount);
                case Column::kind: return incomeTypeBadge(record->isIncome).label;
                default: return {};
            }
        case Qt::ToolTipRole:
            // Asks for the display text again, so the tip shows the whole statement even where the
            // column is too narrow for it.
            return index.column() == Column::statement ? data(index, Qt::DisplayRole) : QVariant();
        case BadgeColumnDelegate::ToneRole:
            if (index.column() == Column::kind) {
                // The tone travels through QVariant as an int, under the role that the badge
                // delegate defines.
                return static_cast<int>(incomeTypeBadge(record->isIncome).tone);
            }
            return {};
        case Qt::ForegroundRole:
            if (index.column() == Column::amount) {
                // Expenses get no minus sign here, so the colour and the kind column are what set
                // them apart from incomes.
                return record->isIncome ? AppColors::green() : AppColors::errorRed();
            }
            return {};
        case Qt::FontRole:
            if (index.column() == Column::amount) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default: return {};
    }
}

}  // namespace dovrel
