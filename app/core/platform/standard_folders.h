#pragma once

#include <QString>

namespace dovrel {

class StandardFolders {
public:
    virtual ~StandardFolders() = default;
    // The user's application-data folder for this program: the roaming data folder,
    // then the company name, then the product name of the running program.
    virtual QString appDataFolder() const = 0;
    // The user's downloads folder; empty when the user has none.
    virtual QString downloadsFolder() const = 0;
};

class SystemStandardFolders final : public StandardFolders {
public:
    QString appDataFolder() const override;
    QString downloadsFolder() const override;
};

}  // namespace dovrel
