/*
 * Shows a product import from the choice of a workbook to the written rows, and turns clicks into
 * calls on the import controller. The constructor builds the widgets section by section, starts
 * watching the controller's state and fills the widgets from it. From then on a click calls the
 * controller, a changed state brings refresh(), and refresh() writes that state into the widgets.
 * The end of an import arrives as a signal instead, which stores the count and closes the dialog.
 * Labels and combo boxes kept in lists are matched by position, so the order in which the build
 * functions append them matters.
 */
#include "features/excel_import/presentation/excel_import_dialog.h"

#include "core/state/provider_container.h"
#include "core/theme/app_style_sheet.h"
#include "core/utils/counted_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/dialog_fit.h"
#include "features/excel_import/application/excel_import_providers.h"
#include "features/excel_import/domain/excel_import_field_config.h"
#include "features/excel_import/presentation/import_preview_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// With no tone given the property stays unset, for labels styled by role or emphasis and for those
// whose tone refresh() sets later.
QLabel* label(const QString& text, QWidget* parent, const char* tone = nullptr) {
    auto* l = new QLabel(text, parent);
    if (tone) l->setProperty("tone", QString::fromLatin1(tone));
    return l;
}

// Page indexes of the preview stack. buildPreview() adds its pages in this order and refresh()
// selects them by these values, so a new page needs the same place in both.
enum PreviewPage { loadingPage, emptyPage, tablePage };

}  // namespace

// The build functions fill the pointers and lists that refresh() uses without a null check, so
// they have to run before the first refresh().
ExcelImportDialog::ExcelImportDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
    setObjectName(QStringLiteral("excelImportDialog"));
    setWindowTitle(QStringLiteral("استيراد المنتجات"));
    setModal(true);
    // The preferred size, kept as it is when no screen is found. With 1366 x 728 available, the
    // width is the smaller of 1360 and 1342 and the height the smaller of 820 and 728, which gives
    // 1342 x 728.
    QSize size(1360, 820);
    // On the window's screen, its frame inside the screen too.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() - QSize(24, 0));
    }
    resize(size);
    keepDialogInWindow(this);

    // On a short screen the page scrolls; the preview keeps a height where rows can be read.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the page grow with the dialog; it scrolls once the dialog is smaller than the page's
    // minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("role", QStringLiteral("thinScroll"));
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(20, 20, 20, 8);
    root->setSpacing(12);
    // Adding a section to this layout makes it a child of the page, whatever parent it was built
    // with, so it scrolls with the page. The surface from buildPreview() has no parent until then.
    root->addWidget(buildHeader());
    root->addWidget(buildInfo());
    root->addWidget(buildSteps());
    error_ = label(QString(), this);
    error_->setProperty("role", QStringLiteral("errorBox"));
    error_->setWordWrap(true);
    root->addWidget(error_);
    root->addWidget(buildMapping());
    // The stretch gives spare height to the preview, where more rows then fit.
    root->addWidget(buildPreview(), 1);
    import_ = new QPushButton(QStringLiteral("استيراد المنتجات"), this);
    import_->setProperty("variant", QStringLiteral("filled"));
    connect(import_, &QPushButton::clicked, this, &ExcelImportDialog::runImport);
    // Beside the button, where a short screen still shows it: how far the import has come.
    progressText_ = label(QString(), this);
    progressText_->setProperty("emphasis", QStringLiteral("bold"));
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    // Belongs to the outer layout, not to the page, so it stays put while the page scrolls.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 8, 20, 16);
    footer->setSpacing(12);
    footer->addWidget(progressText_);
    footer->addWidget(progress_, 2);
    footer->addStretch(1);
    footer->addWidget(import_);
    outer->addLayout(footer);

    // A negative count leaves the dialog open, so the user can correct the mapping or choose
    // another file. Otherwise the count is stored before accept(), because run() reads it once
    // exec() returns. With this as the context object the connection ends with the dialog, while
    // the controller lives on.
    connect(&container_.read(excelImportProvider), &ExcelImportController::importFinished, this,
            [this](int count) {
                if (count < 0) return;  // the error box says why; nothing changed
                imported_ = count;
                accept();
            });
    // Assigned before the first refresh(), which reads the state through this member.
    import_state_ = ProviderWatch<ExcelImportController>(
        container_, excelImportProvider, this, [this](ExcelImportController&) { refresh(); });
    // Fills the widgets with the state as it is at opening, without waiting for a change.
    refresh();
}

