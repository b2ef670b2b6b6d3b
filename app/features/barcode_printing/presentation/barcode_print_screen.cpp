/*
 * Lets the user choose products, set their copies and adjust the label design, with a preview
 * beside it, and prints the labels as a PDF. Actions on products change selection_ and then call
 * refresh(), which rewrites the lists, figures and buttons from the current state. Design changes
 * are saved to the settings instead and come back through the provider watch. Both ways end in
 * schedulePreview(), whose timer starts a background build; showPreview() takes the result only if
 * nothing was scheduled since. Printing builds its own document from the same documentInput().
 */
#include "features/barcode_printing/presentation/barcode_print_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/platform/pdf_page_renderer.h"
#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"
#include "core/utils/counted_text.h"
#include "core/utils/date_time.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "features/barcode_printing/barcode_printing_log.h"
#include "features/barcode_printing/domain/label_design_changes.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"
#include "features/barcode_printing/presentation/barcode_basket_delegate.h"
#include "features/barcode_printing/presentation/barcode_picker_delegate.h"
#include "features/barcode_printing/presentation/barcode_picker_model.h"
#include "features/barcode_printing/presentation/barcode_selected_model.h"
#include "features/products/application/products_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/snack_bar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace dovrel {

namespace {

// Resolution the pages are rendered at before showPreview() shrinks them to the panel: a page 210
// mm wide comes out about 1240 pixels wide, a 50 mm label about 295.
constexpr int kPreviewDpi = 150;
// A preview shows the first pages; the printed document has them all.
constexpr int kPreviewPageLimit = 12;

// A null role leaves the property unset. The parent may be null too when a layout adopts the label
// afterwards, as in showPreview().
QLabel* label(const QString& text, QWidget* parent, const char* role = nullptr) {
    auto* l = new QLabel(text, parent);
    if (role) l->setProperty("role", QString::fromLatin1(role));
    return l;
}

// A quiet centred line that stands where a list or the preview has nothing to show.
QLabel* hintLabel(const QString& text, QWidget* parent) {
    QLabel* l = label(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("tone", QStringLiteral("muted"));
    l->setWordWrap(true);
    return l;
}

QPushButton* chip(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCheckable(true);
    b->setProperty("variant", QStringLiteral("chip"));
    return b;
}

// One row of this table makes one slider. `name` becomes the slider's object name and, with
// "Value" appended, that of its figure, and refreshDesign() finds both by it. `field` points to
// the setting, so one loop can read and write them all.
struct SliderSpec {
    const char* name;
    QString title;
    LabelDesignChanges::SliderRange range;
    double LabelDesignSettings::*field;
};

// Built on first use and then shared by buildDesigner() and refreshDesign(), so a slider added
// here is both created and kept up to date.
const QList<SliderSpec>& sliderSpecs() {
    static const QList<SliderSpec> specs{
        {"fontScale", QStringLiteral("حجم الخط"), LabelDesignChanges::kFontScale,
         &LabelDesignSettings::fontScale},
        {"barcodeScale", QStringLiteral("حجم الباركود"), LabelDesignChanges::kBarcodeScale,
         &LabelDesignSettings::barcodeScale},
        {"margin", QStringLiteral("الهامش"), LabelDesignChanges::kMargin, &LabelDesignSettings::margin},
        {"padding", QStringLiteral("المسافة الداخلية"), LabelDesignChanges::kPadding,
         &LabelDesignSettings::padding},
    };
    return specs;
}

// The same idea for the on/off settings: the name is the button's object name and must stay unique
// among the screen's buttons.
struct ChipSpec {
    const char* name;
    QString title;
    bool LabelDesignSettings::*field;
};

const QList<ChipSpec>& chipSpecs() {
    static const QList<ChipSpec> specs{
        {"showProductName", QStringLiteral("اسم المنتج"), &LabelDesignSettings::showProductName},
        {"showPrice", QStringLiteral("السعر"), &LabelDesignSettings::showPrice},
        {"showBarcode", QStringLiteral("الباركود"), &LabelDesignSettings::showBarcode},
        {"showCategory", QStringLiteral("الفئة"), &LabelDesignSettings::showCategory},
    };
    return specs;
}

}  // namespace

BarcodePrintScreen::BarcodePrintScreen(ProviderContainer& container, const QStringList& initialIds,
                                       QWidget* parent)
    : QWidget(parent), container_(container), selection_(initialIds) {
    // The widgets, models and delegates are built first, because refresh() and refreshDesign() use
    // them without null checks.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 16);
    root->setSpacing(12);
    root->addWidget(buildHeader());
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(buildPicker());
    body->addWidget(buildSelected());
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(buildDesigner());
    right->addWidget(buildPreview(), 1);
    body->addLayout(right, 1);
    root->addLayout(body, 1);
    snackBar_ = new SnackBar(this);

    // Restarted by each change, so a burst gives one preview: with slider steps 50 ms apart
    // nothing is built until 120 ms after the last one.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(120);
    connect(previewTimer_, &QTimer::timeout, this, &BarcodePrintScreen::startPreview);
    // The watcher lives in the screen's thread, so showPreview() runs there and may touch widgets.
    connect(&previewWatcher_, &QFutureWatcherBase::finished, this,
            [this] { showPreview(previewWatcher_.result()); });

    // catalog_ is a copy of the products that refresh() and selectVisible() filter, renewed
    // whenever the catalogue changes.
    products_ = ProviderWatch<CatalogProductsController>(
        container_, catalogProductsProvider, this, [this](CatalogProductsController& c) {
            catalog_ = c.state().toList();
            refresh();
        });
    // Categories appear only in the document, so the lists and figures need no refresh.
    categories_ = ProviderWatch<CatalogCategoriesController>(
        container_, catalogCategoriesProvider, this,
        [this](CatalogCategoriesController&) { schedulePreview(); });
    design_ = ProviderWatch<LabelDesignSettingsController>(
        container_, labelDesignSettingsProvider, this, [this](LabelDesignSettingsController&) {
            refreshDesign();
            refresh();
        });
    // The first fill is done by hand, and only once all three watches are set: refresh() reads
    // design_, and the preview it schedules reads categories_.
    catalog_ = products_.current().state().toList();
    refreshDesign();
    refresh();
}

BarcodePrintScreen::~BarcodePrintScreen() {
    // Closing the window commits an open copies editor; by then this screen is only a QWidget.
    disconnect(pickerDelegate_, nullptr, this, nullptr);
    disconnect(selectedDelegate_, nullptr, this, nullptr);
    // Blocks until a running preview build ends. The task works on its own copy of the input and
    // never needs this thread, so the wait cannot deadlock on it.
    previewWatcher_.waitForFinished();
}

QWidget* BarcodePrintScreen::buildHeader() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("طباعة الباركود"), box, "sheetTitle"));
    modeLine_ = label(QString(), box);
    modeLine_->setProperty("tone", QStringLiteral("muted"));
    modeLine_->setWordWrap(true);
    titles->addWidget(modeLine_);
    row->addLayout(titles, 1);
    // The names become the object names of the value labels, by which refresh() finds them through
    // figure(). The tiles themselves share one object name.
    for (const auto& [name, title] : {std::pair("selected", QStringLiteral("المحدد")),
                                      std::pair("labels", QStringLiteral("الملصقات")),
                                      std::pair("template", QStringLiteral("القالب"))}) {
        auto* tile = new QWidget(box);
        tile->setObjectName(QStringLiteral("labelFigure"));
        // Has Qt draw the style sheet's background on this plain widget.
        tile->setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(tile);
        column->setContentsMargins(14, 6, 14, 6);
        column->addWidget(label(title, tile));
        QLabel* value = label(QString(), tile);
        value->setObjectName(QString::fromLatin1(name));
        value->setProperty("emphasis", QStringLiteral("bold"));
        value->setProperty("tone", QStringLiteral("accent"));
        column->addWidget(value);
        row->addWidget(tile);
    }
    // The object name is the key for button() in refresh(), which enables and disables these
    // buttons; rename it in both places.
    const auto addButton = [&](const char* name, const QString& text, const char* variant) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("variant", QString::fromLatin1(variant));
        row->addWidget(b);
        return b;
    };
    connect(addButton("selectVisible", QStringLiteral("تحديد الظاهر"), "text"), &QPushButton::clicked,
            this, &BarcodePrintScreen::selectVisible);
    connect(addButton("clear", QStringLiteral("مسح"), "text"), &QPushButton::clicked, this,
            &BarcodePrintScreen::clear);
    connect(addButton("print", QStringLiteral("طباعة"), "filled"), &QPushButton::clicked, this,
            &BarcodePrintScreen::print);
    return new AppSurface(box, QMargins(16, 12, 16, 12));
}

