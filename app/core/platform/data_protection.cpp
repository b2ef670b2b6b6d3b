#include "core/platform/data_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

#include <stdexcept>

namespace dovrel {

SodiumDataProtection::SodiumDataProtection(QString keyFilePath)
    : keyFilePath_(std::move(keyFilePath)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

QByteArray SodiumDataProtection::key() {
    if (!key_.isEmpty()) return key_;
    QFile existing(keyFilePath_);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray stored = existing.readAll();
        if (stored.size() == crypto_secretbox_KEYBYTES) {
            key_ = stored;
            return key_;
        }
        throw std::runtime_error("the data protection key file is damaged");
    }
    QByteArray fresh(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(fresh.data()));
    QDir().mkpath(QFileInfo(keyFilePath_).absolutePath());
    QSaveFile file(keyFilePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("the data protection key file cannot be written");
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(fresh);
    if (!file.commit()) throw std::runtime_error("the data protection key file cannot be written");
    QFile::setPermissions(keyFilePath_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    key_ = fresh;
    return key_;
}

QByteArray SodiumDataProtection::protect(const QByteArray& secret) {
    const QByteArray k = key();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.constData()),
                          static_cast<unsigned long long>(secret.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return out;
}

std::optional<QByteArray> SodiumDataProtection::unprotect(const QByteArray& protectedData) {
    const qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (protectedData.size() < header) return std::nullopt;
    const QByteArray k = key();
    const auto* nonce = reinterpret_cast<const unsigned char*>(protectedData.constData());
    QByteArray plain(protectedData.size() - header, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(protectedData.size() -
                                                                   crypto_secretbox_NONCEBYTES),
                                   nonce, reinterpret_cast<const unsigned char*>(k.constData())) != 0) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace dovrel
