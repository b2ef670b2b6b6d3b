// Renders a page of the common widgets under the light theme. With DOVREL_RENDER_DIR set, the
// page and the product picker are also written there as PNG files to be looked at.
#include "core/i18n/translator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/local_image_box.h"
#include "shared/widgets/mini_badge.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_list_tile_card.h"
#include "shared/widgets/mini_section_header.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/mini_toolbar.h"
#include "shared/widgets/product_picker_dialog.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// An unset variable reads as an empty string, which turns saving off.
QString renderDir() {
    return qEnvironmentVariable("DOVREL_RENDER_DIR");
}

// The directory must already exist, since QPixmap::save creates none.
void save(QWidget& w, const QString& name) {
    if (renderDir().isEmpty()) return;
    w.grab().save(renderDir() + QLatin1Char('/') + name);
}

// The SKU doubles as the id and nameEn stays empty. Two prices carry fractions, so the picture
// shows how the rows print them.
QList<Product> sampleProducts() {
    QList<Product> list;
    const struct {
        const char* nameAr;
        const char* barcode;
        const char* sku;
        double price;
    } rows[] = {
        {"مياه معدنية ٥٠٠ مل", "6281001234567", "WATER-500", 250},
        {"عصير برتقال طبيعي", "6281007654321", "JUICE-OR", 1250.5},
        {"خبز عربي كبير", "6280000000011", "BREAD-L", 1000},
        {"شاي أخضر بالنعناع", "6285550001112", "TEA-GR", 3499.4},
    };
    for (const auto& r : rows) {
        Product p;
        p.id = QString::fromUtf8(r.sku);
        p.nameAr = QString::fromUtf8(r.nameAr);
        p.barcode = QString::fromUtf8(r.barcode);
        p.sku = QString::fromUtf8(r.sku);
        p.price = r.price;
        list << p;
    }
    return list;
}

