/*
 * Builds the whole dialog once, in the constructor: the title, then a scrolling body with the info
 * lines and the item table, then the close button. The transfer and the name map are read only
 * there and no reference to them is kept, so an open dialog does not follow later changes. The
 * text lines are gathered in a member first and the labels are made from it, which keeps
 * infoLines() equal to what is on screen.
 */
#include "features/inventory_transfers/presentation/transfer_details_dialog.h"

#include "shared/widgets/page_widgets.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/lines_table.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dovrel {

TransferDetailsDialog::TransferDetailsDialog(const InventoryTransfer& transfer,
                                             const QHash<QString, QString>& branchNames,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("transferDetailsDialog"));
    setWindowTitle(QStringLiteral("تفاصيل ") + transfer.number);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    auto* title = styledLabel(windowTitle(), AppTypography::titleLarge(), this);
    column->addWidget(title);
    // A branch missing from the map is shown by its id, since the id is also passed as the default
    // value; the line is never left without a branch.
    lines_ << QStringLiteral("من: ") +
                  branchNames.value(transfer.fromBranchId, transfer.fromBranchId)
           << QStringLiteral("إلى: ") + branchNames.value(transfer.toBranchId, transfer.toBranchId)
           << QStringLiteral("التاريخ: ") +
                  dateTimeText(transfer.createdAt);
    if (!transfer.notes.isEmpty()) lines_ << QStringLiteral("الملاحظات: ") + transfer.notes;
    // Notes of any length scroll with the lines in a low window; the title and the close button
    // stay in sight.
    auto* body = new DialogScrollBody(this);
    body->column()->setSpacing(8);
    column->addWidget(body, 1);
    for (const QString& line : lines_) {
        auto* label = styledLabel(line, AppTypography::bodyLarge(), this);
        label->setWordWrap(true);
        body->column()->addWidget(label);
    }
    // The row count has to be set up front, because setItem() does not add rows. The table takes
    // ownership of the cells put into it.
    items_ = new QTableWidget(static_cast<int>(transfer.items.size()), 2, this);
    items_->setObjectName(QStringLiteral("transferDetailsItems"));
    items_->setHorizontalHeaderLabels({QStringLiteral("المنتج"), QStringLiteral("الكمية")});
    items_->verticalHeader()->hide();
    items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    items_->setSelectionMode(QAbstractItemView::NoSelection);
    // A longer list scrolls inside the table instead of stretching the body.
    items_->setFixedHeight(220);
    for (int i = 0; i < transfer.items.size(); ++i) {
        items_->setItem(i, 0, new QTableWidgetItem(transfer.items[i].productName));
        items_->setItem(i, 1, new QTableWidgetItem(QString::number(transfer.items[i].quantity)));
    }
    // The quantity as wide as its figures, the name taking the rest.
    fitLinesColumns(items_, {0});
    body->column()->addWidget(items_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("إغلاق"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("transferDetailsClose"));
    // A button with RejectRole makes the box emit rejected, so closing here ends in reject(), as
    // the Escape key does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    setFixedWidth(720);
}

}  // namespace dovrel
