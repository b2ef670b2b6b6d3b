/*
 * Seals secrets with libsodium's secretbox under one key that lives in a file. Sealing and opening
 * both fetch the key through key(), which reads the file or creates it on first use and then
 * serves the copy in memory. A sealed value is nonce, then authentication tag, then ciphertext, so
 * opening needs nothing besides the key. Trouble with the key throws, while data that do not open
 * give none.
 */
#include "core/platform/data_protection.h"

#include "core/utils/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <stdexcept>

namespace dovrel {

SodiumDataProtection::SodiumDataProtection(QString keyFilePath)
    : keyFilePath_(std::move(keyFilePath)) {
    // sodium_init() returns 1 when the library is already running, so only a negative result is a
    // failure and a second instance passes.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

QByteArray SodiumDataProtection::key() {
    if (!key_.isEmpty()) return key_;
    QFile existing(keyFilePath_);
    // An empty file holds no key: an earlier run could not write it, and nothing sealed with
    // that key can be opened anyway.
    if (existing.open(QIODevice::ReadOnly) && existing.size() > 0) {
        const QByteArray stored = existing.readAll();
        // Any other non-zero length throws instead of being replaced: a fresh key would make
        // everything sealed before unreadable for good.
        if (stored.size() == crypto_secretbox_KEYBYTES) {
            key_ = stored;
            return key_;
        }
        throw std::runtime_error("the data protection key file is damaged");
    }
    QByteArray fresh(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(fresh.data()));
    QDir().mkpath(QFileInfo(keyFilePath_).absolutePath());
    // A key that never reached the disk would seal secrets that cannot be opened after a
    // restart: it is kept only once it is written.
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (const std::optional<QString> error = FileWriter::writeWhole(keyFilePath_, fresh, ownerOnly)) {
        throw std::runtime_error("the data protection key file cannot be written: " +
                                 error->toStdString());
    }
    key_ = fresh;
    return key_;
}

QByteArray SodiumDataProtection::protect(const QByteArray& secret) {
    const QByteArray k = key();
    // With a 24-byte nonce and a 16-byte tag, a 10-byte secret gives 50 bytes.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A nonce must not repeat under the same key, so each call draws a new one; sealing the same
    // secret twice gives different bytes.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.constData()),
                          static_cast<unsigned long long>(secret.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return out;
}

std::optional<QByteArray> SodiumDataProtection::unprotect(const QByteArray& protectedData) {
    const qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Keeps the size of plain below from going negative; exactly the header's length is a sealed
    // empty secret.
    if (protectedData.size() < header) return std::nullopt;
    const QByteArray k = key();
    const auto* nonce = reinterpret_cast<const unsigned char*>(protectedData.constData());
    QByteArray plain(protectedData.size() - header, Qt::Uninitialized);
    // The length handed over counts tag and ciphertext but not the nonce.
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