// Returns a page without a parent, which the caller must delete; the widgets built here become its
// descendants and go with it. The object names pageTitle, iconButton and focusedField are what the
// test searches for, so they must change in both places.
QWidget* samplePage() {
    auto* page = new QWidget;
    // Child widgets inherit the direction unless they set their own, so once here is enough for
    // the whole page.
    page->setLayoutDirection(Qt::RightToLeft);
    page->setAutoFillBackground(true);
    page->resize(900, 820);

    auto* titleRow = new QWidget;
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("تقرير المبيعات اليومي"));
    title->setObjectName(QStringLiteral("pageTitle"));
    AppTypography::titleLarge().applyTo(title);
    titleLayout->addWidget(title);
    // The stretch takes the spare width between title and buttons and so pushes them to opposite
    // ends, which the test's position checks depend on.
    titleLayout->addStretch();
    // One button gets a function and the other an empty one; the test expects a drawn symbol on
    // both.
    for (auto* button :
         {new MiniIconButton(
              QStringLiteral("refresh"), [] {}, QStringLiteral("تحديث")),
          new MiniIconButton(QStringLiteral("print"), {}, QStringLiteral("طباعة"))}) {
        button->setObjectName(QStringLiteral("iconButton"));
        titleLayout->addWidget(button);
    }
    auto* header = new MiniSectionHeader(titleRow);

    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("focusedField"));
    search->setPlaceholderText(QStringLiteral("ابحث عن فاتورة"));
    search->setText(QStringLiteral("فاتورة ١٢"));
    auto* filled = new QPushButton(QStringLiteral("حفظ"));
    AppStyleSheet::setVariant(filled, ButtonVariant::Filled);
    auto* outlined = new QPushButton(QStringLiteral("تصدير CSV"));
    auto* text = new QPushButton(QStringLiteral("إلغاء"));
    AppStyleSheet::setVariant(text, ButtonVariant::Text);
    // One chip is checked and the other is not, so both looks appear side by side.
    auto* chip = new QPushButton(QStringLiteral("اليوم"));
    chip->setCheckable(true);
    chip->setChecked(true);
    AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
    auto* chip2 = new QPushButton(QStringLiteral("الأسبوع"));
    chip2->setCheckable(true);
    AppStyleSheet::setVariant(chip2, ButtonVariant::Chip);
    auto* toolbar = new MiniToolbar({search, chip, chip2, outlined, text, filled});

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(new MiniSummaryCard(QStringLiteral("إجمالي المبيعات"),
                                         QStringLiteral("1,250,000 د.ع"),
                                         AppColors::brandOrange()));
    cards->addWidget(new MiniSummaryCard(QStringLiteral("عدد الفواتير"), QStringLiteral("148"),
                                         AppColors::blue()));
    // The value is far longer than the others, to show what a card does with text that outgrows
    // it.
    cards->addWidget(new MiniSummaryCard(QStringLiteral("الأرباح التقديرية"),
                                         QStringLiteral("320,500 د.ع قيمة طويلة جدا لا تتسع"),
                                         AppColors::green()));

    auto* badges = new QHBoxLayout;
    const struct {
        const char* label;
        AppBadgeTone tone;
    } tones[] = {{"عادي", AppBadgeTone::Neutral},  {"مميز", AppBadgeTone::Accent},
                 {"مدفوع", AppBadgeTone::Success}, {"معلق", AppBadgeTone::Warning},
                 {"ملغي", AppBadgeTone::Danger},   {"جديد", AppBadgeTone::Info}};
    for (const auto& t : tones) badges->addWidget(new AppBadge(QString::fromUtf8(t.label), t.tone));
    badges->addWidget(new MiniBadge(QStringLiteral("نقدي"), AppColors::green()));
    badges->addWidget(new MiniBadge(QStringLiteral("آجل طويل جدا"), AppColors::errorRed()));
    // Takes up the rest of the row, so the badges are not spread out over the page's width.
    badges->addStretch();

    auto* listBox = new QWidget;
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        LocalImageBox::Options image;
        // The two tiles differ in their image source: the first has an empty path, the second
        // names an asset file.
        image.imagePath = i == 0 ? QString() : QStringLiteral("asset:assets/missing.png");
        image.width = 44;
        image.height = 44;
        listLayout->addWidget(new MiniListTileCard(
            new LocalImageBox(image),
            i == 0 ? QStringLiteral("أحمد علي") : QStringLiteral("شركة النور للتجارة"),
            QStringLiteral("07701234567 • بغداد"),
            {new AppBadge(QStringLiteral("زبون"), AppBadgeTone::Info),
             new AppBadge(QStringLiteral("مفعّل"), AppBadgeTone::Success)},
            new MiniBadge(QStringLiteral("25,000"), AppColors::errorRed())));
    }
    auto* surface = new AppSurface(listBox);

    auto* errorField = new QLineEdit;
    errorField->setPlaceholderText(QStringLiteral("الاسم (مطلوب)"));
    // The error look is set by hand; the field stays empty, so the placeholder is seen in that
    // state too.
    AppStyleSheet::setError(errorField, true);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("الفرع الرئيسي"), QStringLiteral("فرع الكرادة")});
    auto* fields = new QHBoxLayout;
    fields->addWidget(errorField);
    fields->addWidget(combo);
    auto* spin = new QSpinBox;
    spin->setValue(12);
    fields->addWidget(spin);

    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("المستخدمون"));
    tabs->addTab(QStringLiteral("الفئات والصلاحيات"));
    tabs->setDrawBase(false);

    // A view does not own its model, so the page is made the parent and frees it.
    auto* model = new QStandardItemModel(12, 3, page);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("المنتج"), QStringLiteral("الكمية"), QStringLiteral("المبلغ")});
    // The cells follow from the row: r = 0 gives product 1, quantity 2 and amount 1500; r = 11
    // gives 12, 13 and 18000. setItem hands each item over to the model.
    for (int r = 0; r < 12; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("منتج رقم %1").arg(r + 1)));
        model->setItem(r, 1, new QStandardItem(QString::number(r + 2)));
        model->setItem(r, 2, new QStandardItem(QString::number((r + 1) * 1500)));
    }
    auto* table = new QTableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setFixedHeight(200);

    // Made last, once the parts exist. Adding a widget to this layout makes it a child of the
    // page, and adding one of the nested rows does the same for the widgets already in that row.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(header);
    layout->addWidget(toolbar);
    layout->addLayout(cards);
    layout->addLayout(badges);
    layout->addWidget(surface);
    layout->addLayout(fields);
    layout->addWidget(tabs);
    layout->addWidget(table);
    // Collects the height left over, so the parts above stay together at the top.
    layout->addStretch();
    return page;
}

