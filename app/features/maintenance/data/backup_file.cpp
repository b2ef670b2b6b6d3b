#include "features/maintenance/data/backup_file.h"

#include "core/utils/file_writer.h"

#include <QDir>
#include <QFile>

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
    return FileWriter::writeWhole(path, content, ownerOnlyFile);
}

}  // namespace dovrel
