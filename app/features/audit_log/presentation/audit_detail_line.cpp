/*
 * Lays out a bold name of fixed width beside a value that takes the rest of the row. Both labels
 * come from one helper, which sets style, text format and alignment.
 */
#include "features/audit_log/presentation/audit_detail_line.h"

#include "core/theme/app_typography.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

namespace {

QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    style.applyTo(label);
    // Entry values are arbitrary text; as plain text, a "<b>" in one is shown as typed, not
    // rendered.
    label->setTextFormat(Qt::PlainText);
    // QLabel aligns by the text's own direction; a Latin value must still start at the row's start.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignTop |
                        (parent->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

}  // namespace

AuditDetailLine::AuditDetailLine(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QLabel* name = textLabel(label, AppTypography::titleSmall().withWeight(QFont::Bold), this);
    name->setFixedWidth(120);
    QLabel* shown = textLabel(value, AppTypography::bodyLarge(), this);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(name);
    // Only the value stretches, so long text wraps inside its own column.
    row->addWidget(shown, 1);
}

}  // namespace dovrel
