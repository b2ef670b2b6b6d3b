/*
 * Shows a searchable list in a dialog whose height follows the number of matches. Typing sets the
 * model's query, then fitList() resizes the list and the fixed-size layout carries that to the
 * dialog. A click or activation goes through choose(), which stores the product and accepts.
 * pick() makes the dialog, waits for its result, copies the product out and disposes of the
 * dialog.
 */
#include "shared/widgets/product_picker_dialog.h"

#include "core/i18n/translator.h"
#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/await_dialog.h"
#include "core/widgets/dialog_fit.h"
#include "shared/widgets/product_picker_delegate.h"
#include "shared/widgets/product_picker_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int kContentWidth = 520;
constexpr int kPadding = 24;
// Room the dialog leaves above and below it on the screen.

}  // namespace

ProductPickerDialog::ProductPickerDialog(QList<Product> products, const Translator& translator,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("productPickerDialog"));
    setWindowTitle(translator.tr(QStringLiteral("common.add_product")));

    auto* title = new QLabel(windowTitle(), this);
    AppTypography::headlineSmall().applyTo(title);
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("productPickerSearch"));
    search_->setPlaceholderText(translator.tr(QStringLiteral("products.search_hint")));
    search_->addAction(MaterialIcon::icon(QStringLiteral("search"), AppColors::muted()),
                       QLineEdit::LeadingPosition);

    model_ = new ProductPickerModel(std::move(products), this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("productPickerList"));
    list_->setModel(model_);
    // A view does not own its delegate; the list is made its parent so that both are freed
    // together.
    list_->setItemDelegate(new ProductPickerDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    cancel_ = new QPushButton(translator.tr(QStringLiteral("common.cancel")), this);
    AppStyleSheet::setVariant(cancel_, ButtonVariant::Text);
    // A button in a dialog is auto-default by itself, so Enter in the search field would cancel.
    cancel_->setAutoDefault(false);

    auto* content = new QVBoxLayout;
    content->setSpacing(0);
    content->addWidget(search_);
    content->addSpacing(16);
    content->addWidget(list_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(16);
    layout->addLayout(content);
    layout->addSpacing(kPadding);
    layout->addLayout(actions);
    // Ties the dialog to the layout's size hint, so a new list height alone resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    search_->setFixedWidth(kContentWidth);
    list_->setFixedWidth(kContentWidth);

    // With the list at no height, the hint measures all the rest. This needs the layout complete
    // and must come before the first fitList(), which subtracts it.
    list_->setFixedHeight(0);
    chromeHeight_ = layout->sizeHint().height();

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setQuery(text);
        fitList();
    });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) { choose(i.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& i) { choose(i.row()); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    fitList();
}

void ProductPickerDialog::choose(int row) {
    // One click can bring both clicked and activated; the first choice stands.
    if (selected_ || row < 0 || row >= model_->rowCount()) return;
    selected_ = model_->productAt(row);
    accept();
}

void ProductPickerDialog::fitList() {
    // As tall as its rows, up to what the window it stands over leaves; beyond that the list
    // scrolls.
    const int room = std::max(ProductPickerDelegate::kRowHeight * 2, dialogRoom(this) - chromeHeight_);
    // With 300 of room, 3 rows take 170, while 10 rows want 569 and scroll within 300. The floor
    // of two rows, 112, holds even when the rest of the dialog leaves less; no match gives a
    // height of 0.
    const int wanted = ProductPickerDelegate::contentHeight(model_->rowCount());
    const QPoint centre = geometry().center();
    list_->setFixedHeight(std::min(wanted, room));
    if (isVisible()) {
        // Applies the new size at once, so that geometry() below is the new one. A dialog 114
        // shorter then moves 57 down and keeps its centre.
        layout()->activate();
        move(pos() + centre - geometry().center());
    }
}

QCoro::Task<std::optional<Product>> ProductPickerDialog::pick(QWidget* parent,
                                                              QList<Product> products) {
    // Guarded because the dialog may be destroyed with its parent during the wait; the answer is
    // then none.
    QPointer<ProductPickerDialog> dialog =
        new ProductPickerDialog(std::move(products), appTranslator(), parent);
    const int code = co_await awaitDialog(dialog.data());
    std::optional<Product> chosen;
    if (dialog) {
        if (code == QDialog::Accepted) chosen = dialog->selectedProduct();
        dialog->deleteLater();
    }
    co_return chosen;
}

}  // namespace dovrel
