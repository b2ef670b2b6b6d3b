/*
 * Collects a shortage in a form and builds an entry from it. Edits in the fields are written
 * straight into form_, which is the state that gets checked and saved. refresh() and the fill
 * methods work the other way, bringing the widgets in line with form_ when a product is chosen or
 * when the watched catalog, branches or suppliers change. submit() validates form_, builds the
 * entry into built_ and accepts, and the static show() waits for that and hands the entry back.
 */
#include "features/shortages/presentation/shortage_entry_dialog.h"

#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"
#include "core/widgets/await_dialog.h"
#include "core/widgets/decorated_box.h"
#include "core/widgets/select_filter_value.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/shortages/application/shortages_providers.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// Each suggestion carries its product's id under this role, because its text holds only the name
// and the barcode.
constexpr int kProductIdRole = Qt::UserRole + 1;

// An absent value becomes an invalid QVariant, which is also what the supplier row without data
// returns from itemData.
QVariant optionalData(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

// The order matters: form_ is filled first because the fields take their starting text from it,
// and the watches come last because their callbacks use the widgets.
ShortageEntryDialog::ShortageEntryDialog(ProviderContainer& container,
                                         std::optional<ShortageEntry> entry,
                                         std::optional<Product> product, QWidget* parent)
    : QDialog(parent), container_(container), entry_(std::move(entry)) {
    setObjectName(QStringLiteral("shortageEntryDialog"));
    setWindowTitle(entry_ ? QStringLiteral("تعديل سجل النقص") : QStringLiteral("إضافة نقص سريع"));
    setFixedWidth(560);
    form_ = shortageEntryFormFor(entry_, product,
                                 container_.read(selectedBranchProvider).state());
    // The catalog is not watched yet, so an edited entry starts with its stored name followed by a
    // dash as the search text. refresh() at the end of the constructor replaces it with the
    // product's label if the catalog has that product; otherwise this text stays.
    if (form_.productId) {
        productText_ = product ? shortageProductLabel(*product)
                               : (entry_ ? entry_->itemName + QStringLiteral(" - ") : QString());
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 8);
    column->setSpacing(12);

    productsSegment_ = new QPushButton(QStringLiteral("من المنتجات"), content);
    productsSegment_->setObjectName(QStringLiteral("shortageProductsSegment"));
    manualSegment_ = new QPushButton(QStringLiteral("مادة يدوية"), content);
    manualSegment_->setObjectName(QStringLiteral("shortageManualSegment"));
    // A button group is exclusive by default, so at most one of the two segments is checked.
    auto* segments = new QButtonGroup(this);
    auto* segmentRow = new QHBoxLayout;
    segmentRow->setSpacing(0);
    for (QPushButton* segment : {productsSegment_, manualSegment_}) {
        segment->setCheckable(true);
        segment->setProperty("segment", true);
        segment->setMinimumHeight(40);
        segments->addButton(segment);
        segmentRow->addWidget(segment, 1);
    }
    // clicked is not emitted by setChecked, so refresh() can set the segments without calling
    // setManual() again.
    connect(productsSegment_, &QPushButton::clicked, this, [this] { setManual(false); });
    connect(manualSegment_, &QPushButton::clicked, this, [this] { setManual(true); });
    column->addLayout(segmentRow);

    itemName_ = new QLineEdit(form_.itemName);
    itemName_->setObjectName(QStringLiteral("shortageItemName"));
    // textEdited reports only the user's typing. The setText in refresh() therefore does not come
    // back here as if it were an edit.
    connect(itemName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.itemName = text; });
    itemNameBox_ = new FormField(QStringLiteral("اسم المادة"), itemName_, content);
    column->addWidget(itemNameBox_);

    auto* productHost = new QWidget;
    auto* productColumn = new QVBoxLayout(productHost);
    productColumn->setContentsMargins(0, 0, 0, 0);
    productColumn->setSpacing(4);
    productSearch_ = new QLineEdit;
    productSearch_->setObjectName(QStringLiteral("shortageProductSearch"));
    connect(productSearch_, &QLineEdit::textEdited, this,
            [this](const QString& text) { productTyped(text); });
    productBox_ = new FormField(QStringLiteral("بحث بالاسم أو الباركود"), productSearch_, content);
    // The suggestions stand raised above the form, in a white box with a shadow.
    suggestionsPanel_ = new DecoratedBox(
        {AppColors::white(), AppColors::line(), 0.5, 12, AppShadows::md()}, content);
    suggestionsPanel_->setObjectName(QStringLiteral("shortageSuggestionsPanel"));
    auto* panelColumn = new QVBoxLayout(suggestionsPanel_);
    panelColumn->setContentsMargins(suggestionsPanel_->contentsMargins() + QMargins(4, 4, 4, 4));
    suggestions_ = new QListWidget(suggestionsPanel_);
    suggestions_->setObjectName(QStringLiteral("shortageSuggestions"));
    suggestions_->setFrameShape(QFrame::NoFrame);
    suggestions_->setMinimumHeight(120);
    panelColumn->addWidget(suggestions_);
    // The limit is 520 by 260 for the inside of the panel, with the box's own margins added on
    // top. With margins of 10 on each side the panel could grow to 540 by 280.
    suggestionsPanel_->setMaximumSize(520 + suggestionsPanel_->contentsMargins().left() +
                                          suggestionsPanel_->contentsMargins().right(),
                                      260 + suggestionsPanel_->contentsMargins().top() +
                                          suggestionsPanel_->contentsMargins().bottom());
    // The id is copied out before the choice is made, because chooseProduct() refills the list and
    // that deletes the clicked item. The product is looked up in the catalog as it is now, so a
    // click on one that has since gone does nothing.
    connect(suggestions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString id = item->data(kProductIdRole).toString();
        for (const Product& p : catalog_.current().state().catalog().products()) {
            if (p.id == id) {
                chooseProduct(p);
                break;
            }
        }
    });
    productColumn->addWidget(productBox_);
    productColumn->addWidget(suggestionsPanel_);
    productBox_->setProperty("productHost", true);
    column->addWidget(productHost);
    productHost->setObjectName(QStringLiteral("shortageProductHost"));

    quantity_ = new QLineEdit(form_.quantity);
    quantity_->setObjectName(QStringLiteral("shortageQuantity"));
    // The hint only suggests a digit keyboard where there is an on-screen one; it does not stop
    // other characters. The quantity stays text in form_ until submit() has it checked.
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(quantity_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.quantity = text; });
    quantityBox_ = new FormField(QStringLiteral("الكمية المطلوبة"), quantity_, content);
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("shortageBranch"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = branch_->itemData(index);
        form_.branchId = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    });
    branchBox_ = new FormField(QStringLiteral("الفرع"), branch_, content);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(quantityBox_, 1);
    row->addWidget(branchBox_, 1);
    column->addLayout(row);

    supplier_ = new QComboBox;
    supplier_->setObjectName(QStringLiteral("shortageSupplier"));
    // The first row, "بدون مورد", has no data, so choosing it gives an invalid value and clears
    // supplierId.
    connect(supplier_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = supplier_->itemData(index);
        form_.supplierId =
            value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    });
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("shortageStatus"));
    for (ShortageStatus status : allShortageStatuses) {
        status_->addItem(shortageStatusLabel(status), static_cast<int>(status));
    }
    selectFilterValue(status_, static_cast<int>(form_.status));
    connect(status_, &QComboBox::activated, this, [this](int index) {
        form_.status = static_cast<ShortageStatus>(status_->itemData(index).toInt());
    });
    auto* second = new QHBoxLayout;
    second->setSpacing(12);
    second->addWidget(new FormField(QStringLiteral("الشركة / المورد"), supplier_, content), 1);
    second->addWidget(new FormField(QStringLiteral("الحالة"), status_, content), 1);
    column->addLayout(second);

    notes_ = new QPlainTextEdit(form_.notes);
    notes_->setObjectName(QStringLiteral("shortageNotes"));
    // Room for three lines of text plus 20 pixels: a line spacing of 18 gives 3 * 18 + 20 = 74.
    notes_->setFixedHeight(3 * notes_->fontMetrics().lineSpacing() + 20);
    // QPlainTextEdit has no signal for typing alone, so text set by code reaches form_ too. The
    // starting text was set before this connection and came from form_ anyway.
    connect(notes_, &QPlainTextEdit::textChanged, this,
            [this] { form_.notes = notes_->toPlainText(); });
    column->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, content));
    column->addStretch(1);

    auto* scroll = new DialogScrollBody(this);
    scroll->column()->addWidget(content);

    auto* buttons = new DialogButtons(
        entry_ ? QStringLiteral("تحديث") : QStringLiteral("حفظ"), this);
    save_ = buttons->confirmButton();
    cancel_ = buttons->cancelButton();
    cancel_->setText(container_.read(translatorProvider)->tr(QStringLiteral("common.cancel")));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { submit(); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 16);
    // The body takes the spare height and scrolls, while the buttons stand below it and stay in
    // view however long the form is.
    page->addWidget(scroll, 1);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(24, 0, 24, 0);
    foot->addWidget(buttons);
    page->addLayout(foot);

    // From here on a change in the catalog, the branches or the suppliers updates the open form.
    // Each callback reads its own watch, so the watches have to be assigned before the first fill
    // below.
    catalog_ = ProviderWatch<CatalogProductsController>(
        container_, catalogProductsProvider, this, [this](CatalogProductsController&) { refresh(); });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { fillBranches(); });
    suppliers_ = ProviderWatch<CustomerListController>(
        container_, supplierCustomersProvider, this,
        [this](CustomerListController&) { fillSuppliers(); });
    fillBranches();
    fillSuppliers();
    refresh();
}

