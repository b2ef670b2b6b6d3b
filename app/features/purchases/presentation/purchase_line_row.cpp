/*
 * Builds one editable line of the draft and reports what the user enters, without changing the
 * purchase itself. A submitted figure is parsed and checked, then sent out as a signal; the owner
 * stores it and calls `display` with the outcome. The row remembers the last texts it was given
 * and puts them back in the field after each submission, so accepted and refused input both end on
 * the stored figure. The line id is fixed at construction and goes with the signals, so a row
 * serves one line for its whole life.
 */
#include "features/purchases/presentation/purchase_line_row.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "core/widgets/elided_label.h"
#include "features/purchases/domain/purchase_state.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovrel {

// Cost and total arrive as finished text, so the row needs no knowledge of the currency; only the
// quantity is turned into text here.
PurchaseLineRow::PurchaseLineRow(const PurchaseItem& line, const QString& costText,
                                 const QString& totalText, QWidget* parent)
    : QWidget(parent), lineId_(line.id) {
    setObjectName(QStringLiteral("purchaseLine"));
    // A plain QWidget subclass paints no style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    // A long draft scrolls; its rows keep their height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);

    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(new ElidedLabel(line.productName, AppTypography::titleSmall(), this));
    names->addWidget(new ElidedLabel(
        line.productId, AppTypography::bodySmall().withColor(AppColors::muted()), this));
    // The names take the spare width and are elided when it runs short, so the delete button keeps
    // its place at the end.
    head->addLayout(names, 1);
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("purchaseLineRemove"));
    remove_->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
    remove_->setToolTip(QStringLiteral("حذف"));
    remove_->setAutoRaise(true);
    remove_->setCursor(Qt::PointingHandCursor);
    head->addWidget(remove_, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(10);
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("purchaseLineQuantity"));
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    fields->addWidget(captioned(QStringLiteral("الكمية"), quantity_, this, 2, 36), 1);
    cost_ = new QLineEdit(this);
    cost_->setObjectName(QStringLiteral("purchaseLineCost"));
    cost_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields->addWidget(captioned(QStringLiteral("الكلفة"), cost_, this, 2, 36), 1);
    total_ = styledLabel(QString(), AppTypography::titleSmall().withColor(AppColors::brandOrange()),
                         this);
    total_->setObjectName(QStringLiteral("purchaseLineTotal"));
    total_->setAlignment(Qt::AlignTrailing | Qt::AlignBottom);
    fields->addWidget(total_, 1, Qt::AlignBottom);
    column->addLayout(fields);

    // Fills both fields and the remembered texts before the handlers below are attached, since
    // those fall back on these texts.
    display(line, costText, totalText);

    // After either, the field shows what the draft kept: a refused figure (a quantity below 1 or
    // not whole, a cost below 0 or no number) is said and gives way to the figure the line had.
    applyOnSubmitOrLeave(quantity_, this, [this] {
        const std::optional<int> q = parseWholeNumber(quantity_->text());
        const bool taken = q && *q >= 1;
        // The signal goes first: a receiver connected directly may store the figure and call
        // `display` during it, which renews quantityText_ for the next line. Members are read
        // after the signal returns, so a receiver must not delete the row at once; deleteLater is
        // fine.
        if (taken) Q_EMIT quantitySubmitted(lineId_, *q);
        // Set by hand because `display` spares a field being typed into. If the line had 3 and 0
        // is entered, nothing is submitted and the field returns to 3 before the refusal is
        // announced.
        quantity_->setText(quantityText_);
        if (!taken) Q_EMIT figureRefused(PurchaseMessages::quantityRefused);
        return taken;
    });
    applyOnSubmitOrLeave(cost_, this, [this] {
        const std::optional<double> c = parseFiniteNumber(cost_->text());
        // Unlike a quantity, a cost of 0 is accepted, as for goods received free of charge.
        const bool taken = c && *c >= 0;
        if (taken) Q_EMIT costSubmitted(lineId_, *c);
        cost_->setText(costText_);
        if (!taken) Q_EMIT figureRefused(PurchaseMessages::costRefused);
        return taken;
    });
    connect(remove_, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(lineId_); });
}

// The texts are remembered even when a field is being typed into and keeps its own; the next
// submission then falls back on the new ones. The id is not looked at, so the caller must pass the
// line this row was made for.
void PurchaseLineRow::display(const PurchaseItem& line, const QString& costText,
                              const QString& totalText) {
    quantityText_ = QString::number(line.quantity);
    costText_ = costText;
    showUnlessTyping(quantity_, quantityText_);
    showUnlessTyping(cost_, costText_);
    total_->setText(totalText);
}

}  // namespace dovrel
