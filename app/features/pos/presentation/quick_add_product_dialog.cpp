/*
 * Builds and runs a small form that creates a product and returns it to the caller. The static
 * show() opens the dialog and waits for it; the save button leads to save(), which validates the
 * texts, fills a quick product and passes it to the catalogue. On success the created product is
 * kept in created_ before the dialog accepts, and show() reads it from there. When storing throws,
 * the dialog stays open with the entries intact, so the user can try again.
 */
#include "features/pos/presentation/quick_add_product_dialog.h"

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "core/widgets/await_dialog.h"
#include "features/branches/application/branches_providers.h"
#include "features/pos/pos_log.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace dovrel {

namespace {

// Shared by the name and the barcode, whose only check is that they are not blank; price and
// quantity have their own texts because their values are checked too.
const QString required = QStringLiteral("الحقل مطلوب");

}  // namespace

QuickAddProductDialog::QuickAddProductDialog(ProviderContainer& container, const QString& barcode,
                                             QWidget* parent)
    : QDialog(parent), container_(container) {
    const QString title = QStringLiteral("إضافة منتج سريع");
    setWindowTitle(title);
    setObjectName(QStringLiteral("quickAddProductDialog"));
    auto* heading = new QLabel(title, this);
    AppTypography::headlineSmall().applyTo(heading);

    auto* form = new QWidget(this);
    form->setFixedWidth(420);
    // The layout must be in place before the first field() call, because field() appends to the
    // layout of its host. The order of those calls is the order on screen.
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    name_ = field(QStringLiteral("اسم المنتج"), &nameError_, form);
    barcode_ = field(QStringLiteral("الباركود"), &barcodeError_, form);
    // Only a starting value: the field stays editable, and save() reads the field, not this
    // argument.
    barcode_->setText(barcode);

    column->addWidget(new QLabel(QStringLiteral("الفئة"), form));
    category_ = new QComboBox(form);
    category_->setObjectName(QStringLiteral("category"));
    const QString language = container_.read(translatorProvider)->locale();
    for (const ProductCategory& c : container_.read(catalogCategoriesProvider).state()) {
        // The label is what the user sees, while the id travels as item data for save() to read.
        // The all-categories entry is left out as long as there is a real category to choose.
        if (c.id != allCategoryId) category_->addItem(c.label(language), c.id);
    }
    // With no real category the box would be empty, so the all-categories id becomes the single
    // choice.
    if (category_->count() == 0) {
        category_->addItem(QStringLiteral("الكل"), allCategoryId);
    }
    category_->setCurrentIndex(0);
    column->addWidget(category_);

    auto* prices = new QWidget(form);
    auto* row = new QHBoxLayout(prices);
    row->setContentsMargins(0, 0, 0, 0);
    auto* priceBox = new QWidget(prices);
    auto* priceColumn = new QVBoxLayout(priceBox);
    priceColumn->setContentsMargins(0, 0, 0, 0);
    // Hosting price and cost in boxes with their own vertical layouts puts the two side by side,
    // each with its label above and its error below.
    price_ = field(QStringLiteral("سعر البيع"), &priceError_, priceBox);
    auto* costBox = new QWidget(prices);
    auto* costColumn = new QVBoxLayout(costBox);
    costColumn->setContentsMargins(0, 0, 0, 0);
    cost_ = field(QStringLiteral("سعر الكلفة"), &costError_, costBox);
    row->addWidget(priceBox);
    row->addWidget(costBox);
    column->addWidget(prices);
    quantity_ = field(QStringLiteral("الكمية"), &quantityError_, form);
    quantity_->setText(QStringLiteral("1"));
    // The hint only steers on-screen keyboards and rejects nothing that is typed or pasted, so the
    // texts still have to be parsed on saving.
    for (QLineEdit* e : {price_, cost_, quantity_})
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    name_->setObjectName(QStringLiteral("name"));
    barcode_->setObjectName(QStringLiteral("barcode"));
    price_->setObjectName(QStringLiteral("price"));
    cost_->setObjectName(QStringLiteral("cost"));
    quantity_->setObjectName(QStringLiteral("quantity"));

    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("saveFailure"));
    failure_->setWordWrap(true);
    AppTypography::bodyMedium().withColor(AppColors::errorRed()).applyTo(failure_);
    failure_->hide();

    cancel_ = new QPushButton(QStringLiteral("إلغاء"), this);
    save_ = new QPushButton(QStringLiteral("حفظ"), this);
    save_->setObjectName(QStringLiteral("saveButton"));
    // As the default button it is also pressed by Enter in the dialog, which takes the same path
    // through save().
    save_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->addWidget(heading);
    outer->addWidget(form);
    outer->addWidget(failure_);
    outer->addLayout(buttons);
}