// The container is taken by reference and has to outlive the wait, not just this call.
QCoro::Task<std::optional<ShortageEntry>> ShortageEntryDialog::show(
    ProviderContainer& container, std::optional<ShortageEntry> entry,
    std::optional<Product> product, QWidget* parent) {
    // The dialog can be destroyed while the coroutine is suspended, for instance together with its
    // parent. The guarded pointer is then null, and the result is none.
    QPointer<ShortageEntryDialog> dialog =
        new ShortageEntryDialog(container, std::move(entry), std::move(product), parent);
    const int result = co_await awaitDialog(dialog);
    std::optional<ShortageEntry> built;
    if (dialog) {
        // The entry is copied out before the dialog is let go. deleteLater leaves the deletion to
        // the event loop, so the dialog is not destroyed inside one of its own signals.
        if (result == QDialog::Accepted) built = dialog->built();
        dialog->deleteLater();
    }
    co_return built;
}

// Null means either that no product is chosen or that the catalog does not have the chosen id. The
// pointer leads into the catalog's list, so use it at once and do not keep it across a catalog
// change.
const Product* ShortageEntryDialog::selectedProduct() const {
    if (!form_.productId) return nullptr;
    const QList<Product>& products = catalog_.current().state().catalog().products();
    const auto it = std::find_if(products.cbegin(), products.cend(),
                                 [&](const Product& p) { return p.id == *form_.productId; });
    return it == products.cend() ? nullptr : &*it;
}