QWidget* BarcodePrintScreen::buildPicker() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(box);
    search_->setPlaceholderText(QStringLiteral("بحث بالاسم أو الباركود أو الكود"));
    // textEdited is emitted only for the user's typing, not when the text is set from code.
    connect(search_, &QLineEdit::textEdited, this, &BarcodePrintScreen::search);
    column->addWidget(search_);
    pickerModel_ = new BarcodePickerModel(selection_, this);
    picker_ = new QListView(box);
    picker_->setModel(pickerModel_);
    picker_->setObjectName(QStringLiteral("barcodePicker"));
    // Holds because the delegate's tiles have one fixed height; the view can then measure one item
    // instead of the whole catalogue.
    picker_->setUniformItemSizes(true);
    picker_->setMouseTracking(true);
    picker_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    picker_->setFrameShape(QFrame::NoFrame);
    pickerDelegate_ = new BarcodePickerDelegate(picker_);
    picker_->setItemDelegate(pickerDelegate_);
    // The model marks selected products as editable, so without this the view's own triggers, such
    // as a double click, could open an editor anywhere on the tile.
    picker_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(pickerDelegate_, &BarcodePickerDelegate::toggled, this, [this](int row) {
        const Product* product = pickerModel_->productAt(row);
        if (!product) return;
        // Copied, because toggleProduct() refreshes the model and `product` points into its list.
        const QString id = product->id;
        toggleProduct(id, !selection_.isSelected(id));
    });
    // A change of copies for a row that is gone, or whose product is not selected, is dropped, so
    // that it cannot reach the selection.
    connect(pickerDelegate_, &BarcodePickerDelegate::copiesChanged, this, [this](int row, int copies) {
        const Product* product = pickerModel_->productAt(row);
        if (product && selection_.isSelected(product->id)) setCopies(product->id, copies);
    });
    column->addWidget(picker_, 1);
    noMatch_ = hintLabel(QStringLiteral("لا توجد منتجات مطابقة للبحث."), box);
    column->addWidget(noMatch_, 1);
    auto* surface = new AppSurface(box, QMargins(12, 12, 12, 12));
    surface->setFixedWidth(360);
    return surface;
}

