/*
 * Builds a right-to-left dialog whose rows mirror the counter state's held invoices. A provider
 * watch calls refresh(), which throws away the rows and builds them again from the state, so
 * nothing is patched in place. Resuming is handed to the callback given at construction, while
 * deletion goes to PosController through removeHeld(). The error line is separate from the rows,
 * so a rebuild leaves it standing.
 */
#include "features/pos/presentation/held_invoices_sheet.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/date_time.h"
#include "features/pos/application/pos_providers.h"
#include "features/settings/application/store_money.h"
#include "core/utils/shown_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovrel {

HeldInvoicesSheet::HeldInvoicesSheet(ProviderContainer& container,
                                     std::function<void(const QString&)> resume, QWidget* parent)
    : QDialog(parent), container_(container), resume_(std::move(resume)) {
    setObjectName(QStringLiteral("heldInvoicesSheet"));
    setLayoutDirection(Qt::RightToLeft);
    setMaximumHeight(kMaxHeight);
    setMinimumWidth(420);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("pause_circle"), AppColors::brandOrange(), 28));
    auto* title = new QLabel(QStringLiteral("الفواتير المعلقة"), this);
    title->setProperty("role", QStringLiteral("sheetTitle"));
    auto* subtitle = new QLabel(QStringLiteral("علّق الطلب الحالي واسترجعه لاحقًا بسرعة."), this);
    auto* close = new QToolButton(this);
    close->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppColors::ink()));
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    auto* titles = new QVBoxLayout;
    titles->addWidget(title);
    titles->addWidget(subtitle);
    auto* header = new QHBoxLayout;
    header->addWidget(icon);
    header->addLayout(titles, 1);
    header->addWidget(close);

    empty_ = new QLabel(QStringLiteral("لا توجد فواتير معلقة حاليًا."), this);
    empty_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    list_ = new QVBoxLayout(host);
    // This stretch stays last and pushes the rows to the top; refresh() inserts each row ahead of
    // it.
    list_->addStretch();
    scroll->setWidget(host);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("heldInvoicesMessage"));
    message_->setWordWrap(true);
    AppTypography::bodyMedium().withColor(AppColors::errorRed()).applyTo(message_);
    message_->hide();

    auto* column = new QVBoxLayout(this);
    column->addLayout(header);
    column->addWidget(message_);
    column->addWidget(empty_);
    column->addWidget(scroll, 1);

    // Set up after the widgets because refresh() uses empty_ and list_, which must exist by then.
    pos_ = ProviderWatch<PosController>(container_, posControllerProvider, this,
                                        [this](PosController&) { refresh(); });
    // Fills the list at once, so the sheet does not depend on a later change to show what is
    // already held.
    refresh();
}

// Permission is checked first, so a refused user gets that reason and the controller is not asked
// to delete. No row is touched here; the list changes only through refresh(). A success leaves the
// problem empty, which also clears and hides an earlier error.
void HeldInvoicesSheet::removeHeld(const QString& id) {
    PosController& pos = pos_.current();
    QString problem;
    if (!pos.canRemoveHeldInvoices()) {
        problem = QStringLiteral("لا تملك صلاحية حذف الفواتير المعلقة.");
    } else if (!pos.removeHeldInvoice(id)) {
        problem = QStringLiteral("تعذر حذف الفاتورة المعلقة، وما زالت محفوظة. حاول مرة أخرى.");
    }
    message_->setText(problem);
    message_->setVisible(!problem.isEmpty());
}

QString HeldInvoicesSheet::messageText() const {
    // isHidden() reads the label's own flag, so the text is reported even when the sheet itself is
    // not on screen.
    return message_->isHidden() ? QString() : message_->text();
}

QStringList HeldInvoicesSheet::rowTexts() const {
    QStringList texts;
    for (const QLabel* l : details_) texts << l->text();
    return texts;
}

// Rebuilds all rows. The four lists are cleared and refilled together, so one index means the same
// invoice in each.
void HeldInvoicesSheet::refresh() {
    // A row may be the sender of the click that got here.
    for (QWidget* row : rows_) {
        // Deletion waits for the event loop, so the old row is hidden now to keep it from showing
        // beside its replacement.
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    resumeButtons_.clear();
    deleteButtons_.clear();
    details_.clear();
    const PosState& state = pos_.current().state();
    empty_->setVisible(state.heldInvoices.isEmpty());
    const StoreMoney money(container_);
    int position = 0;
    for (const HeldInvoice& held : state.heldInvoices) {
        auto* row = new QWidget(list_->parentWidget());
        auto* bubble = new QLabel(QString::number(held.totalItems()), row);
        bubble->setProperty("role", QStringLiteral("heldCount"));
        auto* name = new QLabel(held.customerLabel, row);
        // Keeps a label that contains markup from being rendered as rich text.
        name->setTextFormat(Qt::PlainText);
        auto* detail = new QLabel(
            shownTime(held.createdAt, ShownForm::clock) +
                QStringLiteral(" • ") + money.format(held.total()),
            row);
        auto* texts = new QVBoxLayout;
        texts->addWidget(name);
        texts->addWidget(detail);
        auto* resume = new QPushButton(QStringLiteral("استرجاع"), row);
        // An invoice can be resumed only into an empty cart; a rebuild after the cart changes
        // updates this.
        resume->setEnabled(state.cartItems.isEmpty());
        // The handlers capture their own copy, because held refers into state that may change
        // before a click.
        const QString id = held.id;
        connect(resume, &QPushButton::clicked, this, [this, id] { resume_(id); });
        auto* remove = new QPushButton(row);
        remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
        remove->setToolTip(QStringLiteral("حذف"));
        connect(remove, &QPushButton::clicked, this, [this, id] { removeHeld(id); });
        auto* line = new QHBoxLayout(row);
        line->addWidget(bubble);
        line->addLayout(texts, 1);
        line->addWidget(resume);
        line->addWidget(remove);
        // Counting from 0 keeps the state's order and places new rows before old ones still
        // awaiting deletion.
        list_->insertWidget(position++, row);
        rows_ << row;
        resumeButtons_ << resume;
        deleteButtons_ << remove;
        details_ << detail;
    }
}

}  // namespace dovrel
