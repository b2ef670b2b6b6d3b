/*
 * Paints one entry of the report list as a flat row of five columns. The index gives the row, the
 * model gives its entry, and the cells are drawn one after another with theme fonts and colours.
 * Cells are laid out from left to right and mirrored just before drawing, so one set of sums
 * serves both reading directions. The delegate does not own the model.
 */
#include "features/shortages/presentation/shortage_report_row_delegate.h"

#include "core/theme/app_colors.h"
#include "core/utils/shown_time.h"
#include "core/theme/app_typography.h"
#include "features/shortages/presentation/shortage_list_model.h"
#include "features/shortages/presentation/shortage_status_style.h"

#include <QPainter>
#include <QStyle>

namespace dovrel {

// At 62 high, the name and the entry number each get a box 23 high in paint().
QSize ShortageReportRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, 62};
}

void ShortageReportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // entry() takes a bare row number, so an index past the loaded rows has to be stopped here.
    if (!index.isValid() || index.row() >= model_->rowCount()) return;
    const ShortageEntry& e = model_->entry(index.row());
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(option.direction);
    const QRect row = option.rect;
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(option.direction, row, logical);
    };
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        p.fillRect(row, AppColors::pageBackground());
    }
    p.setPen(QPen(AppColors::lightLine(), 1));
    p.drawLine(row.bottomLeft(), row.bottomRight());

    // Columns from the start: name, quantity, status, supplier, date.
    const int w = row.width() - 24;
    // Integer division rounds down and the date column takes what is left over. With w = 999 the
    // widths are 359, 139, 159 and 199, leaving 143 for the date.
    const int nameWidth = w * 36 / 100, quantityWidth = w * 14 / 100, statusWidth = w * 16 / 100,
              supplierWidth = w * 20 / 100;
    int x = row.left() + 12;
    // Each call moves x on by the width it hands out, so the calls below must stay in column
    // order.
    const auto column = [&](int width) {
        const QRect r(x, row.top(), width, row.height());
        x += width;
        return r;
    };
    const QRect name = column(nameWidth);
    const QRect quantity = column(quantityWidth);
    const QRect status = column(statusWidth);
    const QRect supplier = column(supplierWidth);
    const QRect date = column(w - nameWidth - quantityWidth - statusWidth - supplierWidth);

    p.setFont(AppTypography::titleSmall().font);
    p.setPen(AppColors::ink());
    const QRect nameTop = name.adjusted(0, 8, -8, -row.height() / 2);
    p.drawText(visual(nameTop), Qt::AlignLeading | Qt::AlignBottom,
               p.fontMetrics().elidedText(e.itemName, Qt::ElideRight, nameTop.width()));
    p.setFont(AppTypography::bodySmall().font);
    p.setPen(AppColors::muted());
    p.drawText(visual(name.adjusted(0, row.height() / 2 + 2, -8, -6)),
               Qt::AlignLeading | Qt::AlignTop, e.entryNumber);

    p.setFont(AppTypography::bodyMedium().font);
    p.setPen(AppColors::ink());
    p.drawText(visual(quantity), Qt::AlignLeading | Qt::AlignVCenter,
               QStringLiteral("الكمية: ") + QString::number(e.quantity));
    // Set before the pill is measured, because shortagePillWidth() and paintShortagePill() both
    // read the painter's current font.
    p.setFont(AppTypography::labelMedium().withWeight(QFont::Bold).font);
    const QString label = shortageStatusLabel(e.status);
    // A long label is held to its column less 8, so the pill cannot run into the supplier.
    const int pill = std::min(status.width() - 8, static_cast<int>(shortagePillWidth(p, label)));
    paintShortagePill(
        p, QRectF(visual(QRect(status.left(), row.top() + (row.height() - 24) / 2, pill, 24))),
        label, shortageStatusColor(e.status));
    p.setFont(AppTypography::bodyMedium().font);
    p.setPen(AppColors::ink());
    p.drawText(visual(supplier.adjusted(0, 0, -8, 0)), Qt::AlignLeading | Qt::AlignVCenter,
               p.fontMetrics().elidedText(e.supplierName.value_or(QStringLiteral("بدون مورد")),
                                          Qt::ElideRight, supplier.width() - 8));
    p.setPen(AppColors::muted());
    p.drawText(visual(date), Qt::AlignLeading | Qt::AlignVCenter,
               shownTime(e.createdAt, ShownForm::day));
    p.restore();
}

}  // namespace dovrel
