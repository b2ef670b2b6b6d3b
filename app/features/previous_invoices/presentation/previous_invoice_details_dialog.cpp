/*
 * Lays out one sale in a modal dialog, from the heading and fact chips through the lines and
 * totals to the reprint button. The content is built once in the constructor, from its own copy of
 * the sale and from names resolved beforehand, so later changes in the store do not reach an open
 * dialog. Only the reprint button and the notice change afterwards. They are driven by a coroutine
 * that can outlast the dialog, and so has to check that the dialog still exists before it touches
 * a member.
 */
#include "features/previous_invoices/presentation/previous_invoice_details_dialog.h"

#include "core/widgets/dialog_fit.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "features/previous_invoices/application/previous_invoices_reading.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/lines_table.h"
#include "shared/widgets/page_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QWidget* infoChip(const QString& label, const QString& value, QWidget* parent) {
    auto* chip = new QLabel(label + QStringLiteral(": ") + value, parent);
    // The value can be a stored name; without this QLabel would guess the format and could render
    // markup in it.
    chip->setTextFormat(Qt::PlainText);
    AppStyleSheet::setStyleProperty(chip, "role", QStringLiteral("infoChip"));
    return chip;
}

// The colour is shared by the icon and the value, while title and subtitle stay muted. The content
// widget starts without a parent and is handed to the surface that frames it.
QWidget* summaryTile(const QString& title, const QString& value, const QString& subtitle,
                     const QString& icon, const QColor& color, QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    auto* mark = new QLabel(content);
    mark->setPixmap(MaterialIcon::pixmap(icon, color, 20));
    top->addWidget(mark);
    top->addWidget(styledLabel(title, AppTypography::labelLarge().withColor(AppColors::muted()), content), 1);
    column->addLayout(top);
    auto* shown = styledLabel(value, AppTypography::titleLarge().withColor(color), content);
    // The same name on each tile, so a search by name has to expect several matches in the dialog.
    shown->setObjectName(QStringLiteral("tileValue"));
    column->addWidget(shown);
    auto* caption = styledLabel(subtitle, AppTypography::bodySmall().withColor(AppColors::muted()), content);
    caption->setWordWrap(true);
    column->addWidget(caption);
    return new AppSurface(content, QMargins(14, 12, 14, 12), parent);
}

}  // namespace