// Appends a label, an edit and a hidden error label to the host, and returns the edit. The host
// must already have a QVBoxLayout, since the cast is unchecked. The error label goes out through
// the pointer, which must not be null.
QLineEdit* QuickAddProductDialog::field(const QString& label, QLabel** error, QWidget* host) {
    auto* layout = static_cast<QVBoxLayout*>(host->layout());
    layout->addWidget(new QLabel(label, host));
    auto* edit = new QLineEdit(host);
    layout->addWidget(edit);
    *error = new QLabel(host);
    (*error)->setProperty("tone", QStringLiteral("error"));
    (*error)->hide();
    layout->addWidget(*error);
    return edit;
}

// Any pointer that is not one of the first four fields, null included, is answered with the
// quantity's error. isHidden() reflects the label's own hide or show, so the answer is right even
// while the dialog itself is not on screen.
QString QuickAddProductDialog::errorOf(const QLineEdit* f) const {
    const QLabel* label = f == name_      ? nameError_
                          : f == barcode_ ? barcodeError_
                          : f == price_   ? priceError_
                          : f == cost_    ? costError_
                                          : quantityError_;
    return label->isHidden() ? QString() : label->text();
}

// Checks every required field in one pass, so all errors show together. mark() stands to the left
// of && because short-circuiting would otherwise skip it after the first failure: with a blank
// name and a price of 0, both messages appear. An empty message hides the label, which clears
// errors from an earlier attempt. Cost is not checked, as save() has a fallback for it.
bool QuickAddProductDialog::validate() {
    const auto mark = [](QLabel* label, const QString& message) {
        label->setText(message);
        label->setVisible(!message.isEmpty());
        return message.isEmpty();
    };
    bool ok = mark(nameError_, name_->text().trimmed().isEmpty() ? required : QString());
    ok = mark(barcodeError_, barcode_->text().trimmed().isEmpty() ? required : QString()) && ok;
    const std::optional<double> price = parseFiniteNumber(price_->text());
    // A price must be above zero, whereas a quantity of 0 passes and only negative or unreadable
    // ones are refused.
    ok = mark(priceError_, price && *price > 0 ? QString() : QStringLiteral("أدخل سعرًا صحيحًا")) &&
         ok;
    const std::optional<qint64> quantity = parseWholeNumber64(quantity_->text());
    ok = mark(quantityError_,
              quantity && *quantity >= 0 ? QString() : QStringLiteral("أدخل كمية صحيحة")) &&
         ok;
    return ok;
}

void QuickAddProductDialog::save() {
    // The flag turns away a second call while a save is under way. Validation must come before the
    // dereferences below, which rely on price and quantity having parsed.
    if (saving_ || !validate()) return;
    setSaving(true);
    failure_->hide();

    ProductCatalogController::QuickProduct quick;
    quick.price = *parseFiniteNumber(price_->text());
    // When the cost text gives no number, the selling price is used: a price of 12.5 with such a
    // cost stores a cost of 12.5.
    quick.cost = parseFiniteNumber(cost_->text()).value_or(quick.price);
    quick.quantity = *parseWholeNumber64(quantity_->text());
    // Stored in Latin digits, as the scanner's code is looked up.
    quick.barcode = latinDigits(barcode_->text()).trimmed();
    // The branch whose stock the counter sells from.
    quick.branchId = container_.read(selectedBranchProvider).state();
    const QString category = category_->currentData().toString();
    quick.categoryId = category.isEmpty() ? allCategoryId : category;
    quick.name = name_->text().trimmed();
    try {
        // Only a call that returns sets created_; an exception goes to the handler, which shows
        // the failure, enables the buttons again and skips accept().
        created_ = container_.read(productCatalogProvider).addQuickProduct(quick);
    } catch (const std::exception& e) {
        qCWarning(logPos, "the quick product could not be stored: %s", e.what());
        failure_->setText(QStringLiteral("تعذر حفظ المنتج. لم يُحفظ شيء، حاول مرة أخرى."));
        failure_->show();
        setSaving(false);
        return;
    }
    accept();
}

// Keeps the flag, both buttons and the save caption in step, so change them here and not one by
// one.
void QuickAddProductDialog::setSaving(bool saving) {
    saving_ = saving;
    save_->setEnabled(!saving);
    cancel_->setEnabled(!saving);
    save_->setText(saving ? QStringLiteral("…") : QStringLiteral("حفظ"));
}

QString QuickAddProductDialog::failureText() const {
    return failure_->isHidden() ? QString() : failure_->text();
}

// The container and barcode are references, and they are read only before the first suspension,
// while the caller's arguments still exist.
QCoro::Task<std::optional<Product>> QuickAddProductDialog::show(ProviderContainer& container,
                                                                const QString& barcode,
                                                                QWidget* parent) {
    // The parent may delete the dialog during the wait; the QPointer then turns null and the
    // result is no product.
    QPointer<QuickAddProductDialog> dialog = new QuickAddProductDialog(container, barcode, parent);
    const int result = co_await awaitDialog(dialog);
    std::optional<Product> product;
    if (dialog) {
        // The product is copied out before deletion is scheduled. Any result other than Accepted
        // leaves it empty.
        if (result == QDialog::Accepted) product = dialog->created();
        dialog->deleteLater();
    }
    co_return product;
}

}  // namespace dovrel