// Switching to manual keeps productId and the name, so the name field starts with the product's
// name. Switching back takes the same product again if the catalog still has it, else the first
// one, and its name replaces whatever was typed. With an empty catalog only the flag changes.
void ShortageEntryDialog::setManual(bool manual) {
    if (manual) {
        form_.isManualItem = true;
    } else {
        form_.isManualItem = false;
        const QList<Product>& products = catalog_.current().state().catalog().products();
        if (!products.isEmpty()) {
            const Product* found = selectedProduct();
            chooseProduct(found ? *found : products.first());
        }
    }
    // Needed even after chooseProduct() has refreshed, since the manual branch and an empty
    // catalog do not go through it.
    refresh();
}

// The id, the name and the search text are set together, so that the form and the search field
// speak of the same product.
void ShortageEntryDialog::chooseProduct(const Product& product) {
    form_.productId = product.id;
    form_.itemName = product.nameAr;
    productText_ = shortageProductLabel(product);
    refresh();
}

// Text that no longer matches the chosen product's label drops the choice, so an entry is not
// saved for a product the field no longer names. A trailing space is trimmed and keeps the choice;
// one more letter clears the id and the name. Typing the full label back does not restore them:
// the product has to be picked again.
void ShortageEntryDialog::productTyped(const QString& text) {
    productText_ = text;
    const Product* selected = selectedProduct();
    const QString shown = selected ? shortageProductLabel(*selected) : QString();
    if (text.trimmed() != shown) {
        form_.productId.reset();
        form_.itemName.clear();
    }
    fillSuggestions();
}

