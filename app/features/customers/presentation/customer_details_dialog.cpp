/*
 * Lays out a read-only view of one customer, built entirely in the constructor. The caller passes
 * the branch, type and balance as finished text, so the dialog needs no access to the store or its
 * currency. It keeps no copy of the customer and does not follow later changes. Its two buttons
 * differ in effect: one only emits a signal, the other closes the dialog.
 */
#include "features/customers/presentation/customer_details_dialog.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/detail_line.h"
#include "shared/widgets/page_widgets.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dovrel {

CustomerDetailsDialog::CustomerDetailsDialog(const Customer& customer, const QString& branchName,
                                             const QString& typeLabel,
                                             const QString& balanceText, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("customerDetailsDialog"));
    setWindowTitle(customer.name);
    setMinimumWidth(460);
    // Absent and empty text both show as "-", so that no line is left without a value.
    const auto orDash = [](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? *text : QStringLiteral("-");
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(6);
    column->addWidget(styledLabel(customer.name, AppTypography::headlineSmall(), this));
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("الهاتف"), customer.phone},
        {QStringLiteral("واتساب"), customer.whatsapp.value_or(customer.phone)},
        {QStringLiteral("النوع"), typeLabel},
        {QStringLiteral("الفرع"), branchName},
        {QStringLiteral("الرصيد"), balanceText},
        {QStringLiteral("الحالة"), customer.isActive ? QStringLiteral("نشط") : QStringLiteral("موقوف")},
        {QStringLiteral("العنوان"), orDash(customer.address)},
        {QStringLiteral("آخر تعامل"),
         customer.lastTransactionAt
             ? dateTimeText(*customer.lastTransactionAt)
             : QStringLiteral("-")},
        {QStringLiteral("ملاحظات"), orDash(customer.notes)},
    };
    // The lines appear in the order of the list above, so a new detail goes where it should be
    // seen.
    for (const auto& [label, value] : lines) column->addWidget(new DetailLine(label, value, 110, this));
    auto* buttons = new QHBoxLayout;
    // Takes up the spare width, which keeps both buttons together at the end of the row.
    buttons->addStretch(1);
    auto* whatsApp = new QPushButton(QStringLiteral("واتساب"), this);
    whatsApp->setObjectName(QStringLiteral("customerDetailsWhatsApp"));
    AppStyleSheet::setVariant(whatsApp, ButtonVariant::Outlined);
    // Signal joined to signal: opening the chat is left to whoever listens, and the dialog stays
    // open meanwhile.
    connect(whatsApp, &QPushButton::clicked, this, &CustomerDetailsDialog::whatsAppRequested);
    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setObjectName(QStringLiteral("customerDetailsClose"));
    AppStyleSheet::setVariant(close, ButtonVariant::Filled);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(whatsApp);
    buttons->addWidget(close);
    column->addSpacing(8);
    // The button row was created without a parent; adding it here hands it to the column.
    column->addLayout(buttons);
}

}  // namespace dovrel
