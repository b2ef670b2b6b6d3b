/*
 * Names the file a downloaded installer is stored under and compares its digest with the published
 * one; both work on their arguments alone and touch no file.
 */
#include "features/maintenance/domain/installer_target.h"

namespace dovrel {

QString InstallerTarget::fileName(const AppReleaseInfo& release) {
    QString version = release.version;
    for (QChar& c : version) {
        const bool kept = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-');
        // Path separators are replaced too: version "1.0/2 b" without a build number gives
        // DOVREL_POS_1.0_2_b_latest.exe.
        if (!kept) c = QLatin1Char('_');
    }
    const QString build = release.buildNumber > 0 ? QString::number(release.buildNumber)
                                                  : QStringLiteral("latest");
    return QStringLiteral("DOVREL_POS_") + version + QLatin1Char('_') + build +
           QStringLiteral(".exe");
}

bool InstallerTarget::checksumMatches(const QString& expected, const QString& actual) {
    const QString wanted = expected.trimmed();
    // A release without a digest never matches. Only the expected text is trimmed, so the actual
    // one must come without spaces.
    return !wanted.isEmpty() && wanted.compare(actual, Qt::CaseInsensitive) == 0;
}

}  // namespace dovrel
