#include "core/utils/file_writer.h"

#include "core/platform/platform_log.h"

namespace dovrel {

namespace {

const QString notWritten = QStringLiteral("تعذرت الكتابة إلى الملف: ");

}  // namespace

FileWriter::FileWriter(const QString& path, std::optional<QFileDevice::Permissions> permissions)
    : path_(path), permissions_(permissions), file_(path) {}

FileWriter::~FileWriter() { cancel(); }

bool FileWriter::fail(const QString& said, const QString& reason) {
    // The user reads why in Arabic; the log keeps the system's words.
    qCWarning(logPlatform, "%s could not be written: %s", qUtf8Printable(path_),
              qUtf8Printable(reason));
    error_ = said + path_;
    failed_ = true;
    cancel();
    return false;
}

bool FileWriter::open() {
    error_.clear();
    failed_ = false;
    if (!file_.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("تعذر إنشاء الملف "), file_.errorString());
    }
    // The temporary file is the one renamed over the target: it is closed to others first.
    if (permissions_ && !file_.setPermissions(*permissions_)) {
        return fail(QStringLiteral("تعذر قصر صلاحيات الملف على المستخدم: "),
                    file_.errorString());
    }
    return true;
}

bool FileWriter::write(const QByteArray& bytes) {
    if (failed_ || !file_.isOpen()) return false;
    if (file_.write(bytes) != bytes.size() || file_.error() != QFileDevice::NoError) {
        return fail(notWritten, file_.errorString());
    }
    return true;
}

bool FileWriter::commit() {
    if (failed_ || !file_.isOpen()) return false;
    // QSaveFile::commit() renames even when flushing its last buffered bytes failed.
    if (!file_.flush() || file_.error() != QFileDevice::NoError) {
        return fail(notWritten, file_.errorString());
    }
    if (!file_.commit()) return fail(notWritten, file_.errorString());
    return true;
}

void FileWriter::cancel() {
    if (file_.isOpen()) file_.cancelWriting();
    // cancelWriting() only marks the file; closing drops it.
    if (file_.isOpen()) (void)file_.commit();
}

std::optional<QString> FileWriter::writeWhole(const QString& path, const QByteArray& bytes,
                                              std::optional<QFileDevice::Permissions> permissions) {
    FileWriter writer(path, permissions);
    if (writer.open() && writer.write(bytes) && writer.commit()) return std::nullopt;
    return writer.error();
}

}  // namespace dovrel