// exec() blocks in its own event loop until accept() or reject(). The dialog is on the stack, so
// it and its child widgets are gone when this returns; the count is copied out before that.
int ExcelImportDialog::run(ProviderContainer& container, QWidget* parent) {
    ExcelImportDialog dialog(container, parent);
    dialog.exec();
    return dialog.importedCount();
}

// Arabic nouns change form with the number, so four forms go in: for one, for two, for three to
// ten, and for eleven and up.
QString ExcelImportDialog::importedNotice(int count) {
    return QStringLiteral("تم استيراد ") +
           countedText(count, {QStringLiteral("منتج"), QStringLiteral("منتجين"), QStringLiteral("منتجات"),
                               QStringLiteral("منتجًا")}) +
           QStringLiteral(" بنجاح.");
}

QWidget* ExcelImportDialog::buildHeader() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    QLabel* title = label(QStringLiteral("استيراد المنتجات"), box);
    title->setProperty("role", QStringLiteral("sheetTitle"));
    titles->addWidget(title);
    titles->addWidget(label(QStringLiteral("ارفع الملف، راجع مطابقة الحقول، ثم نفّذ الاستيراد بطريقة متوافقة مع نموذج products.xlsx."),
                            box, "muted"));
    row->addLayout(titles, 1);
    choose_ = new QPushButton(QStringLiteral("اختيار ملف"), box);
    choose_->setProperty("variant", QStringLiteral("filled"));
    // Nothing is read back here: the file name, headers and rows come in through the state and
    // refresh().
    connect(choose_, &QPushButton::clicked, this,
            [this] { container_.read(excelImportProvider).pickAndPreview(); });
    row->addWidget(choose_);
    close_ = new QPushButton(QStringLiteral("إغلاق"), box);
    close_->setProperty("variant", QStringLiteral("text"));
    // The same reject() that Escape and the window's close button reach, so leaving by the button
    // follows the same rules.
    connect(close_, &QPushButton::clicked, this, &ExcelImportDialog::reject);
    row->addWidget(close_);
    return box;
}

// Appends the value labels to infoValues_ in the order of the titles. refresh() writes file,
// sheet, column count and ready rows to positions 0 to 3, so moving a title means moving its line
// there too.
QWidget* ExcelImportDialog::buildInfo() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const QStringList titles{QStringLiteral("الملف"), QStringLiteral("الورقة"),
                             QStringLiteral("الأعمدة المكتشفة"), QStringLiteral("صفوف جاهزة")};
    for (int i = 0; i < titles.size(); ++i) {
        auto* tile = new QWidget(box);
        tile->setObjectName(QStringLiteral("importInfoTile"));
        // Makes a plain widget paint the background that the style sheet gives it.
        tile->setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(tile);
        column->setContentsMargins(14, 8, 14, 8);
        column->addWidget(label(titles[i], tile, "muted"));
        // Position 3, the count of rows ready to import, gets the success tone; the other three
        // get the accent tone.
        QLabel* value = label(QString(), tile, i == 3 ? "success" : "accent");
        value->setProperty("emphasis", QStringLiteral("bold"));
        column->addWidget(value);
        infoValues_ << value;
        row->addWidget(tile, 1);
    }
    return box;
}