void ShortageEntryDialog::refresh() {
    // An entry shows its product as the catalog has it now.
    if (!form_.isManualItem) {
        // When the product is not found, the name and the text stay as they are, so an entry whose
        // product has left the catalog still shows its stored name.
        if (const Product* product = selectedProduct()) {
            form_.itemName = product->nameAr;
            productText_ = shortageProductLabel(*product);
        }
    }
    {
        const QSignalBlocker a(productsSegment_);
        const QSignalBlocker b(manualSegment_);
        // An exclusive group ignores unchecking its checked button. Going to manual, the first
        // call therefore has no effect and the second, by checking the other segment, unchecks
        // this one.
        productsSegment_->setChecked(!form_.isManualItem);
        manualSegment_->setChecked(form_.isManualItem);
    }
    itemNameBox_->setVisible(form_.isManualItem);
    // Adding the box to the host's layout made the host its parent, so this hides or shows the
    // search field and the suggestions together.
    productBox_->parentWidget()->setVisible(!form_.isManualItem);
    // setText moves the cursor and drops the selection and the undo history, so unchanged text is
    // left alone. Otherwise a catalog update would disturb someone who is typing.
    if (itemName_->text() != form_.itemName) itemName_->setText(form_.itemName);
    if (productSearch_->text() != productText_) {
        productSearch_->setText(productText_);
        productSearch_->setCursorPosition(static_cast<int>(productText_.size()));
    }
    // Comes last, because the suggestions are filtered by the text now in the search field.
    fillSuggestions();
}

void ShortageEntryDialog::fillSuggestions() {
    suggestions_->clear();
    for (const Product& product : shortageProductSuggestions(
             catalog_.current().state().catalog().products(), productSearch_->text())) {
        // Passing the list as the parent adds the item to it and gives the list ownership.
        auto* item = new QListWidgetItem(product.nameAr + QLatin1Char('\n') + product.barcode,
                                         suggestions_);
        item->setData(kProductIdRole, product.id);
    }
}

void ShortageEntryDialog::fillBranches() {
    // A branch the list has lost gives way, in the box, to the one new documents go to.
    if (form_.branchId && !form_.branchId->isEmpty()) {
        // The replacement is written into form_, not only shown, so it is also what gets saved. A
        // missing or empty branch is left as it is for the validation to judge.
        form_.branchId = documentBranchId(container_, *form_.branchId);
    }
    const QSignalBlocker block(branch_);
    branch_->clear();
    for (const Branch& branch : branches_.current().state()) branch_->addItem(branch.name, branch.id);
    // An empty combo box selects the first item added to it. Index -1 clears that when no branch
    // is set or the id is not found, so the box does not show a branch that form_ does not hold.
    const int index = form_.branchId ? branch_->findData(*form_.branchId) : -1;
    branch_->setCurrentIndex(index);
}

// Unlike the branch, a supplier id missing from the list is not replaced: form_ keeps it, and only
// the box is refilled.
void ShortageEntryDialog::fillSuppliers() {
    const QSignalBlocker block(supplier_);
    supplier_->clear();
    supplier_->addItem(QStringLiteral("بدون مورد"));
    for (const Customer& supplier : suppliers_.current().state()) {
        supplier_->addItem(supplier.name, supplier.id);
    }
    selectFilterValue(supplier_, optionalData(form_.supplierId));
}

QString ShortageEntryDialog::itemNameError() const { return itemNameBox_->errorText(); }
QString ShortageEntryDialog::productError() const { return productBox_->errorText(); }
QString ShortageEntryDialog::quantityError() const { return quantityBox_->errorText(); }
QString ShortageEntryDialog::branchError() const { return branchBox_->errorText(); }

void ShortageEntryDialog::submit() {
    const ShortageEntryFormErrors errors = validateShortageEntryForm(form_);
    // Runs for each checked field, passed or not, so a message from an earlier try disappears once
    // its field is right.
    const auto show = [](FormField* field, const QString& message) {
        field->setError(message.isEmpty() ? std::nullopt : std::optional<QString>(message));
    };
    show(itemNameBox_, errors.itemName);
    show(productBox_, errors.product);
    show(quantityBox_, errors.quantity);
    show(branchBox_, errors.branch);
    if (!errors.passes()) return;

    ShortageEntryOrigin origin;
    // An edited entry keeps its id, number, creation time and creator; the form supplies the rest.
    if (entry_) {
        origin = {entry_->id, entry_->entryNumber, entry_->createdAt, entry_->createdBy};
    } else {
        const ShortagesController& store = container_.read(shortagesProvider);
        // The clock is read once, so the id is derived from the very time stored in the entry.
        origin.createdAt = platform().clock->now();
        origin.id = store.nextId(origin.createdAt);
        origin.entryNumber = store.nextEntryNumber();
        const auto& session = container_.read(authSessionProvider).state();
        // With nobody signed in the creator stays unset.
        if (session) origin.createdBy = session->username;
    }
    // Set before accept(), because closing the dialog lets show() go on and read it.
    built_ = buildShortageEntry(form_, origin, suppliers_.current().state());
    accept();
}

}  // namespace dovrel
