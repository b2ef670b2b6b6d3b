#include "features/pos/presentation/held_invoices_sheet.h"

#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/date_time.h"
#include "features/pos/application/pos_controller_provider.h"
#include "features/settings/application/store_settings_provider.h"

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
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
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
    list_->addStretch();
    scroll->setWidget(host);

    auto* column = new QVBoxLayout(this);
    column->addLayout(header);
    column->addWidget(empty_);
    column->addWidget(scroll, 1);

    pos_ = ProviderWatch<PosController>(container_, posControllerProvider, this,
                                        [this](PosController&) { refresh(); });
    refresh();
}

QStringList HeldInvoicesSheet::rowTexts() const {
    QStringList texts;
    for (const QLabel* l : details_) texts << l->text();
    return texts;
}

void HeldInvoicesSheet::refresh() {
    // A row may be the sender of the click that got here.
    for (QWidget* row : rows_) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    resumeButtons_.clear();
    deleteButtons_.clear();
    details_.clear();
    const PosState& state = pos_.current().state();
    empty_->setVisible(state.heldInvoices.isEmpty());
    const QString currency = container_.read(storeSettingsProvider).state().currency;
    const QString language = container_.read(translatorProvider)->locale();
    int position = 0;
    for (const HeldInvoice& held : state.heldInvoices) {
        auto* row = new QWidget(list_->parentWidget());
        auto* bubble = new QLabel(QString::number(held.totalItems()), row);
        bubble->setStyleSheet(QStringLiteral(
            "background: #FF6B00; color: white; border-radius: 12px; padding: 2px 8px;"));
        auto* name = new QLabel(held.customerLabel, row);
        name->setTextFormat(Qt::PlainText);
        auto* detail = new QLabel(
            QLocale::c().toString(toQDateTime(held.createdAt).time(), QStringLiteral("HH:mm")) +
                QStringLiteral(" • ") + CurrencyFormatter::format(held.total(), currency, language),
            row);
        auto* texts = new QVBoxLayout;
        texts->addWidget(name);
        texts->addWidget(detail);
        auto* resume = new QPushButton(QStringLiteral("استرجاع"), row);
        resume->setEnabled(state.cartItems.isEmpty());
        const QString id = held.id;
        connect(resume, &QPushButton::clicked, this, [this, id] { resume_(id); });
        auto* remove = new QPushButton(row);
        remove->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
        remove->setToolTip(QStringLiteral("حذف"));
        connect(remove, &QPushButton::clicked, this,
                [this, id] { (void)pos_.current().removeHeldInvoice(id); });
        auto* line = new QHBoxLayout(row);
        line->addWidget(bubble);
        line->addLayout(texts, 1);
        line->addWidget(resume);
        line->addWidget(remove);
        list_->insertWidget(position++, row);
        rows_ << row;
        resumeButtons_ << resume;
        deleteButtons_ << remove;
        details_ << detail;
    }
}

}  // namespace dovrel
