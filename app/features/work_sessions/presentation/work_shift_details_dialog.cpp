/*
 * Turns one shift into a column of label and value rows under its number, with a close button
 * below. All text is produced in the constructor and handed to labels; neither the shift nor the
 * money function is kept, so the dialog shows the shift as it was when opened. Values that may be
 * absent get a dash in their place.
 */
#include "features/work_sessions/presentation/work_shift_details_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/work_sessions/presentation/shift_detail_row.h"
#include "features/work_sessions/presentation/work_shift_status_style.h"
#include "features/work_sessions/presentation/work_shift_time_text.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_scroll_body.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dovrel {

WorkShiftDetailsDialog::WorkShiftDetailsDialog(const WorkShift& s, const QString& branchName,
                                               const std::function<QString(double)>& money,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("workShiftDetails"));
    setWindowTitle(s.shiftNumber);
    setMinimumWidth(460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);
    // At the start of the line: a Latin number would otherwise stand at the end.
    auto* title = new QHBoxLayout;
    title->addWidget(styledLabel(s.shiftNumber, AppTypography::titleLarge(), this));
    title->addStretch(1);
    column->addLayout(title);
    // Sixteen lines and a note of any length: they scroll in a low window, the title and the
    // close button stay.
    auto* body = new DialogScrollBody(this);
    body->column()->setSpacing(8);
    // The only stretching item in the column, so spare height goes to the rows and not to the
    // title or the button.
    column->addWidget(body, 1);
    // Adds a row to the scrolling body, in ink unless a colour is given, and returns it so that
    // the notes can be told to wrap. Rows appear in the order of the calls.
    const auto row = [&](const QString& label, const QString& value,
                         const QColor& color = AppColors::ink()) {
        auto* line = new ShiftDetailRow(label, value, color, this);
        body->column()->addWidget(line);
        return line;
    };
    row(QStringLiteral("الحالة"), workShiftStatusLabel(s.status), workShiftStatusColor(s.status));
    row(QStringLiteral("المستخدم"), s.userName);
    row(QStringLiteral("الفرع"), branchName);
    row(QStringLiteral("وقت الفتح"), workShiftTimeText(s.openedAt));
    // A shift without a closing time shows "---" here, and a missing counted balance below does
    // the same.
    row(QStringLiteral("وقت الإغلاق"), s.closedAt ? workShiftTimeText(*s.closedAt) : QStringLiteral("---"));
    row(QStringLiteral("رصيد الافتتاح"), money(s.openingBalance));
    row(QStringLiteral("إجمالي البيع"), money(s.totalSales), AppColors::brandOrange());
    row(QStringLiteral("المبيعات النقدية"), money(s.cashSales));
    row(QStringLiteral("المبيعات الآجلة"), money(s.creditSales));
    row(QStringLiteral("المقبوضات"), money(s.receiptsTotal), AppColors::green());
    row(QStringLiteral("المدفوعات"), money(s.paymentsTotal), AppColors::errorRed());
    row(QStringLiteral("عدد العمليات"), QString::number(s.transactionsCount));
    row(QStringLiteral("الرصيد المتوقع"), money(s.expectedClosingBalance));
    row(QStringLiteral("الرصيد الفعلي"),
        s.actualClosingBalance ? money(*s.actualClosingBalance) : QStringLiteral("---"));
    row(QStringLiteral("الفرق"), money(s.difference));
    // The dash stands in for absent notes only; notes that are present but empty leave the value
    // blank. This is the one row that wraps, as its text has no set length.
    row(QStringLiteral("ملاحظات"), s.notes.value_or(QStringLiteral("-")))->wrapValue();
    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes the box emit rejected, which closes the dialog by the same route as
    // Escape.
    auto* close = buttons->addButton(QStringLiteral("إغلاق"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("workShiftDetailsClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

}  // namespace dovrel