QWidget* BarcodePrintScreen::buildSelected() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("سلة الملصقات"), box, "sheetTitle"));
    head->addStretch(1);
    selectedCount_ = label(QString(), box, "countBubble");
    head->addWidget(selectedCount_);
    column->addLayout(head);
    // The formatter carries its own StoreMoney, so the model can write prices without knowing the
    // container.
    selectedModel_ = new BarcodeSelectedModel(
        [money = StoreMoney(container_)](double amount) { return money.format(amount); }, this);
    // One tile a print item, like the picker's; a long basket stays one list.
    selected_ = new QListView(box);
    selected_->setObjectName(QStringLiteral("labelBasket"));
    selected_->setModel(selectedModel_);
    selected_->setUniformItemSizes(true);
    selected_->setMouseTracking(true);
    selected_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    selected_->setSelectionMode(QAbstractItemView::NoSelection);
    selected_->setFrameShape(QFrame::NoFrame);
    selected_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    selectedDelegate_ = new BarcodeBasketDelegate(selected_);
    selected_->setItemDelegate(selectedDelegate_);
    connect(selectedDelegate_, &BarcodeBasketDelegate::copiesChanged, this, [this](int row, int n) {
        // Rows move up when a product is removed, so a row past the end is ignored. The product's
        // id, not the row, is what goes on to the selection.
        if (row < selectedModel_->rowCount()) setCopies(selectedModel_->itemAt(row).product.id, n);
    });
    connect(selectedDelegate_, &BarcodeBasketDelegate::removeRequested, this, [this](int row) {
        if (row < selectedModel_->rowCount()) removeProduct(selectedModel_->itemAt(row).product.id);
    });
    column->addWidget(selected_, 1);
    noneSelected_ = hintLabel(QStringLiteral("اختر منتجات للطباعة."), box);
    column->addWidget(noneSelected_, 1);
    auto* surface = new AppSurface(box, QMargins(12, 12, 12, 12));
    surface->setFixedWidth(310);
    return surface;
}

