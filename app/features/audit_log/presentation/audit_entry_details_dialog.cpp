/*
 * Builds the read-only details of one audit entry as label and value lines in a scrolling body,
 * with the title above it and the close button below. All of it happens in the constructor, which
 * turns the entry into text; the dialog has no member that refers to the entry afterwards.
 */
#include "features/audit_log/presentation/audit_entry_details_dialog.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"
#include "features/audit_log/presentation/audit_action_style.h"
#include "features/audit_log/presentation/audit_detail_line.h"
#include "features/audit_log/presentation/audit_value_text.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "core/utils/shown_time.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

AuditEntryDetailsDialog::AuditEntryDetailsDialog(const AuditLogEntry& entry, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(entry.entityLabel);
    setFixedWidth(620);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(10);

    column->addWidget(new ElidedLabel(entry.entityLabel, AppTypography::headlineSmall(), this));
    column->addSpacing(6);
    // The values before and after can be long: they scroll, the close button stays in sight.
    auto* body = new DialogScrollBody(this);
    body->column()->setSpacing(10);
    // The only stretching item of the column: extra height goes to the body, not to the title or
    // the button row.
    column->addWidget(body, 1);

    // Captures by reference, so it may be used only within this constructor. Lines appear in the
    // order of the calls.
    const auto line = [&](const QString& label, const QString& value) {
        body->column()->addWidget(new AuditDetailLine(label, value, this));
    };
    line(QStringLiteral("القسم"), auditModuleLabel(entry.module));
    line(QStringLiteral("العملية"), auditActionLabel(entry.action));
    line(QStringLiteral("المستخدم"), entry.actor);
    line(QStringLiteral("الوصف"), entry.description);
    line(QStringLiteral("الفرع"), entry.branchId);
    line(QStringLiteral("التاريخ"),
         shownTime(entry.createdAt, ShownForm::dayAndTimeSeconds));
    // The optional is dereferenced only behind its check; a newly created item, for instance, may
    // have no earlier values.
    if (entry.before) line(QStringLiteral("القيم السابقة"), auditValueText(*entry.before));
    if (entry.after) line(QStringLiteral("القيم الجديدة"), auditValueText(*entry.after));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setCursor(Qt::PointingHandCursor);
    AppStyleSheet::setVariant(close, ButtonVariant::Text);
    // accept() ends the dialog, and also deletes it when the opener has set WA_DeleteOnClose.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    column->addSpacing(6);
    column->addLayout(buttons);
}

}  // namespace dovrel
