/*
 * Shows two read-only lists side by side, the customer's debt invoices and the debt payments. The
 * constructor turns the given records into text lines first and then passes each filled list to
 * statementList, which wraps it with a heading and decides whether the list or the empty text is
 * seen. Nothing is read or saved from here, and the records themselves are not kept.
 */
#include "features/reports/presentation/customer_statement_dialog.h"

#include "core/utils/shown_time.h"
#include "core/widgets/dialog_fit.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QString dayText(TimePoint t) { return shownTime(t, ShownForm::day); }

// The heading over its lines, or the empty text when there is none.
QWidget* statementList(const QString& heading, const QString& emptyText, QListWidget* list,
                       QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(styledLabel(heading, AppTypography::titleMedium(), box));
    auto* pages = new QStackedWidget(box);
    list->setSpacing(4);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setWordWrap(true);
    auto* empty = styledLabel(emptyText, AppTypography::bodyMedium().withColor(AppColors::muted()), box);
    empty->setAlignment(Qt::AlignCenter);
    // Adding to the stack also makes it the parent of the list, which the dialog created as its
    // own child.
    pages->addWidget(list);
    pages->addWidget(empty);
    // Decided once, from the count at this moment, so the list must be filled before it is passed
    // in. The cast gives both branches one common pointer type.
    pages->setCurrentWidget(list->count() == 0 ? static_cast<QWidget*>(empty) : list);
    column->addWidget(pages, 1);
    return box;
}

}  // namespace

// The money function is used during construction alone and is not stored.
CustomerStatementDialog::CustomerStatementDialog(const QString& customerName,
                                                 const QList<SalesReportRow>& sales,
                                                 const QList<CustomerDebtPayment>& payments,
                                                 const MoneyText& money, QWidget* parent)
    : QDialog(parent), sales_(new QListWidget(this)), payments_(new QListWidget(this)) {
    setObjectName(QStringLiteral("customerStatementDialog"));
    setWindowTitle(QStringLiteral("كشف العميل - ") + customerName);
    setLayoutDirection(Qt::RightToLeft);
    sales_->setObjectName(QStringLiteral("statementSales"));
    payments_->setObjectName(QStringLiteral("statementPayments"));
    for (const SalesReportRow& sale : sales) {
        QString line = QStringLiteral("المتبقي ") + money(sale.remaining());
        // The due date is optional; without one the second line ends after the remaining sum.
        if (sale.dueDate) line += QStringLiteral(" - الاستحقاق ") + dayText(*sale.dueDate);
        sales_->addItem(sale.number + QStringLiteral("    ") + dayText(sale.createdAt) +
                        QLatin1Char('\n') + line);
    }
    for (const CustomerDebtPayment& payment : payments) {
        // A missing note or one of blanks alone gets the standard text. Trimming serves just this
        // test: " cash " is shown with its spaces.
        const QString note = payment.note && !payment.note->trimmed().isEmpty()
                                 ? *payment.note
                                 : QStringLiteral("تسديد دين");
        payments_->addItem(money(payment.amount) + QStringLiteral("    ") +
                           dayText(payment.paidAt) + QLatin1Char('\n') + note);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    // Repeats the window title, so setWindowTitle has to come earlier.
    column->addWidget(styledLabel(windowTitle(), AppTypography::headlineSmall(), this));
    auto* lists = new QHBoxLayout;
    lists->setSpacing(16);
    // Under the right-to-left direction set above, the list added first stands on the right.
    lists->addWidget(statementList(QStringLiteral("فواتير الدين"),
                                   QStringLiteral("لا توجد فواتير دين مسجلة."), sales_, this));
    lists->addWidget(statementList(QStringLiteral("سجل التسديدات"),
                                   QStringLiteral("لا توجد تسديدات مسجلة بعد."), payments_, this));
    column->addLayout(lists, 1);
    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setObjectName(QStringLiteral("statementClose"));
    // There is nothing to confirm, so accepting simply closes the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignLeft);
    // 868 by 640 to begin with; the 48 in the width equals the left and right margins of 24 each.
    resize(820 + 48, 520 + 120);
    // Never taller than the window it stands over leaves it: the lists give way.
    keepDialogInWindow(this);
}

}  // namespace dovrel