QWidget* BarcodePrintScreen::buildDesigner() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("تصميم الليبل"), box, "sheetTitle"));
    head->addStretch(1);
    // The ids carry the meaning: 1 is the label printer and 0 the A4 sheet, here, in the click
    // handler and in refreshDesign(). The group is exclusive, so checking one button unchecks the
    // other.
    modeGroup_ = new QButtonGroup(box);
    for (const auto& [id, text] : {std::pair(1, QStringLiteral("طابعة ليبل")),
                                   std::pair(0, QStringLiteral("ورقة A4"))}) {
        auto* b = new QPushButton(text, box);
        b->setCheckable(true);
        b->setProperty("segment", true);
        b->setObjectName(id == 1 ? QStringLiteral("labelPrinterMode") : QStringLiteral("sheetMode"));
        modeGroup_->addButton(b, id);
        head->addWidget(b);
    }
    // idClicked reports only clicks, so setChecked() in refreshDesign() does not come back here
    // and no guard is needed.
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        changeDesign(LabelDesignChanges::withLabelPrinterMode(design_.current().state(), id == 1));
    });
    column->addLayout(head);

    // The size and the chips, then the sliders, each wrapping onto a further line rather than
    // squeezing a text when the panel is narrow.
    auto* optionsBox = new QWidget(box);
    auto* options = new FlowLayout(optionsBox, 8, 8);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(label(QStringLiteral("حجم الملصق"), optionsBox));
    sizeBox_ = new QComboBox(optionsBox);
    sizeBox_->setObjectName(QStringLiteral("labelSize"));
    sizeBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const BarcodeLabelTemplate& t : BarcodeLabelTemplates::all()) sizeBox_->addItem(t.label, t.id);
    // Like idClicked, activated is emitted only when the user picks an entry, not by
    // setCurrentIndex().
    connect(sizeBox_, &QComboBox::activated, this, [this](int i) {
        changeDesign(LabelDesignChanges::withLabelSize(design_.current().state(),
                                                       sizeBox_->itemData(i).toString()));
    });
    options->addWidget(sizeBox_);
    for (const ChipSpec& spec : chipSpecs()) {
        QPushButton* c = chip(spec.title, optionsBox);
        c->setObjectName(QString::fromLatin1(spec.name));
        connect(c, &QPushButton::toggled, this, [this, field = spec.field](bool on) {
            // toggled also fires when refreshDesign() sets the button, and without this return
            // showing the design would save it again.
            if (refreshingDesign_) return;
            // Starts from the saved design, not from the state of the other controls, so exactly
            // one field differs in what is saved.
            LabelDesignSettings next = design_.current().state();
            next.*field = on;
            changeDesign(next);
        });
        options->addWidget(c);
    }
    column->addWidget(optionsBox);

    auto* slidersBox = new QWidget(box);
    auto* sliders = new FlowLayout(slidersBox, 16, 8);
    sliders->setContentsMargins(0, 0, 0, 0);
    for (const SliderSpec& spec : sliderSpecs()) {
        auto* cellBox = new QWidget(slidersBox);
        auto* cell = new QVBoxLayout(cellBox);
        cell->setContentsMargins(0, 0, 0, 0);
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(label(spec.title, cellBox));
        QLabel* value = label(QString(), cellBox);
        value->setObjectName(QString::fromLatin1(spec.name) + QStringLiteral("Value"));
        value->setProperty("emphasis", QStringLiteral("bold"));
        // Room for the widest stored value, so that dragging does not move the title.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00.0")) + 4);
        titleRow->addStretch(1);
        titleRow->addWidget(value);
        cell->addLayout(titleRow);
        auto* s = new QSlider(Qt::Horizontal, cellBox);
        s->setObjectName(QString::fromLatin1(spec.name));
        // The slider counts whole steps from 0 to kSteps. SliderRange::value() turns a step into
        // the setting, and position() turns the setting back into a step for refreshDesign().
        s->setRange(0, LabelDesignChanges::SliderRange::kSteps);
        // Qt's default page step is 10; with 1, Page Up, Page Down and a click on the groove move
        // a single step.
        s->setPageStep(1);
        s->setMinimumWidth(120);
        connect(s, &QSlider::valueChanged, this, [this, spec](int position) {
            // valueChanged fires for setValue() as well, so it needs the same guard as the chips.
            if (refreshingDesign_) return;
            LabelDesignSettings next = design_.current().state();
            next.*spec.field = spec.range.value(position);
            changeDesign(next);
        });
        cell->addWidget(s);
        sliders->addWidget(cellBox, 1);
    }
    column->addWidget(slidersBox);
    return new AppSurface(box, QMargins(16, 12, 16, 12));
}

