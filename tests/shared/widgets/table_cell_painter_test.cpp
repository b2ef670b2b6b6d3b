/*
 * Paints pills and check boxes into in-memory images and judges them pixel by pixel, then checks
 * the strings TableCellPainter returns for texts cut to a width. The pill tests take a style from
 * styleOf, vary its border or ground and pass it to paintedPill; the picture that comes back is
 * scanned by paintedOutside or probed at one point. The text tests paint nothing: they derive
 * their widths from the metrics of the same font they pass in, so they hold whatever size that
 * font's letters have.
 */
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/table_cell_painter.h"
#include "support/themed_test.h"

#include <QImage>
#include <QPainter>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using PillPainting = test::ThemedTest;

// A clear picture with the pill painted at `pill`.
QImage paintedPill(const QSize& size, const QColor& ground, const QRectF& pill,
                   const QString& text, const TableCellPainter::PillStyle& style) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so without this fill the tests would read garbage
    // wherever the pill paints nothing.
    image.fill(ground);
    QPainter painter(&image);
    TableCellPainter::paintPill(painter, pill, text, style);
    return image;
}

// Whether anything was painted outside `inside`.
bool paintedOutside(const QImage& image, const QRect& inside) {
    // Alpha is the only sign of paint here, so the picture must start transparent; on an opaque
    // ground the first pixel outside `inside` would already count.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) return true;
        }
    }
    return false;
}

// Leaves border and ground at their defaults; a test that needs either sets it on the returned
// copy.
TableCellPainter::PillStyle styleOf(const QColor& tone) {
    TableCellPainter::PillStyle style;
    style.font = AppTypography::labelMedium().font;
    style.fill = AppColors::withAlpha(tone, 0.12);
    style.text = tone;
    return style;
}

TEST_F(PillPainting, APillStaysInsideItsBoxWhateverItsTextAndOutline) {
    // Covers x 20 to 79 and y 10 to 33, which leaves 20 pixels free at each side of the 100 by 44
    // picture and 10 above and below, where stray text or outline would show.
    const QRect box(20, 10, 60, 24);
    struct Case {
        const char* name;
        QString text;
        bool outlined;
    };
    const Case cases[] = {
        {"short text", u"نشط"_s, false},
        {"text far wider than the pill", u"مورد بعيد جدًا باسم طويل لا يتسع له الشريط"_s, false},
        {"outline", u"نشط"_s, true},
        {"outline and a long text", u"مورد بعيد جدًا باسم طويل لا يتسع له الشريط"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableCellPainter::PillStyle style = styleOf(AppColors::blue());
        // An outline stroked centred on the box's edge would put half its width outside, which the
        // scan below would find.
        if (c.outlined) style.border = AppColors::withAlpha(AppColors::blue(), 0.3);
        const QImage image = paintedPill({100, 44}, Qt::transparent, box, c.text, style);
        EXPECT_FALSE(paintedOutside(image, box));
        // The pill itself is there.
        EXPECT_GT(qAlpha(image.pixel(box.left() + 12, box.center().y())), 0);
    }
}

TEST_F(PillPainting, ATintedPillOverAPictureLiesOnItsGround) {
    const QRect box(0, 0, 80, 24);
    TableCellPainter::PillStyle style = styleOf(AppColors::green());
    // Between the middle and the end, where no text is.
    const QPoint probe(box.right() - 6, box.center().y());
    // With no ground set, a 12% tint over black keeps at most 0.12 * 255, about 31, in any
    // channel, well under the limit of 60.
    const QColor overBlack =
        paintedPill(box.size(), Qt::black, box, u"1"_s, style).pixelColor(probe);
    EXPECT_LT(overBlack.lightness(), 60);  // a see-through tint shows the picture through
    style.ground = AppColors::white();
    const QColor onGround =
        paintedPill(box.size(), Qt::black, box, u"1"_s, style).pixelColor(probe);
    // The style still has its white ground, so equal colours over a black and a white picture mean
    // that nothing beneath the pill reaches the probe.
    const QColor onWhite =
        paintedPill(box.size(), Qt::white, box, u"1"_s, style).pixelColor(probe);
    EXPECT_EQ(onGround, onWhite);
}

TEST_F(PillPainting, ACheckBoxShowsItsTickOnlyWhenChecked) {
    const auto paint = [](bool checked) {
        QImage image(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TableCellPainter::paintCheckBox(painter, QRectF(1, 1, 18, 18), checked);
        return image;
    };
    // Adds 1 for each pixel that `match` accepts, so a check can ask for a minimum of tick pixels
    // instead of fixing the tick's exact shape.
    const auto count = [](const QImage& image, auto&& match) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += match(image.pixelColor(x, y)) ? 1 : 0;
        }
        return n;
    };
    // Allows a difference of up to 23 per channel. Only `a` must be opaque, so the picture's pixel
    // goes first and the reference colour second.
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
               qAbs(a.blue() - b.blue()) < 24 && a.alpha() == 255;
    };
    const QImage checked = paint(true);
    const QImage unchecked = paint(false);
    // Checked: the box is the brand's orange with a white tick in it.
    EXPECT_TRUE(near(checked.pixelColor(10, 3), AppColors::brandOrange()));
    const QColor orange = AppColors::brandOrange();
    // Smoothed tick edges mix orange and white, so a pixel counts once green and blue are both
    // more than 50 above the orange, not only when it is pure white.
    EXPECT_GT(count(checked,
                    [&](const QColor& c) {
                        return c.alpha() == 255 && c.green() > orange.green() + 50 &&
                               c.blue() > orange.blue() + 50;
                    }),
              6);
    // Unchecked: white inside a grey edge, no orange.
    EXPECT_TRUE(near(unchecked.pixelColor(10, 10), Qt::white));
    EXPECT_EQ(count(unchecked, [&](const QColor& c) { return near(c, AppColors::brandOrange()); }),
              0);
    EXPECT_GT(qAlpha(unchecked.pixel(1, 10)), 0);
}

