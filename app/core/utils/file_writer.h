#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace dovrel {

// Every file the program writes goes through here. The bytes go to a temporary file beside the
// target, which replaces the target only when every write, the flush of what is still buffered
// and the rename succeeded; anything else leaves the target as it was and says why. Small writes
// are buffered, so a full disk shows first at the flush: it is checked, not assumed.
// Blocking: a long file is written off the UI thread.
class FileWriter {
public:
    // Permissions given are set on the file before anything is written to it.
    explicit FileWriter(const QString& path,
                        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // A file not committed is dropped.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool open();
    bool write(const QByteArray& bytes);
    // Flushes and renames over the target; false, with the reason, when any step failed.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    const QString& path() const { return path_; }
    // Why the last step failed, in Arabic, with the file's path.
    const QString& error() const { return error_; }

    // The whole file in one step: the reason it could not be written, none when it was.
    static std::optional<QString> writeWhole(
        const QString& path, const QByteArray& bytes,
        std::optional<QFileDevice::Permissions> permissions = std::nullopt);

private:
    bool fail(const QString& said, const QString& reason);

    QString path_;
    std::optional<QFileDevice::Permissions> permissions_;
    QSaveFile file_;
    QString error_;
    bool failed_ = false;
};

}  // namespace dovrel