QWidget* BarcodePrintScreen::buildPreview() {
    // The order of the pages in the stack is fixed: 0 the hint, 1 the document, 2 the failure.
    // startPreview() and showPreview() switch by these numbers.
    previewStack_ = new QStackedWidget;
    previewStack_->addWidget(
        hintLabel(QStringLiteral("اختر منتجًا واحدًا على الأقل لعرض معاينة الليبل."), previewStack_));

    // The document's own actions: print (through the same dialog as the print button) and
    // nothing else; no page format, orientation or other controls.
    auto* document = new QWidget(previewStack_);
    auto* documentColumn = new QVBoxLayout(document);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    documentColumn->setSpacing(8);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    previewPrint_ = new QPushButton(MaterialIcon::icon(QStringLiteral("print"), AppColors::ink()),
                                    QStringLiteral("طباعة"), document);
    previewPrint_->setObjectName(QStringLiteral("previewPrint"));
    AppStyleSheet::setVariant(previewPrint_, ButtonVariant::Outlined);
    // Uses a fixed job name, while print() makes one from the current time.
    connect(previewPrint_, &QPushButton::clicked, this, [this] { printDocument(QString::fromLatin1(previewJobName)); });
    actions->addWidget(previewPrint_);
    documentColumn->addLayout(actions);
    auto* scroll = new QScrollArea(document);
    documentColumn->addWidget(scroll, 1);
    scroll->setWidgetResizable(true);
    scroll->setProperty("role", QStringLiteral("thinScroll"));
    // Has no parent here, since setWidget() below hands it to the scroll area.
    auto* pages = new QWidget;
    pagesLayout_ = new QVBoxLayout(pages);
    pagesLayout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pagesLayout_->setSpacing(12);
    scroll->setWidget(pages);
    previewStack_->addWidget(document);

    // Stays empty until showPreview() writes the failure text. The error tone replaces the muted
    // one that hintLabel() sets.
    previewFailure_ = hintLabel(QString(), previewStack_);
    previewFailure_->setProperty("tone", QStringLiteral("error"));
    previewStack_->addWidget(previewFailure_);
    return new AppSurface(previewStack_, QMargins(12, 12, 12, 12));
}

// Searches all descendants by object name and gives null for an unknown one. refresh() uses the
// result unchecked, so the names there must match those set by the builders.
QPushButton* BarcodePrintScreen::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

QLabel* BarcodePrintScreen::figure(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name));
}

QSlider* BarcodePrintScreen::slider(const char* name) const {
    return findChild<QSlider*>(QString::fromLatin1(name));
}

// The first page in the layout, or null while it is empty. Pages stay until showPreview() replaces
// them, even while the stack shows the hint.
QWidget* BarcodePrintScreen::previewPage() const {
    return pagesLayout_->count() > 0 ? pagesLayout_->itemAt(0)->widget() : nullptr;
}

// Falls back to Arabic when there is no translator.
QString BarcodePrintScreen::languageCode() const {
    Translator* translator = container_.read(translatorProvider);
    return translator ? translator->locale() : QStringLiteral("ar");
}

