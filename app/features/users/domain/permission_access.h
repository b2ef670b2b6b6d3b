#pragma once

#include "shared/navigation/app_section.h"

#include <QSet>
#include <QString>

namespace dovrel {

// What the current user may do: the set of their effective permission keys.
class PermissionAccess {
public:
    PermissionAccess() = default;
    explicit PermissionAccess(QSet<QString> keys) : keys_(std::move(keys)) {}

    const QSet<QString>& keys() const { return keys_; }

    bool can(const QString& key) const { return keys_.contains(key); }
    bool canAccessSection(AppSection section) const;
    // The first section in declaration order that the user may open; pos when none.
    AppSection defaultSection() const;

    friend bool operator==(const PermissionAccess&, const PermissionAccess&) = default;

private:
    QSet<QString> keys_;
};

}  // namespace dovrel
