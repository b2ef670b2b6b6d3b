/*
 * Shows the product categories as a list of tiles under a header with three figures, a search
 * field and an add button. Both catalogue watches and the search field lead to one method,
 * refresh(), which recounts the products, sets the figures and builds the list anew from the
 * current state. The tiles' buttons open dialogs, whose accepted signal passes the change to
 * CatalogAdministration and shows the message it returns. The dialogs do not touch the list
 * themselves: it changes when a watched provider reports. The counts kept by the last refresh
 * serve both the tiles and the question asked before a deletion.
 */
#include "features/products/presentation/product_categories_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/counted_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/category_listing.h"
#include "features/products/presentation/category_form_dialog.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Tile accents by position; they mean nothing.
QColor accent(int position) {
    const QColor palette[] = {AppColors::blue(),   AppColors::green(), AppColors::amber(),
                              AppColors::errorRed(), AppColors::violet(), AppColors::pink(),
                              AppColors::teal(),   AppColors::slate()};
    // The colours repeat after eight tiles: position 8 gives 8 % 8 = 0, blue again. The position
    // must not be negative, since -1 % 8 is -1 in C++ and would read before the array.
    return palette[position % 8];
}

}  // namespace

// Builds all the widgets first and fills them last: refresh() uses the pills, search_, list_ and
// both watches, so it can run only once these are set.
ProductCategoriesScreen::ProductCategoriesScreen(ProviderContainer& container,
                                                 DeleteRight canDelete, QWidget* parent)
    : QWidget(parent),
      container_(container),
      canDelete_(std::move(canDelete)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("productCategoriesScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 16, 20, 16);
    page->setSpacing(12);

    auto* header = new QWidget;
    // One band that wraps onto more lines when the window is narrow.
    auto* row = new FlowLayout(header, 10, 10);
    row->addWidget(
        styledLabel(QStringLiteral("فئات المنتجات"), AppTypography::headlineSmall(), header));
    // The object name given here is what metric() looks up later. The pill starts without a
    // figure; refresh() sets it.
    const auto pill = [&](const char* name, const char* icon, const QString& label,
                          const QColor& color) {
        auto* figure =
            new FigurePill(QLatin1String(icon), label, color, FigurePill::Arrangement::Inline, header);
        figure->setObjectName(QLatin1String(name));
        row->addWidget(figure);
    };
    pill("metricCategories", "category", QStringLiteral("الفئات"), AppColors::blue());
    pill("metricProducts", "inventory_2", QStringLiteral("المنتجات"), AppColors::green());
    pill("metricUncategorised", "label_off", QStringLiteral("بدون فئة"), AppColors::muted());
    search_ = searchField(QStringLiteral("categorySearch"), header);
    search_->setPlaceholderText(QStringLiteral("بحث باسم الفئة أو الكود"));
    search_->setMinimumWidth(220);
    // The new text is not passed on, because refresh() reads it from the field. Each change of the
    // text rebuilds the whole list.
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    row->addWidget(search_, 1);
    auto* reset = new QPushButton(
        MaterialIcon::icon(QStringLiteral("restart_alt"), AppColors::ink()),
        container_.read(translatorProvider)->tr(QStringLiteral("common.reset")), header);
    reset->setObjectName(QStringLiteral("reset"));
    // Clearing emits textChanged, which refreshes the list. With the field already empty there is
    // no signal and nothing is rebuilt.
    connect(reset, &QPushButton::clicked, this, [this] { search_->clear(); });
    row->addWidget(reset);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::white()),
                                QStringLiteral("إضافة فئة"), header);
    add->setObjectName(QStringLiteral("addCategory"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    // No category means a new one: openCategoryDialog() creates instead of renaming.
    connect(add, &QPushButton::clicked, this, [this] { openCategoryDialog(std::nullopt); });
    row->addWidget(add);
    page->addWidget(new AppSurface(header, QMargins(16, 14, 16, 14), this));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(8);
    // The stretch keeps a short list at the top. It must stay the last item of the layout, because
    // refresh() removes everything but one item and inserts the tiles before it.
    list_->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(new AppSurface(scroll, QMargins(12, 12, 12, 12), this), 1);
    // The snack bar was made in the initialiser list, before the surfaces, so these siblings would
    // cover it without the raise.
    snackBar_->raise();

    categories_ = ProviderWatch<CatalogCategoriesController>(container_, catalogCategoriesProvider,
                                                             this, [this](auto&) { refresh(); });
    products_ = ProviderWatch<CatalogBaseProductsController>(
        container_, catalogBaseProductsProvider, this, [this](auto&) { refresh(); });
    // The first fill. It comes after both watches are assigned because refresh() reads the two of
    // them whichever one has changed.
    refresh();
}

// Finds a pill by its object name at any depth, and gives null for an unknown name. refresh() uses
// the answer unchecked, so its names must match those set in the constructor.
FigurePill* ProductCategoriesScreen::metric(const char* name) const {
    return findChild<FigurePill*>(QLatin1String(name));
}

// Answers from the last refresh; a category without products has no entry and counts as 0.
int ProductCategoriesScreen::countFor(const QString& categoryId) const {
    return counts_.value(categoryId);
}

// Walks the layout, not the child widgets, so tiles already taken out but not yet deleted are left
// out. The stretch has no widget and the empty notice has no categoryId property, so both are
// skipped.
QStringList ProductCategoriesScreen::listedIds() const {
    QStringList ids;
    for (int i = 0; i < list_->count(); ++i) {
        if (QWidget* w = list_->itemAt(i)->widget(); w && w->property("categoryId").isValid()) {
            ids << w->property("categoryId").toString();
        }
    }
    return ids;
}

// Null when the category is not in the list now, for example because the search text leaves it
// out.
QWidget* ProductCategoriesScreen::tile(const QString& id) const {
    for (int i = 0; i < list_->count(); ++i) {
        QWidget* w = list_->itemAt(i)->widget();
        if (w && w->property("categoryId").toString() == id) return w;
    }
    return nullptr;
}

void ProductCategoriesScreen::refresh() {
    const QList<ProductCategory>& categories = categories_.current().state();
    const QList<Product>& products = products_.current().state();
    counts_.clear();
    // A category's entry starts at 0 when first met. Products filed under allCategoryId are the
    // uncategorised ones: with two products in one category and one under allCategoryId, the
    // counts are 2 and 1, and the uncategorised figure is 1.
    for (const Product& p : products) ++counts_[p.categoryId];
    const int uncategorised = counts_.value(allCategoryId);
    // Counted with an empty search, so the figure stays the same while the user narrows the list.
    metric("metricCategories")
        ->setValue(QString::number(visibleCategories(categories, QString()).size()));
    metric("metricProducts")->setValue(QString::number(products.size()));
    FigurePill* none = metric("metricUncategorised");
    none->setValue(QString::number(uncategorised),
                   uncategorised == 0 ? AppColors::muted() : AppColors::amber());
    // Goes with the colour above: 0 is muted and false, 1 or more is amber and true.
    none->setProperty("warning", uncategorised > 0);

    // Stops at one item, which is the stretch. takeAt() hands the layout item over, so it is
    // deleted here; its widget is a separate object and needs its own deletion.
    while (list_->count() > 1) {
        QLayoutItem* item = list_->takeAt(0);
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old tile is hidden now and does not show
            // along with the new ones.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<ProductCategory> visible = visibleCategories(categories, search_->text());
    // The same notice serves a search without matches and a shop without categories.
    if (visible.isEmpty()) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        auto* icon = new QLabel(box);
        icon->setPixmap(
            MaterialIcon::icon(QStringLiteral("category"), AppColors::muted()).pixmap(44, 44));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        empty_ = styledLabel(QStringLiteral("لا توجد فئات مطابقة"), AppTypography::titleMedium(), box);
        empty_->setObjectName(QStringLiteral("emptyCategories"));
        empty_->setAlignment(Qt::AlignCenter);
        column->addWidget(empty_);
        auto* line = styledLabel(
            QStringLiteral("أضف فئات لتنظيم المنتجات داخل نقطة البيع والتقارير."),
            AppTypography::bodyMedium().withColor(AppColors::muted()), box);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
        list_->insertWidget(0, box);
        return;
    }
    // The notice's label went with the rows removed above; emptyState() must not return it any
    // longer.
    empty_ = nullptr;
    // The position is that in the filtered list, so a category's colour can change as the search
    // narrows. Inserting at i keeps the order and leaves the stretch last.
    for (int i = 0; i < visible.size(); ++i) list_->insertWidget(i, buildTile(visible[i], i));
}

// The tile is made without a parent and gets one when refresh() inserts it into the list. counts_
// must be up to date before this runs, as the count is written once and not updated afterwards.
QWidget* ProductCategoriesScreen::buildTile(const ProductCategory& category, int position) {
    auto* tile = new QFrame;
    tile->setProperty("card", true);
    // The mark by which listedIds() and tile() recognise a category's tile.
    tile->setProperty("categoryId", category.id);
    tile->setObjectName(QStringLiteral("categoryTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    const QColor color = accent(position);
    auto* icon = new TintedIconTile(QStringLiteral("category"), color, 40, tile);
    icon->setObjectName(QStringLiteral("categoryIcon"));
    row->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(new ElidedLabel(category.nameAr, AppTypography::titleMedium(), tile));
    names->addWidget(new ElidedLabel(category.nameEn + QStringLiteral("  •  ") + category.id,
                                     AppTypography::bodySmall().withColor(AppColors::muted()),
                                     tile));
    row->addLayout(names, 1);
    auto* count = new FigurePill(QString(), QString(), color, FigurePill::Arrangement::Inline, tile);
    count->setObjectName(QStringLiteral("productCount"));
    // The pill has no icon or label of its own; the noun comes with the number, in its singular,
    // dual and plural forms.
    count->setValue(countedText(countFor(category.id), {QStringLiteral("منتج"), QStringLiteral("منتجان"),
                                                        QStringLiteral("منتجات")}));
    row->addWidget(count);
    auto* show = new QPushButton(QStringLiteral("عرض المنتجات"), tile);
    show->setObjectName(QStringLiteral("showProducts"));
    // The id is copied, because the category refers to an element of a list local to refresh(),
    // gone by the time of a click. The two buttons below copy the whole category for the same
    // reason.
    connect(show, &QPushButton::clicked, this, [this, id = category.id] { showProducts(id); });
    row->addWidget(show);
    auto* edit = new QPushButton(MaterialIcon::icon(QStringLiteral("edit"), AppColors::ink()),
                                 QString(), tile);
    edit->setObjectName(QStringLiteral("editCategory"));
    edit->setToolTip(QStringLiteral("تعديل"));
    connect(edit, &QPushButton::clicked, this, [this, category] { openCategoryDialog(category); });
    row->addWidget(edit);
    auto* remove = new QPushButton(
        MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()), QString(), tile);
    remove->setObjectName(QStringLiteral("deleteCategory"));
    remove->setToolTip(QStringLiteral("حذف"));
    connect(remove, &QPushButton::clicked, this,
            [this, category] { confirmDeleteCategory(category); });
    row->addWidget(remove);
    return tile;
}

// An empty message shows nothing.
void ProductCategoriesScreen::report(const QString& message) {
    if (!message.isEmpty()) snackBar_->showMessage(message);
}

// Renames the given category, or creates one when there is none. open() returns at once, so the
// work is done in the accepted handler, which holds its own copy of the category.
void ProductCategoriesScreen::openCategoryDialog(const std::optional<ProductCategory>& category) {
    auto* dialog = new CategoryFormDialog(category, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, category] {
        // The result is read without a check, so it relies on the dialog accepting only with names
        // set. The dialog still exists here, since deletion on close waits for the event loop.
        const CategoryFormDialog::Names names = *dialog->result();
        CatalogAdministration admin(container_, canDelete_);
        report(category ? admin.renameCategory(category->id, names.nameAr, names.nameEn).message
                        : admin.createCategory(names.nameAr, names.nameEn).message);
    });
    dialog->open();
}

// The question names the product count as it was when the dialog opened; it does not follow later
// changes.
void ProductCategoriesScreen::confirmDeleteCategory(const ProductCategory& category) {
    auto* dialog = new ConfirmDialog(QStringLiteral("حذف الفئة"),
                                     categoryDeleteQuestion(category.nameAr, countFor(category.id)),
                                     QStringLiteral("حذف"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, id = category.id] {
        report(CatalogAdministration(container_, canDelete_).deleteCategory(id).message);
    });
    dialog->open();
}

void ProductCategoriesScreen::showProducts(const QString& categoryId) {
    // The filter is set before the navigation, so the products screen opens with this category
    // already chosen.
    container_.read(productCategoryFilterProvider).set(categoryId);
    container_.read(navigatorProvider).go(QStringLiteral("/dashboard/products"));
}

}  // namespace dovrel
