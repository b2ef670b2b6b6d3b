#include "core/utils/local_image_helper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using Path = LocalImageHelper::Path;

// A resource that ships with the app, in asset form.
const QString kAsset = QStringLiteral("asset:assets/icons/expand_more.svg");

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
    QFile resource(QStringLiteral(":/assets/icons/expand_more.svg"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(LocalImageHelper::loadBytes(QStringLiteral(" ") + kAsset), resource.readAll());
    EXPECT_EQ(LocalImageHelper::loadBytes(file_), QByteArray("png bytes"));

    for (const Path& none :
         {Path(), Path(QStringLiteral(" ")), Path(QStringLiteral("asset:")),
          Path(QStringLiteral("asset:assets/none.png")),
          Path(dir_.filePath(QStringLiteral("missing.png"))), Path(dir_.path())}) {
        EXPECT_EQ(LocalImageHelper::loadBytes(none), std::nullopt)
            << none.value_or(QString()).toStdString();
    }
}

}  // namespace
}  // namespace dovrel
