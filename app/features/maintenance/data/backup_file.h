#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovrel {

// Writes backup files: the folder is the owner's alone (0700), the file too (0600). The text
// goes to a temporary file renamed over the target, so a failed write leaves no partial file.
class BackupFile {
public:
    BackupFile() = delete;

    // Makes the folder with its parents when missing and keeps it to its owner. The error text,
    // or none.
    static std::optional<QString> prepareFolder(const QString& folder);
    // Replaces a file of the same name. The error text, or none. Blocking: run it off the UI
    // thread.
    static std::optional<QString> write(const QString& path, const QByteArray& content);
};

}  // namespace dovrel
