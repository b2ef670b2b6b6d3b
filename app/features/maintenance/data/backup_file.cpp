#include "features/maintenance/data/backup_file.h"

#include "core/utils/file_writer.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace dovrel {

namespace {

constexpr QFileDevice::Permissions ownerOnlyFolder = QFileDevice::ReadOwner |
                                                     QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

std::optional<QString> BackupFile::prepareFolder(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("لا يوجد مجلد بيانات للتطبيق.");
    if (!QDir().mkpath(folder)) return QStringLiteral("تعذر إنشاء المجلد ") + folder;
    if (!QFile::setPermissions(folder, ownerOnlyFolder)) {
        return QStringLiteral("تعذر قصر صلاحيات المجلد على المستخدم: ") + folder;
    }
    return std::nullopt;
}

std::optional<QString> BackupFile::write(const QString& path, const QByteArray& content) {
    // A slice at a time: one write of a big store's whole document holds the processor in the
    // kernel long enough to stop the window on a machine with a single free core.
    constexpr qsizetype kSlice = 256 * 1024;
    FileWriter writer(path, ownerOnlyFile);
    if (!writer.open()) return writer.error();
    for (qsizetype at = 0; at < content.size(); at += kSlice) {
        if (!writer.write(QByteArray::fromRawData(content.constData() + at,
                                                  std::min(kSlice, content.size() - at)))) {
            return writer.error();
        }
    }
    if (!writer.commit()) return writer.error();
    return std::nullopt;
}

}  // namespace dovrel
