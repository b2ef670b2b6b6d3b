#pragma once

#include <QString>
#include <QStringList>

namespace dovrel {

// A named set of permission keys. Built-in roles (isSystem) cannot be deleted.
struct UserRole {
    QString id;
    QString name;
    QString description;
    QStringList permissions;
    bool isSystem = false;

    friend bool operator==(const UserRole&, const UserRole&) = default;
};

}  // namespace dovrel
