#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovrel {

// The operating system's per-user protection of secrets at rest.
class DataProtection {
public:
    virtual ~DataProtection() = default;
    virtual QByteArray protect(const QByteArray& secret) = 0;
    // None when the data were not protected by this user's key or were altered.
    virtual std::optional<QByteArray> unprotect(const QByteArray& protectedData) = 0;
};

// libsodium secretbox with a random per-user key kept in a 0600 file.
class SodiumDataProtection final : public DataProtection {
public:
    explicit SodiumDataProtection(QString keyFilePath);
    QByteArray protect(const QByteArray& secret) override;
    std::optional<QByteArray> unprotect(const QByteArray& protectedData) override;

private:
    QByteArray key();
    QString keyFilePath_;
    QByteArray key_;
};

}  // namespace dovrel
