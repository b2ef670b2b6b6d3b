/*
 * Checks how a picture's path is read, chosen between two candidates, and turned into bytes or a
 * decoded image. A path is either an "asset:" name, served from the Qt resources, or a file on
 * disk, and blanks around it are dropped first. Deciding whether a path has an image does not look
 * an asset up, while loading does, so the two can disagree about an asset that does not exist. The
 * last test covers the shared store of decoded assets.
 */
#include "core/utils/local_image_helper.h"
#include "core/utils/asset_pictures.h"

#include <QDir>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace dovrel {
namespace {

using Path = LocalImageHelper::Path;

// A resource that ships with the app, in asset form.
const QString kAsset = QStringLiteral("asset:assets/icons/expand_more.svg");

// Each test gets its own temporary folder, removed along with the fixture. The file in it is named
// like a picture but holds plain text, which is enough for the path and byte tests and also serves
// as the file that cannot be decoded.
class LocalImageHelperTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("logo.png"));
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("png bytes");
    }
    QTemporaryDir dir_;
    QString file_;
};

TEST_F(LocalImageHelperTest, PathsAreClassifiedAfterTrimming) {
    const QString missing = dir_.filePath(QStringLiteral("missing.png"));
    // Each row gives one path and what the four functions below must return for it. The prefix is
    // case-sensitive, so "Asset:" is taken as an ordinary file path. A bare "asset:" still counts
    // as an asset, with an empty name that is present and not none.
    const struct {
        Path path;
        Path normalized;
        bool isAsset;
        Path assetName;
        bool hasImage;
    } cases[] = {
        {std::nullopt, std::nullopt, false, std::nullopt, false},
        {QString(), std::nullopt, false, std::nullopt, false},
        {QStringLiteral(" \t "), std::nullopt, false, std::nullopt, false},
        {QStringLiteral("  asset:assets/x.png "), QStringLiteral("asset:assets/x.png"), true,
         QStringLiteral("assets/x.png"), true},  // not checked against the resources
        {QStringLiteral("asset:"), QStringLiteral("asset:"), true, QString(), true},
        {QStringLiteral("Asset:assets/x.png"), QStringLiteral("Asset:assets/x.png"), false,
         std::nullopt, false},
        {QStringLiteral(" ") + file_, file_, false, std::nullopt, true},
        {missing, missing, false, std::nullopt, false},
        {dir_.path(), dir_.path(), false, std::nullopt, false},  // a folder is no image
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(LocalImageHelper::normalize(c.path), c.normalized);
        EXPECT_EQ(LocalImageHelper::isAssetPath(c.path), c.isAsset);
        EXPECT_EQ(LocalImageHelper::assetName(c.path), c.assetName);
        EXPECT_EQ(LocalImageHelper::hasImage(c.path), c.hasImage);
    }
}

