/*
 * Builds the form in which a product is added or edited and turns what was entered into a product.
 * The texts, notes and active switch stay in their widgets until saving, while the chosen category
 * and picture path are written to form_ at once; typedForm() joins the two. submit() validates
 * that form, shows the errors beside the fields, and only without errors leaves the product in
 * result_ and accepts. Fields are found by object name, so the names given in the constructor and
 * those used in the later methods must agree.
 */
#include "features/products/presentation/product_editor_dialog.h"

#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/date_time.h"
#include "core/widgets/local_image_box.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/products_log.h"
#include "features/settings/application/settings_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace dovrel {

namespace {

// Milliseconds from the platform's clock, used for generated barcodes and for the product built on
// saving.
std::int64_t nowMillis() { return millisSinceEpoch(platform().clock->now()); }

}  // namespace

// The form is worked out from the members product_ and offered_, not the parameters, which have
// been moved from by then. The same dialog serves both cases: without a product it adds one.
ProductEditorDialog::ProductEditorDialog(ProviderContainer& container,
                                         std::optional<Product> product,
                                         QList<ProductCategory> offered, QWidget* parent)
    : QDialog(parent),
      container_(container),
      product_(std::move(product)),
      offered_(std::move(offered)),
      form_(productFormFor(product_, offered_, StoreMoney(container).decimals())),
      logoPath_(container.read(storeSettingsProvider).state().logoPath) {
    setObjectName(QStringLiteral("productEditorDialog"));
    const QString title = product_ ? QStringLiteral("تعديل المنتج") : QStringLiteral("إضافة منتج");
    setWindowTitle(title);
    setFixedWidth(640);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    // Makes a captioned line edit with two names: "salePrice" gives the edit "salePrice" for
    // edit() and the box "salePriceField" for field().
    const auto line = [&](const char* name, const QString& caption, const QString& value) {
        auto* edit = new QLineEdit(value, content);
        edit->setObjectName(QString::fromLatin1(name));
        auto* field = new FormField(caption, edit, content);
        field->setObjectName(QString::fromLatin1(name) + QStringLiteral("Field"));
        return field;
    };
    // The grid has six equal columns, so a row can hold two fields of three columns or three
    // fields of two.
    grid->addWidget(buildPicturePanel(), 0, 0, 1, 6);
    grid->addWidget(line("name", QStringLiteral("اسم المنتج"), form_.name), 1, 0, 1, 3);

    // Built by hand because the edit shares its place with a button. It keeps the naming of the
    // other lines, so edit("barcode") and field("barcode") work as for them.
    auto* barcodeBox = new QWidget(content);
    auto* barcodeRow = new QHBoxLayout(barcodeBox);
    barcodeRow->setContentsMargins(0, 0, 0, 0);
    barcodeRow->setSpacing(6);
    auto* barcode = new QLineEdit(form_.barcode, barcodeBox);
    barcode->setObjectName(QStringLiteral("barcode"));
    generate_ = new QPushButton(MaterialIcon::icon(QStringLiteral("autorenew"), AppColors::ink()),
                                QString(), barcodeBox);
    generate_->setObjectName(QStringLiteral("generateBarcode"));
    generate_->setToolTip(QStringLiteral("توليد باركود"));
    // Replaces whatever is in the field, a typed barcode included.
    connect(generate_, &QPushButton::clicked, this,
            [barcode] { barcode->setText(generatedBarcode(nowMillis())); });
    barcodeRow->addWidget(barcode, 1);
    barcodeRow->addWidget(generate_);
    auto* barcodeField = new FormField(QStringLiteral("الباركود"), barcodeBox, content);
    barcodeField->setObjectName(QStringLiteral("barcodeField"));
    grid->addWidget(barcodeField, 1, 3, 1, 3);

    category_ = new QComboBox(content);
    category_->setObjectName(QStringLiteral("category"));
    const QString language = container_.read(translatorProvider)->locale();
    for (const ProductCategory& c : offered_) category_->addItem(c.label(language), c.id);
    // Index -1 leaves the box without a choice. That also happens when the product's category is
    // not among those offered; form_ then still holds that category until the user picks another.
    category_->setCurrentIndex(form_.categoryId ? category_->findData(*form_.categoryId) : -1);
    // activated comes only from the user's choice, so the preselection above does not write to the
    // form.
    connect(category_, &QComboBox::activated, this,
            [this](int i) { form_.categoryId = category_->itemData(i).toString(); });
    grid->addWidget(new FormField(QStringLiteral("الفئة"), category_, content), 2, 0, 1, 3);
    grid->addWidget(line("unit", QStringLiteral("الوحدة"), form_.unit), 2, 3, 1, 3);
    grid->addWidget(line("quantity", QStringLiteral("الكمية"), form_.quantity), 3, 0, 1, 2);
    grid->addWidget(line("purchasePrice", QStringLiteral("سعر الشراء"), form_.purchasePrice), 3, 2,
                    1, 2);
    grid->addWidget(line("salePrice", QStringLiteral("سعر البيع"), form_.salePrice), 3, 4, 1, 2);
    grid->addWidget(line("minStock", QStringLiteral("الحد الأدنى للمخزون"), form_.minStock), 4, 0,
                    1, 2);
    // The branch is read once and its id goes out with the result. The quantity therefore belongs
    // to the branch named in the dialog, even if the current branch changes while it is open.
    const Branch branch = container_.read(currentBranchProvider).state();
    quantityBranchId_ = branch.id;
    auto* branchName = styledLabel(branch.name, AppTypography::titleSmall(), content);
    branchName->setObjectName(QStringLiteral("branchName"));
    auto* branchField = new FormField(QStringLiteral("الفرع"), branchName, content);
    branchField->setObjectName(QStringLiteral("branchField"));
    grid->addWidget(branchField, 4, 2, 1, 2);
    auto* activeRow = new SwitchRow(QStringLiteral("مفعّل"), QString(), content);
    active_ = activeRow->toggle();
    active_->setObjectName(QStringLiteral("active"));
    active_->setChecked(form_.isActive);
    grid->addWidget(activeRow, 4, 4, 1, 2, Qt::AlignBottom);
    notes_ = new QPlainTextEdit(form_.notes, content);
    notes_->setObjectName(QStringLiteral("notes"));
    // Tab moves on to the next field instead of typing a tab into the notes.
    notes_->setTabChangesFocus(true);
    // Room for three lines of text and 28 pixels more: with a line spacing of 20 this is 3 * 20 +
    // 28 = 88.
    notes_->setFixedHeight(3 * QFontMetrics(notes_->font()).lineSpacing() + 28);
    grid->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, content), 5, 0, 1, 6);
    for (int c = 0; c < 6; ++c) grid->setColumnStretch(c, 1);

    auto* scroll = new DialogScrollBody(this);
    scroll->column()->addWidget(content);
    // This must follow the adding of the content to the scroll body: until then the edits are not
    // descendants of the dialog and edit() would return null. The hint only suggests a keyboard to
    // the input method; it does not stop other characters, which is left to validateProductForm().
    for (QLineEdit* e : {edit("quantity"), edit("purchasePrice"), edit("salePrice"),
                         edit("minStock")}) {
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }

    cancel_ = new QPushButton(QStringLiteral("إلغاء"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    save_ = new QPushButton(QStringLiteral("حفظ"), this);
    save_->setObjectName(QStringLiteral("save"));
    // Enter in a line edit presses this button.
    save_->setDefault(true);
    AppStyleSheet::setVariant(save_, ButtonVariant::Filled);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { submit(false); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    // Only a new product can be followed by another one, so an edited product has no such button.
    if (!product_) {
        saveAndNew_ = new QPushButton(QStringLiteral("حفظ وإضافة جديد"), this);
        saveAndNew_->setObjectName(QStringLiteral("saveAndNew"));
        connect(saveAndNew_, &QPushButton::clicked, this, [this] { submit(true); });
        buttons->addWidget(saveAndNew_);
    }
    buttons->addWidget(save_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    column->addWidget(styledLabel(
        QStringLiteral("نموذج منتج كامل مع الصورة والسعر والرصيد والحد الأدنى والحالة."),
        AppTypography::bodyMedium(), this));
    column->addWidget(scroll, 1);
    column->addLayout(buttons);
}

// Makes the row that holds the picture with its title, buttons and notice. The preview is left to
// showPicture(), which is called last because it needs the row and both buttons.
QWidget* ProductEditorDialog::buildPicturePanel() {
    auto* panel = new QWidget;
    pictureRow_ = new QHBoxLayout(panel);
    pictureRow_->setContentsMargins(0, 0, 0, 0);
    pictureRow_->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(styledLabel(QStringLiteral("صورة المنتج"), AppTypography::titleSmall(), panel));
    auto* buttons = new QHBoxLayout;
    pickImage_ = new QPushButton(panel);
    pickImage_->setObjectName(QStringLiteral("pickImage"));
    removeImage_ = new QPushButton(QStringLiteral("حذف"), panel);
    removeImage_->setObjectName(QStringLiteral("removeImage"));
    connect(pickImage_, &QPushButton::clicked, this, [this] { pickImage(); });
    connect(removeImage_, &QPushButton::clicked, this, [this] { removeImage(); });
    buttons->addWidget(pickImage_);
    buttons->addWidget(removeImage_);
    buttons->addStretch(1);
    texts->addLayout(buttons);
    imageNotice_ = styledLabel(QString(), AppTypography::bodySmall().withColor(AppColors::errorRed()),
                               panel);
    imageNotice_->setObjectName(QStringLiteral("imageNotice"));
    // Hidden until a choice fails; imageNotice() takes a hidden label as no notice.
    imageNotice_->hide();
    texts->addWidget(imageNotice_);
    pictureRow_->addLayout(texts, 1);
    showPicture();
    return panel;
}

// Brings the preview, the button's text and the delete button in line with form_.imagePath. Call
// it after each change of that path.
void ProductEditorDialog::showPicture() {
    // The box takes its pictures when made: a new choice makes a new one.
    delete preview_;
    LocalImageBox::Options options;
    options.imagePath = form_.imagePath;
    // The store's logo as read when the dialog was made, given as the fallback for a product
    // without a picture.
    options.fallbackPath = logoPath_;
    options.width = 68;
    options.height = 68;
    options.placeholderIcon = QStringLiteral("inventory_2");
    options.fallbackFit = ImageFit::Contain;
    preview_ = new LocalImageBox(options);
    preview_->setObjectName(QStringLiteral("picture"));
    // Position 0 puts the box before the texts, which stay in the row when the box is replaced.
    pictureRow_->insertWidget(0, preview_);
    // A path of blanks counts as no picture: "  " trims to nothing, so the button offers an upload
    // and the delete button is hidden.
    const bool has = form_.imagePath && !form_.imagePath->trimmed().isEmpty();
    pickImage_->setText(has ? QStringLiteral("تغيير الصورة") : QStringLiteral("رفع صورة"));
    removeImage_->setVisible(has);
}

// Null for a box without such a name; the category and notes boxes have none. submit() uses the
// answer unchecked, so it may ask only for named ones.
FormField* ProductEditorDialog::field(const char* name) const {
    return findChild<FormField*>(QString::fromLatin1(name) + QStringLiteral("Field"));
}

QLineEdit* ProductEditorDialog::edit(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// isHidden() tells whether the label itself was hidden. isVisible() would also be false while the
// dialog is not on screen, and a notice would then be missed.
QString ProductEditorDialog::imageNotice() const {
    return imageNotice_->isHidden() ? QString() : imageNotice_->text();
}

// Takes over a new picture only when it could be kept. After a cancelled, refused or failed choice
// form_ still has its former picture.
void ProductEditorDialog::pickImage() {
    // A slot: nothing may leave it, not even a failed allocation.
    try {
        const std::optional<QString> chosen = platform().fileDialogs->openFile(
            QStringLiteral("صورة المنتج"),
            {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
             QStringLiteral("webp"), QStringLiteral("bmp")});
        // Cancelling returns before the notice is touched, so a message from an earlier try stays.
        if (!chosen || chosen->isEmpty()) return;
        // The form gets the path that comes back from here, not the one the user chose. Without a
        // path, failure holds the text to show.
        const ChosenPicture kept = CatalogAdministration(container_, {}).keepProductImage(*chosen);
        imageNotice_->setVisible(!kept.path);
        if (!kept.path) {
            imageNotice_->setText(kept.failure);
            return;
        }
        form_.imagePath = kept.path;
        showPicture();
    } catch (const std::exception& e) {
        qCWarning(logProducts, "choosing a product picture failed: %s", e.what());
        imageNotice_->setText(QStringLiteral("تعذر اختيار الصورة. حاول مرة أخرى."));
        imageNotice_->show();
    } catch (...) {
        // Catches what does not derive from std::exception and so has no text to log.
        qCWarning(logProducts, "choosing a product picture failed");
        imageNotice_->setText(QStringLiteral("تعذر اختيار الصورة. حاول مرة أخرى."));
        imageNotice_->show();
    }
}

// Clears only the path in the form. The product passed in is not changed, so cancelling the dialog
// leaves its picture as it was.
void ProductEditorDialog::removeImage() {
    form_.imagePath.reset();
    imageNotice_->hide();
    showPicture();
}

// Starts from a copy of form_ to bring along the category and the picture path, then puts the
// widgets' contents over the rest. The texts are taken as typed, without trimming or reading
// numbers, and form_ keeps the texts it was opened with.
ProductForm ProductEditorDialog::typedForm() const {
    ProductForm form = form_;
    form.name = edit("name")->text();
    form.barcode = edit("barcode")->text();
    form.purchasePrice = edit("purchasePrice")->text();
    form.salePrice = edit("salePrice")->text();
    form.quantity = edit("quantity")->text();
    form.unit = edit("unit")->text();
    form.minStock = edit("minStock")->text();
    form.notes = notes_->toPlainText();
    form.isActive = active_->isChecked();
    return form;
}

void ProductEditorDialog::submit(bool saveAndNew) {
    const ProductForm form = typedForm();
    const ProductFormErrors errors = validateProductForm(form);
    // Each field is set on every attempt, also when it has no error, so that a message from the
    // attempt before does not stay on a corrected field.
    field("name")->setError(errors.name);
    field("barcode")->setError(errors.barcode);
    field("quantity")->setError(errors.quantity);
    field("purchasePrice")->setError(errors.purchasePrice);
    field("salePrice")->setError(errors.salePrice);
    field("minStock")->setError(errors.minStock);
    // The dialog stays open with the entries as typed, and result_ is left alone.
    if (errors.any()) return;
    // A new id is asked for only once the form is valid, and only for a new product. When editing
    // it is empty and productFromForm() gets the existing product.
    const QString newId =
        product_ ? QString() : CatalogAdministration(container_, {}).newProductId();
    // Set before accept(), because accept() emits the signal on which a listener may read the
    // result.
    result_ = ProductEditorResult{productFromForm(form, product_, newId, nowMillis()), saveAndNew,
                                  quantityBranchId_};
    accept();
}

}  // namespace dovrel
