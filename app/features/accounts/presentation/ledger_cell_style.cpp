/*
 * Holds the font and colour rules for journal tables in one function, with the column numbers
 * passed in because each table numbers its columns its own way.
 */
#include "features/accounts/presentation/ledger_cell_style.h"

#include "core/theme/app_colors.h"

#include <QFont>

namespace dovrel {

std::optional<QVariant> ledgerCellStyle(int role, int column, int boldColumn, int debitColumn,
                                        int creditColumn) {
    if (role == Qt::FontRole && column == boldColumn) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole) {
        if (column == debitColumn) return AppColors::green();
        if (column == creditColumn) return AppColors::errorRed();
        return AppColors::ink();
    }
    // Also the answer to a font request for a column that isn't bold; the caller then goes on with
    // its own roles.
    return std::nullopt;
}

}  // namespace dovrel
