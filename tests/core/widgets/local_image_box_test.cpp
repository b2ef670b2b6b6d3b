/*
 * Checks whether an image box shows its own image, the fallback or a placeholder, and what it then
 * paints. The fixture writes a real red PNG and a text file with a PNG name into a temporary
 * directory. One options builder gives image and fallback different fits and paddings, so the
 * values read back tell which of the two was used.
 */
#include "core/widgets/local_image_box.h"
#include "core/theme/app_colors.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

class LocalImageBoxTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no case is judged on files that
    // were not written.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        red_ = dir_.filePath(QStringLiteral("red.png"));
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(red_));
        broken_ = dir_.filePath(QStringLiteral("broken.png"));
        QFile f(broken_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists and only its decoding fails. It is closed when f goes out of scope,
        // before a test reads it.
        f.write("not an image at all");
    }

    static LocalImageBox::Options options(LocalImageHelper::Path image,
                                          LocalImageHelper::Path fallback) {
        LocalImageBox::Options o;
        o.imagePath = std::move(image);
        o.fallbackPath = std::move(fallback);
        o.width = 100;
        o.height = 100;
        o.radius = 0;
        o.fit = ImageFit::Contain;
        o.fallbackFit = ImageFit::Fill;
        o.fallbackPadding = QMargins(10, 10, 10, 10);
        o.placeholderSize = 40;
        return o;
    }

    QTemporaryDir dir_;
    QString red_;
    QString broken_;
};

TEST_F(LocalImageBoxTest, ShowsTheImageTheFallbackOrThePlaceholder) {
    using Content = LocalImageBox::Content;
    const QString missing = dir_.filePath(QStringLiteral("missing.png"));
    // A path of spaces counts as no image and lets the fallback in. A file that exists but cannot
    // be decoded does not, so it ends at the placeholder.
    const struct {
        const char* name;
        LocalImageHelper::Path image;
        LocalImageHelper::Path fallback;
        // Fit and padding are the fallback's only while the fallback is shown; the placeholder
        // reports the image's fit and no padding.
        Content content;
        ImageFit fit;
        QMargins padding;
    } cases[] = {
        {"own image", red_, broken_, Content::Image, ImageFit::Contain, {}},
        {"blank image, fallback", QStringLiteral("   "), red_, Content::Fallback, ImageFit::Fill,
         QMargins(10, 10, 10, 10)},
        {"missing file, no fallback",
         missing,
         std::nullopt,
         Content::Placeholder,
         ImageFit::Contain,
         {}},
        // An asset path counts as an image, so the fallback is not tried.
        {"missing asset",
         QStringLiteral("asset:assets/none.png"),
         red_,
         Content::Placeholder,
         ImageFit::Contain,
         {}},
        {"undecodable file", broken_, red_, Content::Placeholder, ImageFit::Contain, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalImageBox box(options(c.image, c.fallback));
        EXPECT_EQ(box.content(), c.content);
        EXPECT_EQ(box.effectiveFit(), c.fit);
        EXPECT_EQ(box.effectivePadding(), c.padding);
    }
}

TEST_F(LocalImageBoxTest, PaintsTheFallbackInsideItsPaddingAndThePlaceholderIcon) {
    LocalImageBox fallback(options(QString(), red_));
    const QImage shown = fallback.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(100, 100));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
    // Fill stretches the 40 x 40 image over the 80 x 80 left inside the padding, so (11, 11) is
    // red while (5, 50) is still background.
    EXPECT_EQ(shown.pixelColor(11, 11), QColor(Qt::red));  // filled to the padding
    EXPECT_EQ(shown.pixelColor(5, 50), AppColors::pageBackground());

    LocalImageBox placeholder(options(dir_.filePath(QStringLiteral("missing.png")), std::nullopt));
    const QImage empty = placeholder.grab().toImage();
    int iconPixels = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor c = empty.pixelColor(x, y);
            // Whatever differs from the background counts as icon, blended edges included, and
            // must lie in the centred square that starts at (100 - 40) / 2 = 30.
            if (c == AppColors::pageBackground()) continue;
            EXPECT_TRUE(QRect(30, 30, 40, 40).contains(x, y)) << x << "," << y;
            ++iconPixels;
        }
    }
    // Without this count the loop would also pass on a box that painted no icon.
    EXPECT_GT(iconPixels, 100);
    EXPECT_EQ(empty.pixelColor(5, 5), AppColors::pageBackground());
}

}  // namespace
}  // namespace dovrel