// Fixed guidance: no pointer to the chips is kept and refresh() doesn't touch them, so they look
// the same at each stage of the import.
QWidget* ExcelImportDialog::buildSteps() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        QString number, title, subtitle;
    } steps[] = {
        {QStringLiteral("1"), QStringLiteral("رفع الملف"), QStringLiteral("اختر ملف Excel")},
        {QStringLiteral("2"), QStringLiteral("مطابقة الحقول"), QStringLiteral("راجع الربط التلقائي")},
        {QStringLiteral("3"), QStringLiteral("المعاينة والحفظ"), QStringLiteral("تأكد من الصفوف قبل الاستيراد")},
    };
    for (const auto& step : steps) {
        auto* chip = new QWidget(box);
        chip->setObjectName(QStringLiteral("importStepChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        auto* line = new QHBoxLayout(chip);
        line->setContentsMargins(12, 6, 12, 6);
        QLabel* number = label(step.number, chip);
        number->setObjectName(QStringLiteral("importStepNumber"));
        line->addWidget(number);
        auto* texts = new QVBoxLayout;
        QLabel* title = label(step.title, chip);
        title->setProperty("emphasis", QStringLiteral("bold"));
        texts->addWidget(title);
        texts->addWidget(label(step.subtitle, chip, "muted"));
        line->addLayout(texts, 1);
        row->addWidget(chip, 1);
    }
    return box;
}

// Builds one card with a combo box for each configured field. The boxes start empty; refresh()
// fills them with the headers of the chosen sheet, and hides the whole panel while there are none.
QWidget* ExcelImportDialog::buildMapping() {
    mapping_ = new QWidget(this);
    auto* column = new QVBoxLayout(mapping_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    QLabel* title = label(QStringLiteral("مطابقة الحقول"), mapping_);
    title->setProperty("role", QStringLiteral("sheetTitle"));
    titles->addWidget(title);
    titles->addWidget(label(QStringLiteral("النظام يطابق رؤوس أعمدة الملف تلقائيًا، ويمكنك تصحيح أي ربط يدويًا قبل الحفظ."),
                            mapping_, "muted"));
    head->addLayout(titles, 1);
    badge_ = label(QString(), mapping_);
    badge_->setProperty("role", QStringLiteral("stateBadge"));
    head->addWidget(badge_, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* cards = new QGridLayout;
    cards->setSpacing(8);
    // refresh() walks this same list and pairs field i with fieldBoxes_[i], so one box has to be
    // appended per field, in list order.
    const QList<ExcelImportFieldConfig>& fields = ExcelImportFieldConfig::all();
    for (int i = 0; i < fields.size(); ++i) {
        const ExcelImportFieldConfig& field = fields[i];
        auto* card = new QWidget(mapping_);
        card->setObjectName(QStringLiteral("importInfoTile"));
        card->setAttribute(Qt::WA_StyledBackground);
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(12, 8, 12, 8);
        auto* top = new QHBoxLayout;
        QLabel* name = label(field.label, card);
        name->setProperty("emphasis", QStringLiteral("bold"));
        top->addWidget(name);
        top->addStretch(1);
        if (field.required) {
            QLabel* required = label(QStringLiteral("مطلوب"), card, "warning");
            required->setProperty("role", QStringLiteral("stateBadge"));
            top->addWidget(required);
        }
        lines->addLayout(top);
        auto* pick = new QHBoxLayout;
        pick->addWidget(label(QStringLiteral("عمود الملف"), card, "muted"));
        auto* box = new QComboBox(card);
        // The field key serves as the object name, by which fieldBox() finds the box again.
        box->setObjectName(field.key);
        // activated comes from a choice by the user, not from setCurrentIndex(), so refresh() can
        // set the boxes without writing a mapping back. The key is copied into the lambda because
        // the connection outlives this loop.
        connect(box, &QComboBox::activated, this, [this, key = field.key](int index) {
            // Entry 0 unlinks; entry i names the header of column i - 1.
            std::optional<QString> header;
            // Looks in the headers the boxes were last filled with, so the index fits what the
            // user saw: entry 3 takes the header at position 2. Entry 0 leaves the optional empty.
            if (index > 0) header = shownHeaders_.value(index - 1);
            container_.read(excelImportProvider).updateFieldMapping(key, header);
        });
        pick->addWidget(box, 1);
        lines->addLayout(pick);
        fieldBoxes_ << box;
        // Four cards to a row: field 5 lands in row 1, column 1, counting from 0.
        cards->addWidget(card, i / 4, i % 4);
    }
    column->addLayout(cards);
    missing_ = label(QString(), mapping_);
    missing_->setProperty("role", QStringLiteral("warningBox"));
    missing_->setWordWrap(true);
    column->addWidget(missing_);
    return mapping_;
}

// Builds the three pages of the preview: busy bar, message, and table with its two counters. The
// pages must be added in the order of PreviewPage.
QWidget* ExcelImportDialog::buildPreview() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new QStackedWidget(box);

    auto* loading = new QWidget(preview_);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* bar = new QProgressBar(loading);
    bar->setRange(0, 0);  // turning while the worker reads
    bar->setTextVisible(false);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(bar);
    loadingLayout->addStretch(1);
    preview_->addWidget(loading);

    auto* empty = new QWidget(preview_);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    emptyMessage_ = label(QString(), empty);
    emptyMessage_->setAlignment(Qt::AlignCenter);
    emptyMessage_->setProperty("emphasis", QStringLiteral("bold"));
    emptyLayout->addWidget(emptyMessage_);
    QLabel* format = label(QStringLiteral("الصيغة الموصى بها: اسم المنتج ، التصنيف ، سعر الشراء ، سعر البيع ، الباركود ، الوحدة ، الكمية ، فعال للبيع"),
                           empty, "muted");
    format->setAlignment(Qt::AlignCenter);
    format->setWordWrap(true);
    emptyLayout->addWidget(format);
    emptyLayout->addStretch(1);
    preview_->addWidget(empty);

    auto* tableBox = new QWidget(preview_);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    QLabel* title = label(QStringLiteral("المعاينة قبل الاستيراد"), tableBox);
    title->setProperty("role", QStringLiteral("sheetTitle"));
    head->addWidget(title);
    head->addStretch(1);
    // Fills stats_ with the valid count at position 0 and the count of rows needing review at
    // position 1, as refresh() expects.
    for (const QString& name : {QStringLiteral("صالحة"), QStringLiteral("بحاجة مراجعة")}) {
        head->addWidget(label(name, tableBox, "muted"));
        QLabel* value = label(QString(), tableBox);
        value->setProperty("role", QStringLiteral("stateBadge"));
        head->addWidget(value);
        stats_ << value;
    }
    tableLayout->addLayout(head);
    // Owned by the dialog, since a view doesn't take ownership of its model.
    model_ = new ImportPreviewModel(this);
    table_ = new QTableView(tableBox);
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->horizontalHeader()->setMinimumSectionSize(70);
    table_->horizontalHeader()->setDefaultSectionSize(120);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Has to follow setModel(): before that the header has no columns whose width could be set.
    table_->setColumnWidth(0, 60);
    table_->setColumnWidth(1, 200);
    tableLayout->addWidget(table_, 1);
    preview_->addWidget(tableBox);
    column->addWidget(preview_);
    // This minimum counts towards the page's own, so on a short screen the page scrolls instead of
    // squeezing the table.
    box->setMinimumHeight(300);
    return new AppSurface(box, QMargins(12, 12, 12, 12));
}

// Gives null when no field has this key, so a caller has to check before using the result.
QComboBox* ExcelImportDialog::fieldBox(const QString& key) const {
    for (QComboBox* box : fieldBoxes_) {
        if (box->objectName() == key) return box;
    }
    return nullptr;
}

// Rewrites the widgets from the current state without looking at what changed, so it can run at
// any moment after construction and gives the same result when run twice. Rows that aren't valid
// are derived as total minus valid.
void ExcelImportDialog::refresh() {
    const ExcelImportState& s = import_state_.current().state();
    const int valid = s.validCount();
    const int total = static_cast<int>(s.rows.size());
    const QStringList missing = ImportMapping::missingRequiredFields(s.fieldMappings);

    infoValues_[0]->setText(s.fileName.value_or(QStringLiteral("لم يتم اختيار ملف")));
    // A missing sheet name and an empty one show the same placeholder.
    infoValues_[1]->setText(s.sheetName && !s.sheetName->isEmpty() ? *s.sheetName
                                                                    : QStringLiteral("غير محددة"));
    infoValues_[2]->setText(QString::number(s.detectedHeaders.size()));
    infoValues_[3]->setText(QString::number(valid));
    // No new file can be chosen while one is being read or rows are being written. Closing is held
    // back just for the writing.
    choose_->setEnabled(!s.isLoading && !s.isImporting);
    close_->setEnabled(!s.isImporting);

    error_->setVisible(s.errorMessage.has_value());
    error_->setText(s.errorMessage.value_or(QString()));

    mapping_->setVisible(!s.detectedHeaders.isEmpty());
    // Keeps the links as they are while rows are being written; the panel stays visible but
    // doesn't react.
    mapping_->setEnabled(!s.isImporting);
    if (missing.isEmpty()) {
        badge_->setText(QStringLiteral("الربط مكتمل"));
        AppStyleSheet::setStyleProperty(badge_, "tone", QStringLiteral("success"));
    } else {
        badge_->setText(QStringLiteral("حقول ناقصة: ") + QString::number(missing.size()));
        AppStyleSheet::setStyleProperty(badge_, "tone", QStringLiteral("warning"));
    }
    missing_->setVisible(!missing.isEmpty());
    missing_->setText(QStringLiteral("لا يمكن الاستيراد قبل ربط الحقول المطلوبة: ") +
                      missing.join(QStringLiteral(" / ")));
    // Kept for the handler in buildMapping(), which turns an entry index back into a header. It's
    // renewed in the same pass as the box entries, so the two stay in step.
    shownHeaders_ = s.detectedHeaders;
    const QList<ExcelImportFieldConfig>& fields = ExcelImportFieldConfig::all();
    for (int i = 0; i < fields.size(); ++i) {
        QComboBox* box = fieldBoxes_[i];
        // Clearing and refilling changes the current index several times; the blocker keeps those
        // steps from reaching listeners of the box.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(QStringLiteral("غير مرتبط"));
        for (const QString& header : s.detectedHeaders) box->addItem(header);
        // A key absent from the hash gives an empty optional, the same as a field that is not
        // linked.
        const std::optional<QString> mapped = s.fieldMappings.value(fields[i].key);
        // indexOf() gives the first column with that text, the one the mapping reads. With headers
        // A, B, C and a mapping to B, at is 1 and entry 2 is selected. No mapping, or a header the
        // sheet lacks, gives -1 and so entry 0, "not linked".
        const int at = mapped ? static_cast<int>(s.detectedHeaders.indexOf(*mapped)) : -1;
        box->setCurrentIndex(at + 1);
    }

    // A turning bar until the worker has counted what it writes.
    progress_->setVisible(s.isImporting);
    // Range before value, because QProgressBar ignores a value outside its range. A total of 0
    // makes the range 0 to 0, which Qt draws as a busy bar.
    progress_->setRange(0, s.importTotal);
    progress_->setValue(s.importWritten);
    progressText_->setVisible(s.isImporting);
    // A share, not a count: products and their quantities are both counted.
    const qint64 percent = s.importTotal > 0 ? qint64(s.importWritten) * 100 / s.importTotal : -1;
    // The share is rounded down, so 199 of 200 shows 99% and 100% appears once the total is
    // reached. It's multiplied in 64 bits, where a large count times 100 can't overflow. While the
    // total is still 0 the percentage is left out.
    progressText_->setText(QStringLiteral("جارٍ استيراد المنتجات…") +
                           (percent < 0 ? QString()
                                        : QLatin1Char(' ') + QString::number(percent) +
                                              QLatin1Char('%')));
    // Loading comes first, so rows from an earlier file don't show while a new one is read. With
    // no rows, the message depends on the headers: none means no sheet to show yet, some means a
    // sheet without usable rows.
    if (s.isLoading) {
        preview_->setCurrentIndex(loadingPage);
    } else if (s.rows.isEmpty()) {
        emptyMessage_->setText(s.detectedHeaders.isEmpty()
                                   ? QStringLiteral("اختر ملف Excel لعرض المعاينة قبل الحفظ.")
                                   : QStringLiteral("لم يتم تعرف صفوف صالحة للاستيراد."));
        preview_->setCurrentIndex(emptyPage);
    } else {
        preview_->setCurrentIndex(tablePage);
    }
    // Done whichever page is showing, so the table also drops its rows when the state is emptied.
    model_->setRows(s.rows);
    stats_[0]->setText(QString::number(valid));
    AppStyleSheet::setStyleProperty(stats_[0], "tone", QStringLiteral("success"));
    // With 10 rows of which 8 are valid, the counters show 8 and 2 and the second takes the
    // warning tone; at 0 it is muted.
    stats_[1]->setText(QString::number(total - valid));
    AppStyleSheet::setStyleProperty(stats_[1], "tone",
                                    total == valid ? QStringLiteral("muted") : QStringLiteral("warning"));
    // One valid row is enough: rows with errors don't block the import. An unlinked required field
    // does, and so does work already under way, which keeps a second click from starting another
    // import.
    import_->setEnabled(valid > 0 && missing.isEmpty() && !s.isLoading && !s.isImporting);
}

// Returns without a result; the outcome arrives through importFinished, which the constructor
// handles.
void ExcelImportDialog::runImport() { container_.read(excelImportProvider).importValidRows(); }

void ExcelImportDialog::reject() {
    ExcelImportController& controller = container_.read(excelImportProvider);
    // Returning without QDialog::reject() keeps the dialog open. This holds for Escape and the
    // window's close button too, as QDialog sends both through this method.
    if (controller.state().isImporting) return;
    // The state outlives the dialog: every way out (the button, Escape, the window's close
    // button) empties it, so the next opening starts empty.
    controller.reset();
    QDialog::reject();
}

}  // namespace dovrel
