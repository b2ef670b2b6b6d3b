/*
 * Collects a new product's name, barcode, category, price, cost and quantity, and adds it to the
 * catalog. The constructor creates the fields and hidden error labels first and then lays them out
 * in captioned boxes. Pressing add parses and checks the input, reports the bad fields together,
 * and stores the product through the catalog controller; only a stored product closes the dialog
 * as accepted. The static show() awaits that and returns created_, so the product it hands back is
 * already in the catalog.
 */
#include "features/sales_invoice/presentation/quick_product_dialog.h"

#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "core/widgets/await_dialog.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/sales_invoice_log.h"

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

// Shows the message when the check failed; true when it passed.
bool check(QLabel* error, bool passed, const QString& message) {
    // Set on a pass too, where the label is hidden and the text goes unseen.
    error->setText(message);
    error->setVisible(!passed);
    return passed;
}

// The control and the error label arrive as children of the dialog and move into the box here, so
// the message appears right under its own field. Pass null for error when the control has no
// message, as the category does.
QWidget* captioned(const QString& caption, QWidget* control, QLabel* error, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new QLabel(caption, box));
    control->setParent(box);
    control->setMinimumHeight(38);
    column->addWidget(control);
    if (error) {
        error->setParent(box);
        column->addWidget(error);
    }
    return box;
}

}  // namespace

QuickProductDialog::QuickProductDialog(ProviderContainer& container,
                                       const QString& initialBarcode, QWidget* parent)
    : QDialog(parent), container_(container) {
    setObjectName(QStringLiteral("quickProductDialog"));
    setWindowTitle(QStringLiteral("إضافة منتج سريع"));
    setMinimumWidth(480);
    // The fields and error labels have to exist before the layout below, which hands them to
    // captioned().
    name_ = field("quickProductName", QString());
    barcode_ = field("quickProductBarcode", initialBarcode);
    price_ = field("quickProductPrice", QString());
    cost_ = field("quickProductCost", QString());
    quantity_ = field("quickProductQuantity", QStringLiteral("1"));
    // The hints only suggest a keyboard on touch devices and reject nothing; add() does the
    // checking.
    for (QLineEdit* number : {price_, cost_}) {
        number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    nameError_ = error("quickProductNameError");
    barcodeError_ = error("quickProductBarcodeError");
    priceError_ = error("quickProductPriceError");
    costError_ = error("quickProductCostError");
    quantityError_ = error("quickProductQuantityError");
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("quickProductCategory"));
    // Read once, when the dialog opens. The box shows the name and keeps the id as item data,
    // which add() stores.
    for (const ProductCategory& c : container_.read(catalogCategoriesProvider).state()) {
        category_->addItem(c.nameAr, c.id);
    }

    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("إضافة منتج سريع"), this);
    AppTypography::titleLarge().applyTo(title);
    column->addWidget(title);
    column->addWidget(captioned(QStringLiteral("اسم المنتج"), name_, nameError_, this));
    column->addWidget(captioned(QStringLiteral("الباركود"), barcode_, barcodeError_, this));
    column->addWidget(captioned(QStringLiteral("التصنيف"), category_, nullptr, this));
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(captioned(QStringLiteral("سعر البيع"), price_, priceError_, this));
    numbers->addWidget(captioned(QStringLiteral("الكلفة"), cost_, costError_, this));
    numbers->addWidget(captioned(QStringLiteral("الكمية"), quantity_, quantityError_, this));
    column->addLayout(numbers);

    failure_ = error("quickProductFailure");
    failure_->setWordWrap(true);
    column->addWidget(failure_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء"), this);
    cancel->setObjectName(QStringLiteral("quickProductCancel"));
    auto* add = new QPushButton(QStringLiteral("إضافة"), this);
    add->setObjectName(QStringLiteral("quickProductAdd"));
    add->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    column->addLayout(buttons);
    name_->setFocus();
}

QLineEdit* QuickProductDialog::field(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QLabel* QuickProductDialog::error(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    AppTypography::bodySmall().withColor(AppColors::errorRed()).applyTo(label);
    label->hide();
    return label;
}

void QuickProductDialog::add() {
    // Text that gives no number leaves the optional empty, which fails its check below. The limits
    // differ: a price of 0 is refused, while a cost of 0 or a quantity of 0 passes.
    const std::optional<double> price = parseFiniteNumber(price_->text());
    const std::optional<double> cost = parseFiniteNumber(cost_->text());
    const std::optional<qint64> quantity = parseWholeNumber64(quantity_->text());
    // Every field shows its own message at once.
    bool valid = check(nameError_, !name_->text().trimmed().isEmpty(),
                       QStringLiteral("اسم المنتج مطلوب"));
    // check() stands left of && so that it runs even after an earlier failure. With the operands
    // swapped, an empty name would keep the barcode's message from showing.
    valid = check(barcodeError_, !barcode_->text().trimmed().isEmpty(),
                  QStringLiteral("الباركود مطلوب")) && valid;
    valid = check(priceError_, price && *price > 0, QStringLiteral("سعر البيع غير صالح")) && valid;
    valid = check(costError_, cost && *cost >= 0, QStringLiteral("الكلفة غير صالحة")) && valid;
    valid = check(quantityError_, quantity && *quantity >= 0,
                  QStringLiteral("الكمية غير صالحة")) && valid;
    // The index is -1 while no category is selected, and then there is no id to store. Past this
    // line the three optionals hold values, so they can be dereferenced.
    if (!valid || category_->currentIndex() < 0) return;

    ProductCatalogController::QuickProduct quick;
    // Stored in Latin digits, as scanned codes are looked up.
    quick.barcode = latinDigits(barcode_->text()).trimmed();
    quick.branchId = container_.read(selectedBranchProvider).state();
    quick.categoryId = category_->currentData().toString();
    quick.name = name_->text().trimmed();
    quick.quantity = *quantity;
    quick.cost = *cost;
    quick.price = *price;
    // Clears the failure of an earlier attempt before trying again.
    failure_->hide();
    try {
        // Assigned before accept(), because show() reads it once the dialog has finished.
        created_ = container_.read(productCatalogProvider).addQuickProduct(quick);
    } catch (const std::exception& e) {
        // The exception ends here: the log gets its text, the user a general message, and the
        // dialog stays open with the input kept for another try.
        qCWarning(logSalesInvoice, "the quick product could not be stored: %s", e.what());
        check(failure_, false, QStringLiteral("تعذر حفظ المنتج. لم يُحفظ شيء، حاول مرة أخرى."));
        return;
    }
    accept();
}

QCoro::Task<std::optional<Product>> QuickProductDialog::show(ProviderContainer& container,
                                                             QWidget* parent,
                                                             QString initialBarcode) {
    // The dialog keeps a reference to the container, so the container must outlive it. The guard
    // covers the parent being destroyed during the wait.
    QPointer<QuickProductDialog> dialog = new QuickProductDialog(container, initialBarcode, parent);
    const int result = co_await awaitDialog(dialog);
    std::optional<Product> product;
    // Null here means that the dialog went with its parent; there is nothing left to read or
    // delete and the caller gets none.
    if (dialog) {
        if (result == QDialog::Accepted) product = dialog->created();
        dialog->deleteLater();
    }
    co_return product;
}

}  // namespace dovrel
