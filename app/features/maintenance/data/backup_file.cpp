#include "features/maintenance/data/backup_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The temporary file is the one renamed over the target: it is closed to others first.
    if (!file.setPermissions(ownerOnlyFile)) {
        file.cancelWriting();
        return QStringLiteral("تعذر قصر صلاحيات الملف على المستخدم.");
    }
    if (file.write(content) != content.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace dovrel