// Recomputes everything instead of tracking what changed, so it may be called at any time and as
// often as needed. It must follow each change of selection_, which sends no notice itself.
void BarcodePrintScreen::refresh() {
    // The store settings are read here and not watched, so a new logo shows at the next refresh.
    pickerDelegate_->setFallbackImage(container_.read(storeSettingsProvider).state().logoPath);
    const QList<Product> visible = selection_.visible(catalog_);
    // Needed even when the visible products are the same, because this call also repaints the
    // checks and copies.
    pickerModel_->setProducts(visible);
    picker_->setVisible(!visible.isEmpty());
    noMatch_->setVisible(visible.isEmpty());
    const QList<BarcodePrintItem> items = printItems();
    selectedModel_->setItems(items);
    selected_->setVisible(!items.isEmpty());
    noneSelected_->setVisible(items.isEmpty());
    selectedCount_->setText(QString::number(items.size()));

    const LabelDesignSettings& design = design_.current().state();
    figure("selected")->setText(QString::number(selection_.selectedIds().size()));
    // Counts labels with their copies, not products: two products with 3 copies and 1 copy give 4.
    figure("labels")->setText(QString::number(BarcodePrintSelection::labelCount(items)));
    figure("template")->setText(BarcodeLabelTemplates::byId(design.labelSize).label);
    button("selectVisible")->setEnabled(!visible.isEmpty());
    // Clearing depends on the chosen ids and printing on the items made from them, so ids that
    // yield no item can still be cleared.
    button("clear")->setEnabled(!selection_.selectedIds().isEmpty());
    button("print")->setEnabled(!items.isEmpty());
    schedulePreview();
}

// Copies the saved design into the controls. Runs once at the start and then whenever the settings
// change, including after a change made with these same controls.
void BarcodePrintScreen::refreshDesign() {
    const LabelDesignSettings& d = design_.current().state();
    const bool labelPrinter = LabelSheetLayout::isLabelPrinterMode(d);
    // Silences the handlers of the chips and sliders while they are set below. Otherwise each one
    // would save the design again, and a stored value between two slider steps could be
    // overwritten by that of the step.
    refreshingDesign_ = true;
    modeLine_->setText(labelPrinter
                           ? QStringLiteral("وضع طابعة ليبل: كل ملصق يخرج كصفحة مستقلة بالحجم الحقيقي.")
                           : QStringLiteral("وضع ورقة A4: ترتيب الملصقات على صفحة واحدة للقص أو الطباعة المكتبية."));
    modeGroup_->button(labelPrinter ? 1 : 0)->setChecked(true);
    // Goes through byId() like documentInput(), so the box names the template that is really used
    // for printing.
    sizeBox_->setCurrentIndex(sizeBox_->findData(BarcodeLabelTemplates::byId(d.labelSize).id));
    for (const ChipSpec& spec : chipSpecs()) {
        findChild<QPushButton*>(QString::fromLatin1(spec.name))->setChecked(d.*spec.field);
    }
    for (const SliderSpec& spec : sliderSpecs()) {
        QSlider* s = slider(spec.name);
        s->setValue(spec.range.position(d.*spec.field));
        // Shows the stored setting with one decimal, not the slider's step number.
        findChild<QLabel*>(QString::fromLatin1(spec.name) + QStringLiteral("Value"))
            ->setText(QString::number(d.*spec.field, 'f', 1));
    }
    // The margin belongs to the A4 sheet's grid; in label printer mode each label has a page of
    // its own.
    slider("margin")->setEnabled(!labelPrinter);
    // Must be reached on every path: a return added above would leave the chips and sliders
    // without effect.
    refreshingDesign_ = false;
}

// The pattern for the actions from here to clear(): change the selection, then refresh, with no
// other widget touched directly.
void BarcodePrintScreen::toggleProduct(const QString& productId, bool on) {
    selection_.toggle(productId, on);
    refresh();
}

void BarcodePrintScreen::setCopies(const QString& productId, int copies) {
    selection_.setCopies(productId, copies);
    refresh();
}

void BarcodePrintScreen::removeProduct(const QString& productId) {
    selection_.remove(productId);
    refresh();
}

