/*
 * Recognises an installer by its leading bytes, computes its hash and gives its owner the right to
 * run it. The format checks read only a few header bytes, while the hash covers the whole content.
 */
#include "features/maintenance/data/installer_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace dovrel {

bool InstallerFile::looksLikeWindowsExecutable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(64);
    // A shorter file yields fewer bytes, so the size is tested before the bytes are indexed.
    if (head.size() != 64 || head[0] != 'M' || head[1] != 'Z') return false;
    const quint32 offset = qFromLittleEndian<quint32>(head.constData() + 60);
    // Leaves room for the four signature bytes: in a file of 1000 bytes the last accepted offset
    // is 996.
    if (offset == 0 || static_cast<qint64>(offset) > file.size() - 4) return false;
    if (!file.seek(offset)) return false;
    // The length is given because the text holds zero bytes; without it the array would end after
    // "PE".
    return file.read(4) == QByteArray("PE\0\0", 4);
}

bool InstallerFile::looksLikeLinuxExecutable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The literal is split because E is a hexadecimal digit and would be read as part of \x7F.
    return file.read(4) == QByteArray("\x7F" "ELF", 4);
}

bool InstallerFile::looksLikeInstallerForThisSystem(const QString& path) {
#ifdef Q_OS_WIN
    return looksLikeWindowsExecutable(path);
#else
    return looksLikeLinuxExecutable(path);
#endif
}

QString InstallerFile::notAnInstallerMessage() {
#ifdef Q_OS_WIN
    return QStringLiteral("ملف التحديث الذي تم تنزيله ليس ملف تثبيت Windows صالح.");
#else
    return QStringLiteral("ملف التحديث الذي تم تنزيله ليس ملف تثبيت صالح لهذا النظام.");
#endif
}

QString InstallerFile::sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool InstallerFile::makeRunnable(const QString& path) {
    QFile file(path);
    // Adds the right to those the file has, so the existing ones are kept.
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

}  // namespace dovrel
