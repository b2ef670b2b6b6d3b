#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace dovrel {

// A route path such as "/dashboard/vouchers/:voucherId": literal segments match exactly (case
// counts), a ":name" segment matches one non-empty segment and names it.
class RoutePattern {
public:
    explicit RoutePattern(QString path);

    const QString& path() const { return path_; }
    // The named segments, percent-decoded, when the whole path matches; none otherwise.
    std::optional<QHash<QString, QString>> match(QStringView path) const;

private:
    QString path_;
    QStringList segments_;
};

}  // namespace dovrel
