/*
 * Orders version texts and decides from that whether a published release is newer than the running
 * program. compare goes through the numeric pieces first and looks at the pre-release texts only
 * when those are equal; isReleaseNewer adds the build number as the last tie-breaker. Malformed
 * pieces count as 0, so no input is rejected.
 */
#include "features/maintenance/domain/version_comparison.h"

#include <QStringList>

#include <algorithm>

namespace dovrel {

namespace {

QString withoutLeadingV(const QString& version) {
    return version.startsWith(QLatin1Char('v')) ? version.mid(1) : version;
}

}  // namespace

QList<int> VersionComparison::splitVersion(const QString& version) {
    const QString core = withoutLeadingV(version.section(QLatin1Char('-'), 0, 0));
    QList<int> pieces;
    for (const QString& piece : core.split(QLatin1Char('.'))) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        pieces.append(ok ? number : 0);
    }
    return pieces;
}

std::optional<QString> VersionComparison::preRelease(const QString& version) {
    const qsizetype dash = version.indexOf(QLatin1Char('-'));
    if (dash < 0) return std::nullopt;
    return version.mid(dash + 1).trimmed().toLower();
}

int VersionComparison::compare(const QString& a, const QString& b) {
    const QList<int> left = splitVersion(a);
    const QList<int> right = splitVersion(b);
    const qsizetype length = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < length; ++i) {
        const int l = left.value(i, 0);
        const int r = right.value(i, 0);
        if (l != r) return l > r ? 1 : -1;
    }
    const std::optional<QString> leftPre = preRelease(a);
    const std::optional<QString> rightPre = preRelease(b);
    // Also true when neither has a pre-release. "1.0-" has an empty one, which still ranks below
    // "1.0".
    if (leftPre == rightPre) return 0;
    if (!leftPre) return 1;
    if (!rightPre) return -1;
    // Digits are compared as characters, so "rc10" comes before "rc2".
    const int order = QString::compare(*leftPre, *rightPre, Qt::CaseSensitive);
    return order == 0 ? 0 : (order > 0 ? 1 : -1);
}

bool VersionComparison::isReleaseNewer(const AppReleaseInfo& release,
                                       const QString& currentVersion, int currentBuildNumber) {
    const int order = compare(withoutLeadingV(release.version), currentVersion);
    if (order != 0) return order > 0;
    // At the same version, build 30 is newer than 29, while a release without a build counts 0.
    return release.buildNumber > currentBuildNumber;
}

}  // namespace dovrel