void BarcodePrintScreen::search(const QString& text) {
    selection_.setQuery(text);
    refresh();
}

void BarcodePrintScreen::selectVisible() {
    // Gets the whole catalogue, because the search text is kept in selection_, which does the
    // filtering, as visible() does for refresh().
    selection_.selectVisible(catalog_);
    refresh();
}

void BarcodePrintScreen::clear() {
    selection_.clear();
    refresh();
}

// Does not refresh the controls itself: the watch on the settings does that after a change. A
// failed save is reported in the snack bar.
void BarcodePrintScreen::changeDesign(const LabelDesignSettings& next) {
    if (!container_.read(labelDesignSettingsProvider).save(next)) {
        snackBar_->showMessage(QStringLiteral("تعذر حفظ إعدادات الليبل."));
    }
}

// Gathers by value everything a document needs, on the screen's own thread, so the background
// builds never touch the container or the widgets. Preview and print both use it and so agree on
// the content.
LabelDocumentInput BarcodePrintScreen::documentInput() const {
    LabelDocumentInput in;
    in.categories = categories_.current().state();
    in.items = printItems();
    in.languageCode = languageCode();
    in.currencyDecimals = StoreMoney(container_).decimals();
    in.settings = design_.current().state();
    // Has to come after the settings, whose label size it looks up.
    in.labelTemplate = BarcodeLabelTemplates::byId(in.settings.labelSize);
    return in;
}

void BarcodePrintScreen::schedulePreview() {
    // Raised at once and not when the timer fires, so a build that ends during the delay already
    // counts as outdated.
    ++previewGeneration_;
    previewTimer_->start();
}

void BarcodePrintScreen::startPreview() {
    LabelDocumentInput in = documentInput();
    if (in.items.isEmpty()) {
        previewImages_.clear();
        previewStack_->setCurrentIndex(0);
        // Announced here as well, so a listener hears of the empty preview too. A build still
        // running cannot replace the hint later, because its generation is older.
        Q_EMIT previewReady();
        return;
    }
    // One build at a time: a running one is not interrupted, the timer just tries again 120 ms
    // later. The input is gathered anew then, so the latest state is used.
    if (previewWatcher_.isRunning()) {
        // The newer document is built once this one is done.
        previewTimer_->start();
        return;
    }
    const int generation = previewGeneration_;
    // Kept on the watcher so that showPreview() can tell which request a result answers. One value
    // is enough, since no second build starts while one runs.
    previewWatcher_.setProperty("generation", generation);
    previewWatcher_.setFuture(QtConcurrent::run(backgroundPool(), [in = std::move(in)] {
        PreviewResult result;
        // An exception that left the task would be thrown again by result() in the finished
        // handler, so it travels as text in the result instead.
        try {
            const QByteArray pdf = buildBarcodeLabelPdf(in);
            const PdfPageRenderer renderer(pdf);
            result.pageCount = renderer.pageCount();
            // pageCount keeps the full number while only the first pages are rendered: of 30
            // pages, 12 become images and showPreview() mentions the other 18.
            for (int i = 0; i < std::min(result.pageCount, kPreviewPageLimit); ++i) {
                result.pages << renderer.render(i, kPreviewDpi);
            }
        } catch (const std::exception& e) {
            result.failure = QString::fromUtf8(e.what());
        }
        return result;
    }));
}