TEST(SamplePage, RendersRightToLeftWithTheTheme) {
    // The cast gives null under a bare QCoreApplication, so the test needs a full QApplication to
    // be running.
    AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    std::unique_ptr<QWidget> page(samplePage());
    page->show();
    page->activateWindow();
    // A widget receives the keyboard focus only in an active window, so setFocus has to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    page->findChild<QLineEdit*>(QStringLiteral("focusedField"))->setFocus();
    // Lets the focus change and pending layout work through before the page is grabbed and
    // measured.
    QCoreApplication::processEvents();
    save(*page, QStringLiteral("dovrel_sample_page.png"));

    // The title sits at the right of its header, the icon buttons at the left.
    auto* title = page->findChild<QLabel*>(QStringLiteral("pageTitle"));
    // mapTo gives the title's left edge; on a page 900 wide it must lie beyond 450, so the whole
    // title stands in the right half.
    EXPECT_GT(title->mapTo(page.get(), QPoint(0, 0)).x(), page->width() / 2);
    // No meta-object of its own: found by name, not by class.
    const QList<QWidget*> buttons = page->findChildren<QWidget*>(QStringLiteral("iconButton"));
    ASSERT_EQ(buttons.size(), 2);
    for (QWidget* w : buttons) {
        // The cast holds because samplePage() gives the name iconButton to MiniIconButton objects
        // only.
        auto* b = static_cast<MiniIconButton*>(w);
        EXPECT_LT(b->mapTo(page.get(), QPoint(0, 0)).x(), page->width() / 2);
        // The symbol is drawn in the middle (strokes unlike the button's fill), not an empty box.
        const QImage image = b->grab().toImage();
        // Taken to the left of the square scanned below, as a sample of the plain button.
        // Positions are image pixels and equal widget coordinates only at a device pixel ratio of
        // 1.
        const QColor fill = image.pixelColor(6, 24);
        int strokes = 0;
        for (int y = 12; y < 36; ++y) {
            for (int x = 12; x < 36; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Green and blue differences are added up and small ones ignored: 10 and 15 make
                // 25 and do not count, 10 and 25 make 35 and do.
                if (std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) > 30)
                    ++strokes;
            }
        }
        // Out of 24 by 24, or 576, pixels scanned; a blank button would give about none.
        EXPECT_GT(strokes, 20) << b->iconName().toStdString();
    }
}

TEST(SamplePage, PickerRowsRunRightToLeft) {
    AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Platform and translator are declared before the dialog, so they are destroyed after it.
    test::TestPlatform platform;
    Translator translator(platform.path(QStringLiteral("translations.ini")));
    translator.initialize();
    // As start-up does for Arabic; dialogs are windows and take the application's direction.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    ProductPickerDialog dialog(sampleProducts(), translator);
    dialog.show();
    QCoreApplication::processEvents();
    save(dialog, QStringLiteral("dovrel_picker.png"));

    // In the band of a row's name line (above the price), the ink runs from the right edge.
    QListView* list = dialog.listView();
    // Only the viewport is grabbed, so the image shares its origin with the rectangle from
    // visualRect.
    const QImage rows = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // Starting values outside the row make a band without ink fail: maxX would stay at -1 and miss
    // the first check.
    int minX = row.width();
    int maxX = -1;
    // Twelve pixel lines, 6 to 17 below the row's top. Pixels with a grey of 160 or more count as
    // background.
    for (int y = row.top() + 6; y < row.top() + 18; ++y) {
        for (int x = 0; x < row.width(); ++x) {
            if (qGray(rows.pixel(x, y)) >= 160) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    // In a row 520 wide, the ink must reach past 496 and may not begin until after 173. Text laid
    // out from the left would break the second check, even if it were long enough to pass the
    // first.
    EXPECT_GT(maxX, row.width() - 24);
    EXPECT_GT(minX, row.width() / 3);
    // The direction belongs to the application and outlasts this test, so it is put back for tests
    // that run later in the same process. The checks above are EXPECTs, which do not return early
    // and skip this line.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace dovrel
