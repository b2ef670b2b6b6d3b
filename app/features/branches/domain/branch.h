/*
 * Holds the branch record that the rest of the feature passes around by value.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

struct Branch {
    // id, code, phone and notes are always kept; optional fields cannot be cleared.
    struct Changes {
        std::optional<QString> name;
        std::optional<QString> address;
        std::optional<QString> managerName;
        std::optional<bool> isActive;
        std::optional<bool> isPrimary;
    };

    // The selection starts at this id, and both mainBranch() and the first demo branch carry it.
    static inline const QString mainBranchId = QStringLiteral("branch-main");

    QString id;
    QString name;
    std::optional<QString> code;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> managerName;
    std::optional<QString> notes;
    bool isActive = true;
    bool isPrimary = false;

    // An unset change keeps the old value. An address set to an empty string is stored as empty
    // text, not as none.
    Branch copyWith(const Changes& c) const {
        Branch b = *this;
        if (c.name) b.name = *c.name;
        if (c.address) b.address = c.address;
        if (c.managerName) b.managerName = c.managerName;
        if (c.isActive) b.isActive = *c.isActive;
        if (c.isPrimary) b.isPrimary = *c.isPrimary;
        return b;
    }

    // Compares every field; an absent text and an empty one are unequal.
    friend bool operator==(const Branch&, const Branch&) = default;
};

}  // namespace dovrel