void BarcodePrintScreen::showPreview(const PreviewResult& result) {
    // If the build began at generation 7 and a change has made it 8, the result is dropped without
    // previewReady(). The change has also started the timer, so a newer preview follows.
    if (previewWatcher_.property("generation").toInt() != previewGeneration_) return;
    // takeAt() hands over the layout item but not its widget, so both are deleted. Done before the
    // failure check, so no old page survives a failed build.
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    previewImages_ = result.pages;
    if (!result.failure.isEmpty()) {
        qCWarning(logBarcodePrinting, "the label preview could not be built: %s",
                  qUtf8Printable(result.failure));
        previewFailure_->setText(
            QStringLiteral("تعذر بناء معاينة الليبل. تأكد من أن الباركود بأحرف وأرقام لاتينية فقط."));
        previewStack_->setCurrentIndex(2);
        Q_EMIT previewReady();
        return;
    }
    // Pages are shown at the panel's width, so a whole A4 sheet is seen at once.
    const int width = std::max(200, previewStack_->width() - 40);
    for (const QImage& rendered : result.pages) {
        // Only shrinks: with the panel 600 wide the limit is 560, so a 1240-pixel A4 page is
        // scaled down and a 295-pixel label keeps its size. The limit never goes below 200, even
        // before the panel has its real width.
        const QImage page = rendered.width() > width
                                ? rendered.scaledToWidth(width, Qt::SmoothTransformation)
                                : rendered;
        auto* view = new QLabel;
        view->setObjectName(QStringLiteral("labelPreviewPage"));
        view->setPixmap(QPixmap::fromImage(page));
        // Leaves one pixel free on each side of the centred picture.
        view->setFixedSize(page.size() + QSize(2, 2));
        view->setAlignment(Qt::AlignCenter);
        pagesLayout_->addWidget(view, 0, Qt::AlignHCenter);
    }
    // Says how many pages were left out, so a shortened preview is not taken for the whole
    // document.
    if (result.pageCount > result.pages.size()) {
        const CountedWord pages{QStringLiteral("صفحة أخرى"), QStringLiteral("صفحتان أخريان"),
                               QStringLiteral("صفحات أخرى")};
        pagesLayout_->addWidget(
            label(QStringLiteral("و ") + countedText(result.pageCount - result.pages.size(), pages) +
                      QStringLiteral(" عند الطباعة."),
                  nullptr));
    }
    // Shown when the printing service is there to print with.
    previewPrint_->setVisible(platform().printing != nullptr);
    previewStack_->setCurrentIndex(1);
    Q_EMIT previewReady();
}

void BarcodePrintScreen::print() {
    // The time in milliseconds sets the names of separate print jobs apart.
    printDocument(QStringLiteral("barcode-labels-%1.pdf").arg(millisSinceEpoch(platform().clock->now())));
}

// Builds the document anew instead of reusing the preview's, so changes still waiting for the
// preview timer are included. The work runs in the background, and the handler below opens the
// dialog once the PDF is ready.
void BarcodePrintScreen::printDocument(const QString& jobName) {
    LabelDocumentInput in = documentInput();
    // With nothing to print it ends quietly, without printFinished(); the paths after this one do
    // emit it.
    if (in.items.isEmpty()) return;
    // Each job has its own watcher, so printing neither waits for the preview nor replaces its
    // result.
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    // Connected before the future is set, so that a build that ends at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, jobName] {
        // Placed first so that each return below frees the watcher, and deferred because its own
        // signal is still being handled.
        watcher->deleteLater();
        QByteArray pdf;
        try {
            // Throws here if the background build ended with an exception, which is why the call
            // stands inside the try.
            pdf = watcher->result();
        } catch (const std::exception& e) {
            qCWarning(logBarcodePrinting, "the label document could not be built: %s", e.what());
            snackBar_->showMessage(
                QStringLiteral("تعذر تجهيز ملصقات الباركود للطباعة. تأكد من أن الباركود بأحرف وأرقام لاتينية فقط."));
            Q_EMIT printFinished();
            return;
        }
        // Looked up only when the PDF is ready. Without a printing service the user gets a message
        // and the document is discarded.
        PrintingService* printing = platform().printing.get();
        if (!printing) {
            snackBar_->showMessage(QStringLiteral("الطباعة غير متاحة على هذا الجهاز."));
            Q_EMIT printFinished();
            return;
        }
        try {
            printing->printWithDialog(pdf, jobName);
        } catch (const std::exception& e) {
            // A failing dialog is logged and reported but goes no further, so printFinished() is
            // still emitted below.
            qCWarning(logBarcodePrinting, "the print dialog failed: %s", e.what());
            snackBar_->showMessage(QStringLiteral("تعذرت طباعة ملصقات الباركود."));
        }
        Q_EMIT printFinished();
    });
    // Closing the screen deletes the watcher with it, so nothing is printed then.
    watcher->setFuture(service_.buildPdfInBackground(std::move(in)));
}

}  // namespace dovrel
