/*
 * Matches a path against a pattern segment by segment, after both are split by the same rule.
 */
#include "core/routing/route_pattern.h"

#include <QUrl>

namespace dovrel {

namespace {

QStringList segmentsOf(QStringView path) {
    // Drops one leading slash, which would otherwise yield an empty first segment. "/" becomes a
    // single empty segment, so it has as many parts as "/:id" and is refused there only by the
    // empty check.
    if (path.startsWith(QLatin1Char('/'))) path = path.sliced(1);
    return path.toString().split(QLatin1Char('/'));
}

}  // namespace

RoutePattern::RoutePattern(QString path) : path_(std::move(path)), segments_(segmentsOf(path_)) {}

std::optional<QHash<QString, QString>> RoutePattern::match(QStringView path) const {
    const QStringList parts = segmentsOf(path);
    if (parts.size() != segments_.size()) return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& expected = segments_[i];
        if (expected.startsWith(QLatin1Char(':'))) {
            if (parts[i].isEmpty()) return std::nullopt;
            // Decoded after the split, so an encoded slash (%2F) stays inside its value.
            params.insert(expected.mid(1), QUrl::fromPercentEncoding(parts[i].toUtf8()));
        } else if (parts[i] != expected) {
            return std::nullopt;
        }
    }
    return params;
}

}  // namespace dovrel
