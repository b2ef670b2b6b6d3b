/*
 * Resolves stored image paths, loads the pictures behind them and copies chosen files into a
 * folder. The path functions work on the normalize() form, so blanks around a path change no
 * answer. To load, sourcePath() gives the name to open, loadBytes() reads it and loadPicture()
 * decodes the bytes. Those report failure by an empty result, while importFile() throws at the
 * step that failed.
 */
#include "core/utils/local_image_helper.h"

#include "core/utils/file_writer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace dovrel {

LocalImageHelper::Path LocalImageHelper::normalize(const Path& path) {
    if (!path) return std::nullopt;
    QString trimmed = path->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

bool LocalImageHelper::isAssetPath(const Path& path) {
    const Path p = normalize(path);
    return p && p->startsWith(kAssetPrefix);
}

LocalImageHelper::Path LocalImageHelper::assetName(const Path& path) {
    if (!isAssetPath(path)) return std::nullopt;
    return normalize(path)->mid(kAssetPrefix.size());
}

bool LocalImageHelper::hasImage(const Path& path) {
    const Path p = normalize(path);
    if (!p) return false;
    if (p->startsWith(kAssetPrefix)) return true;
    return QFileInfo(*p).isFile();
}

LocalImageHelper::Path LocalImageHelper::resolvePreferredPath(const Path& preferred,
                                                              const Path& fallback) {
    // An asset path given as preferred wins even when its resource is absent, since hasImage()
    // does not look it up.
    if (hasImage(preferred)) return normalize(preferred);
    if (hasImage(fallback)) return normalize(fallback);
    return std::nullopt;
}

LocalImageHelper::Path LocalImageHelper::sourcePath(const Path& path) {
    // This tests that there is a name, not that it has characters: "asset:" alone becomes ":/", a
    // directory, which loadBytes() refuses through isFile().
    if (const Path name = assetName(path)) return QStringLiteral(":/") + *name;
    return normalize(path);
}

std::optional<QByteArray> LocalImageHelper::loadBytes(const Path& path) {
    const Path source = sourcePath(path);
    if (!source) return std::nullopt;
    QFile file(*source);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

QImage LocalImageHelper::loadPicture(const Path& path, int largest) {
    const std::optional<QByteArray> bytes = loadBytes(path);
    if (!bytes) return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size is asked before decoding, and the scaled size must be set before read() to have
    // effect. With a limit of 1000, 4000x3000 is read as 1000x750; a picture within the limit is
    // not enlarged.
    if (largest > 0 && size.isValid() && (size.width() > largest || size.height() > largest)) {
        reader.setScaledSize(size.scaled(largest, largest, Qt::KeepAspectRatio));
    }
    const QImage decoded = reader.read();
    if (decoded.isNull()) return {};
    // A deep or indexed picture would be converted again every time it is drawn.
    return decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QString LocalImageHelper::importFile(const QString& source, const QString& folder) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
        throw ImageImportError(QStringLiteral("تعذر فتح ملف الصورة"));
    }
    if (in.size() > kMaxImportBytes) throw ImageImportError(kTooLargeReason, true);
    // A file that grows while it is read is held to the same limit.
    QByteArray bytes;
    bytes.reserve(in.size());
    while (!in.atEnd()) {
        // Reading 1 MiB at a time means that a growing file passes the limit by no more than one
        // chunk before it is refused.
        const QByteArray chunk = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) {
            throw ImageImportError(QStringLiteral("تعذرت قراءة ملف الصورة"));
        }
        // An empty chunk without an error would otherwise keep the loop turning with no progress.
        if (chunk.isEmpty()) break;
        bytes += chunk;
        if (bytes.size() > kMaxImportBytes) throw ImageImportError(kTooLargeReason, true);
    }
    if (!QDir().mkpath(folder)) throw ImageImportError(QStringLiteral("تعذر إنشاء مجلد الصور"));
    const QString suffix = QFileInfo(source).suffix().toLower();
    // 32 hex characters are the first half of the SHA-256. The suffix belongs to the name too, so
    // the same bytes picked as .png and as .jpg make two copies.
    QString name = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32));
    if (!suffix.isEmpty()) name += QLatin1Char('.') + suffix;
    const QString target = QDir(folder).filePath(name);
    // The name stands for the content, so a file of equal size is taken as the finished copy; one
    // of another size is written over.
    if (QFileInfo(target).isFile() && QFileInfo(target).size() == bytes.size()) return target;
    // writeWhole() gives a reason when it fails and none on success, so a value here means
    // failure.
    if (FileWriter::writeWhole(target, bytes)) throw ImageImportError(QStringLiteral("تعذرت كتابة نسخة الصورة"));
    return target;
}

}  // namespace dovrel