// The sale is moved into sale_ before the body runs, so the body must read sale_ and not the
// emptied parameter.
PreviousInvoiceDetailsDialog::PreviousInvoiceDetailsDialog(
    ProviderContainer& container, Sale sale, const QString& customerName,
    const QString& branchName, const QString& typeLabel, const QStringList& productNames,
    QWidget* parent)
    : QDialog(parent), container_(container), sale_(std::move(sale)) {
    setObjectName(QStringLiteral("previousInvoiceDetails"));
    setWindowTitle(QStringLiteral("تفاصيل الفاتورة"));
    setModal(true);
    // The cap equals the starting width, so the dialog can become narrower than 940 but not wider.
    setMaximumWidth(940);
    resize(940, 640);
    // Never taller than the window it stands over leaves it.
    keepDialogInWindow(this);
    const StoreMoney money(container_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(styledLabel(QStringLiteral("تفاصيل الفاتورة"), AppTypography::titleLarge(), this));
    auto* hint = styledLabel(
        QStringLiteral("مراجعة أوضح للأصناف، الإجماليات، والبيانات الأساسية الخاصة بالفاتورة."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), this);
    hint->setWordWrap(true);
    titles->addWidget(hint);
    top->addLayout(titles, 1);
    close_ = new QPushButton(MaterialIcon::icon(QStringLiteral("close"), AppColors::ink()), QString(), this);
    close_->setObjectName(QStringLiteral("closeInvoiceDetails"));
    close_->setToolTip(QStringLiteral("إغلاق"));
    AppStyleSheet::setVariant(close_, ButtonVariant::Text);
    // The dialog asks no question, so closing it is simply an accept; the screen that opens it
    // ignores the result.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(close_, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(infoChip(QStringLiteral("الرقم"), sale_.invoiceNumber, this));
    chips->addWidget(infoChip(QStringLiteral("العميل"), customerName, this));
    chips->addWidget(infoChip(QStringLiteral("الفرع"), branchName, this));
    chips->addWidget(infoChip(QStringLiteral("النوع"), typeLabel, this));
    chips->addWidget(infoChip(QStringLiteral("التاريخ"), dateTimeText(sale_.createdAt), this));
    chips->addStretch(1);
    column->addLayout(chips);

    QList<QStringList> rows;
    // productNames runs parallel to the sale's items. Where it is shorter, value() falls back to
    // the name stored on the line: with three items and two names, the third line shows its stored
    // name.
    for (qsizetype i = 0; i < sale_.items.size(); ++i) {
        const SaleItem& item = sale_.items.at(i);
        rows.append({productNames.value(i, item.productName), QString::number(item.quantity),
                     money.format(item.unitPrice), money.format(item.discount),
                     money.format(item.total())});
    }
    QWidget* lines = linesTable(QStringLiteral("invoiceLines"),
                                {QStringLiteral("المنتج"), QStringLiteral("الكمية"),
                                 QStringLiteral("السعر"), QStringLiteral("الخصم"),
                                 QStringLiteral("الإجمالي")},
                                rows, {0}, 760, this);
    // A short window takes its room from the lines, which scroll.
    lines->setMinimumHeight(200);
    // Together with the minimum this keeps the table between 200 and 270 pixels high, whatever the
    // stretch factor it gets in the column.
    lines->setMaximumHeight(270);
    // The line totals in heavy type.
    if (auto* table = lines->findChild<QTableWidget*>(QStringLiteral("invoiceLines"))) {
        for (int r = 0; r < table->rowCount(); ++r) {
            // Column 4 is the line total, the last text of each row built above, and has to follow
            // if the columns change. A cell without an item gives null. The font is copied and
            // only its weight changed, so family and size stay as they were.
            if (QTableWidgetItem* total = table->item(r, 4)) {
                QFont heavy = total->font();
                heavy.setWeight(QFont::ExtraBold);
                total->setFont(heavy);
            }
        }
    }
    column->addWidget(lines, 1);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // These three amounts are the ones recorded on the sale; they are not added up again from the
    // lines above.
    tiles->addWidget(summaryTile(QStringLiteral("المجموع الفرعي"), money.format(sale_.subtotal),
                                 QStringLiteral("القيمة قبل الخصم والضريبة"),
                                 QStringLiteral("receipt_long"), AppColors::ink(), this));
    tiles->addWidget(summaryTile(QStringLiteral("الخصم"), money.format(sale_.discount),
                                 QStringLiteral("إجمالي الخصومات المطبقة على الفاتورة"),
                                 QStringLiteral("percent"), AppColors::errorRed(), this));
    tiles->addWidget(summaryTile(QStringLiteral("الإجمالي"), money.format(sale_.total),
                                 QStringLiteral("القيمة النهائية المطلوب تحصيلها"),
                                 QStringLiteral("payments"), AppColors::brandOrange(), this));
    column->addLayout(tiles);

    auto* foot = new QHBoxLayout;
    notice_ = styledLabel(QString(), AppTypography::bodyMedium(), this);
    notice_->setObjectName(QStringLiteral("reprintNotice"));
    // The empty notice takes the stretch from the start, so the button keeps its place when a text
    // appears.
    foot->addWidget(notice_, 1);
    reprint_ = new QPushButton(MaterialIcon::icon(QStringLiteral("print"), AppColors::white()),
                               QStringLiteral("إعادة طباعة"), this);
    reprint_->setObjectName(QStringLiteral("reprintInvoice"));
    AppStyleSheet::setVariant(reprint_, ButtonVariant::Elevated);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without anyone holding it.
    connect(reprint_, &QPushButton::clicked, this, [this] { reprint(); });
    foot->addWidget(reprint_);
    column->addLayout(foot);
}

// Prints the receipt again and reports the outcome in the notice. It runs up to the wait within
// the click, then resumes from the event loop once printing has ended.
QCoro::Task<> PreviousInvoiceDetailsDialog::reprint() {
    // Taken before the wait, while the dialog surely exists. The dialog can be closed and deleted
    // during printing, and this pointer then turns null.
    QPointer<PreviousInvoiceDetailsDialog> self(this);
    // Keeps a second click from starting another print during this one; it is enabled again after
    // success and failure alike.
    reprint_->setEnabled(false);
    notice_->setText(QStringLiteral("جارٍ الطباعة..."));
    // reprintInvoice takes the sale by value, so the print works on its own copy even if the
    // dialog and its sale_ are gone.
    const bool printed = co_await reprintInvoice(container_, sale_);
    // No member may be touched between the wait and this test.
    if (!self) co_return;
    reprint_->setEnabled(true);
    notice_->setText(printed ? QStringLiteral("تمت طباعة الفاتورة.")
                             : QStringLiteral("تعذرت طباعة الفاتورة. تحقق من الطابعة."));
    AppStyleSheet::setStyleProperty(notice_, "tone",
                                    printed ? QStringLiteral("success") : QStringLiteral("error"));
}

}  // namespace dovrel