TEST_F(LocalImageHelperTest, PreferredPathFallsBackOnlyWhenItHasNoImage) {
    const QString missing = dir_.filePath(QStringLiteral("missing.png"));
    // An asset wins even when no such resource exists, because its presence is not checked at this
    // point. The fallback must have an image too, or the result is none. Whichever path is chosen
    // comes back trimmed.
    const struct {
        Path preferred;
        Path fallback;
        Path resolved;
    } cases[] = {
        {QStringLiteral(" ") + file_, kAsset, file_},
        {QStringLiteral("  "), QStringLiteral(" ") + file_, file_},
        {missing, kAsset, kAsset},
        {QStringLiteral("asset:assets/none.png"), file_, QStringLiteral("asset:assets/none.png")},
        {std::nullopt, missing, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(LocalImageHelper::resolvePreferredPath(c.preferred, c.fallback), c.resolved);
    }
}

TEST_F(LocalImageHelperTest, BytesComeFromTheResourceOrTheFileAndNeverFail) {
    // The asset name is the resource path without its ":/" prefix, so the expected bytes can be
    // read directly from there.
    QFile resource(QStringLiteral(":/assets/icons/expand_more.svg"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(LocalImageHelper::loadBytes(QStringLiteral(" ") + kAsset), resource.readAll());
    EXPECT_EQ(LocalImageHelper::loadBytes(file_), QByteArray("png bytes"));

    // Each of these gives no value, not an empty array. That includes the two asset paths, though
    // hasImage accepts any path with the prefix.
    for (const Path& none :
         {Path(), Path(QStringLiteral(" ")), Path(QStringLiteral("asset:")),
          Path(QStringLiteral("asset:assets/none.png")),
          Path(dir_.filePath(QStringLiteral("missing.png"))), Path(dir_.path())}) {
        EXPECT_EQ(LocalImageHelper::loadBytes(none), std::nullopt)
            << none.value_or(QString()).toStdString();
    }
}

// A deep or indexed picture would be converted again each time a tile is drawn: it is held in
// the painted form, shrunk to the limit when it is larger, its colours kept.
TEST_F(LocalImageHelperTest, APictureIsShrunkToItsLimitAndHeldInThePaintedForm) {
    // Sixteen bits per channel make the saved PNG a deep one, and the half-transparent fill
    // requires a painted form that has alpha.
    QImage deep(600, 300, QImage::Format_RGBA64);
    deep.fill(QColor(200, 40, 10, 128));
    const QString deepFile = dir_.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(deep.save(deepFile));
    QImage indexed(100, 50, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 120, 240)});
    // Index 0 is the table's single colour, so the whole picture is opaque blue and can be held
    // without alpha.
    indexed.fill(0);
    const QString indexedFile = dir_.filePath(QStringLiteral("indexed.png"));
    ASSERT_TRUE(indexed.save(indexedFile));

    struct Case {
        QString path;
        // The limit applies to the longer side, and 0 means no limit. At 320, 600x300 becomes
        // 320x160, while 100x50 is already smaller and is not enlarged.
        int largest;
        QSize size;
        QImage::Format format;
        QColor colour;
    };
    const Case cases[] = {
        {deepFile, 320, {320, 160}, QImage::Format_ARGB32_Premultiplied, QColor(200, 40, 10, 128)},
        {deepFile, 0, {600, 300}, QImage::Format_ARGB32_Premultiplied, QColor(200, 40, 10, 128)},
        {indexedFile, 320, {100, 50}, QImage::Format_RGB32, QColor(10, 120, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.largest));
        const QImage picture = LocalImageHelper::loadPicture(c.path, c.largest);
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.format(), c.format);
        const QColor centre = picture.pixelColor(picture.rect().center());
        // Premultiplied storage rounds each channel, hence the tolerance: red 200 at alpha 128 is
        // stored as 100 and reads back as about 199.
        EXPECT_NEAR(centre.red(), c.colour.red(), 2);
        EXPECT_NEAR(centre.green(), c.colour.green(), 2);
        EXPECT_NEAR(centre.blue(), c.colour.blue(), 2);
        EXPECT_NEAR(centre.alpha(), c.colour.alpha(), 2);
    }
    // Bytes that are no picture, and no file, give none.
    EXPECT_TRUE(LocalImageHelper::loadPicture(file_, 320).isNull());
    EXPECT_TRUE(LocalImageHelper::loadPicture(dir_.filePath(QStringLiteral("no.png"))).isNull());
}

// The brand is decoded once for the run, whoever shows it.
TEST_F(LocalImageHelperTest, AnAssetsPictureIsDecodedOnceAndOnlyAnAssetIsKept) {
    const std::optional<QImage> brand = AssetPictures::find(AssetPictures::kBrand);
    ASSERT_TRUE(brand.has_value());
    ASSERT_FALSE(brand->isNull());
    EXPECT_EQ(brand->format(), QImage::Format_ARGB32_Premultiplied);
    const std::optional<QImage> again =
        AssetPictures::find(QStringLiteral(" ") + AssetPictures::kBrand);
    ASSERT_TRUE(again.has_value());
    // Equal cache keys mean that both images share the same pixel data; a second decode would have
    // a new key. The blank in front of the second path must not make it a different entry.
    EXPECT_EQ(again->cacheKey(), brand->cacheKey());

    EXPECT_EQ(AssetPictures::find(file_), std::nullopt);
    EXPECT_EQ(AssetPictures::find(std::nullopt), std::nullopt);
    // A missing asset gives a value holding a null image, while a path that is no asset gives no
    // value at all. Callers have to tell the two apart.
    const std::optional<QImage> missing =
        AssetPictures::find(QStringLiteral("asset:assets/none.png"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->isNull());
}

}  // namespace
}  // namespace dovrel
