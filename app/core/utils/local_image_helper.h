#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <stdexcept>

namespace dovrel {

// Why a chosen picture could not be kept, in Arabic for the user.
class ImageImportError : public std::runtime_error {
public:
    explicit ImageImportError(const QString& reason, bool tooLarge = false)
        : std::runtime_error(reason.toStdString()), tooLarge_(tooLarge) {}
    // The file is bigger than any picture is taken.
    bool tooLarge() const { return tooLarge_; }

private:
    bool tooLarge_;
};

// Stored image paths: "asset:" and the name of an image that comes with the app
// ("asset:assets/x.png" is the resource ":/assets/x.png"), else a file path; none, empty or only
// blanks means no image.
class LocalImageHelper {
public:
    LocalImageHelper() = delete;

    using Path = std::optional<QString>;

    static inline const QString kAssetPrefix = QStringLiteral("asset:");

    // Trimmed; none when nothing is left.
    static Path normalize(const Path& path);
    static bool isAssetPath(const Path& path);
    // The asset name of an asset path ("" for "asset:" alone); none for anything else.
    static Path assetName(const Path& path);
    // An asset path counts without checking the asset; a file path when a file is there.
    static bool hasImage(const Path& path);
    static Path resolvePreferredPath(const Path& preferred, const Path& fallback);
    // Where the bytes are read from: the resource of an asset, else the file.
    static Path sourcePath(const Path& path);
    // None for no image, a missing asset or file, or a read that fails; never throws.
    static std::optional<QByteArray> loadBytes(const Path& path);
    // The path's picture decoded, shrunk to fit `largest` on a side when given and held in the
    // form painting takes as it is; null when the path gives none.
    static QImage loadPicture(const Path& path, int largest = 0);

    // A chosen picture is read whole to name its copy: past this it is no picture.
    static constexpr qint64 kMaxImportBytes = 20LL * 1024 * 1024;
    static inline const QString kTooLargeReason =
        QStringLiteral("الملف أكبر من أن يكون صورة (الحد 20 ميغابايت)");

    // Copies an image file into `folder` so that a stored path never points where the user
    // picked it. The copy is named by its content, so picking the same file again reuses it.
    // Gives the copy's path; throws ImageImportError (Arabic reason) when it cannot be made,
    // also for a file larger than kMaxImportBytes, which is not read.
    static QString importFile(const QString& source, const QString& folder);
};

}  // namespace dovrel