// A text cut to its room ends in "…": a Latin code keeps the ellipsis after its last letter in a
// right-to-left line, and a name broken over two lines ends its second in it.
TEST_F(PillPainting, ACutTextEndsInAnEllipsis) {
    const QFont font = AppTypography::bodySmall().font;
    const QFontMetrics metrics(font);
    const QString code = u"6210000 • SKU-1"_s;
    // A text that fits comes back unchanged, without ellipsis or isolate marks.
    EXPECT_EQ(TableCellPainter::elided(code, font, metrics.horizontalAdvance(code) + 2), code);
    // The room is that of a shorter prefix plus 4, so the whole code cannot fit but its leading
    // digits still can.
    const QString cutCode =
        TableCellPainter::elided(code, font, metrics.horizontalAdvance(u"6210000 • SK"_s) + 4);
    // Isolated left to right, so that "…" follows the code, not its start.
    EXPECT_TRUE(cutCode.startsWith(QChar(0x2066))) << cutCode.toStdString();
    // U+2069 closes the isolate that U+2066 opens. The ellipsis must stand before it; outside the
    // isolate the right-to-left line would decide its place.
    EXPECT_TRUE(cutCode.endsWith(u"…"_s + QChar(0x2069))) << cutCode.toStdString();
    EXPECT_TRUE(cutCode.contains(u"6210000"_s));
    const QString name = u"قهوة عربية محمصة بالهيل"_s;
    // Half the width forces a cut. A right-to-left name already runs with its line, so it gets no
    // isolate.
    const QString cutName = TableCellPainter::elided(name, font, metrics.horizontalAdvance(name) / 2);
    EXPECT_TRUE(cutName.endsWith(u"…"_s)) << cutName.toStdString();
    EXPECT_FALSE(cutName.startsWith(QChar(0x2066)));

    const QFont tile = AppTypography::titleSmall().font;
    const QString long_ = u"مسحوق غسيل أوتوماتيك"_s;
    const QFontMetricsF tileMetrics(tile);
    const struct {
        qreal width;
        QStringList lines;
    } cases[] = {
        // Whole on one line, whole on two, and cut on the second.
        {tileMetrics.horizontalAdvance(long_) + 4, {long_}},
        {tileMetrics.horizontalAdvance(u"مسحوق غسيل"_s) + 4, {u"مسحوق غسيل"_s, u"أوتوماتيك"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableCellPainter::wrappedLines(long_, tile, c.width, 2), c.lines) << c.width;
    }
    // Only the first word fits this width, so the two words left over meet the limit of two lines
    // and the second has to be cut.
    const qreal narrow = tileMetrics.horizontalAdvance(u"مسحوق"_s) + 4;
    const QStringList cut = TableCellPainter::wrappedLines(long_, tile, narrow, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut.at(0), u"مسحوق"_s);
    EXPECT_TRUE(cut.at(1).endsWith(u"…"_s)) << cut.at(1).toStdString();
    // The ellipsis counts towards the width too: a cut line may not exceed its room because of it.
    for (const QString& line : cut) EXPECT_LE(tileMetrics.horizontalAdvance(line), narrow);
}

}  // namespace
}  // namespace dovrel
