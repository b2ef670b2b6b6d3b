/*
 * Gives the local database tests their common ground: sample session and product values, a reader
 * of permission bits, and a fixture tied to the test's own app-data folder. Tests open the store
 * through the fixture as a program start would, and use raw connections to prepare its files
 * beforehand or inspect them afterwards.
 */
#pragma once

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "shared/models/product.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace dovrel::test {

// The store id and the token are the parts a test can vary. The save time has a fraction of 250
// ms, so a loss of milliseconds in storage can be noticed.
inline AuthSession storeSession(const QString& storeUuid,
                                const QString& token = QStringLiteral("token-1")) {
    AuthSession s;
    s.accessToken = token;
    s.userId = 7;
    s.username = QStringLiteral("sara");
    s.displayName = QStringLiteral("سارة");
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.branchName = QStringLiteral("الفرع الرئيسي");
    s.storeUuid = storeUuid;
    s.storeName = QStringLiteral("متجر");
    s.savedAt = localTime(2026, 4, 19, 9, 0, 0, 250000);
    return s;
}

// The SKU and barcode derive from the id: "p1" gives "SKU-p1" and "62p1", so products with
// different ids do not clash. The cost 1000.25 is exact in binary and can be compared with
// equality.
inline Product product(const QString& id, const QString& nameAr) {
    Product p;
    p.id = id;
    p.sku = QStringLiteral("SKU-") + id;
    p.barcode = QStringLiteral("62") + id;
    p.nameAr = nameAr;
    p.nameEn = QStringLiteral("Item ") + id;
    p.categoryId = QStringLiteral("cat-1");
    p.unitNameAr = QStringLiteral("قطعة");
    p.unitNameEn = QStringLiteral("Piece");
    p.price = 1500.0;
    p.cost = 1000.25;
    p.stock = 12;
    return p;
}

// Unix permission bits of a file or folder.
inline unsigned fileMode(const QString& path) {
    struct stat info {};
    // A path that cannot be examined, such as a missing file, gives 0.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// A fresh app-data folder and clock per test; the store is opened as the program opens it.
class LocalDatabaseTest : public ::testing::Test {
protected:
    TestPlatform env;

    QString folder() const { return env.appDataFolder(); }
    QString filePath(const QString& name) const { return QDir(folder()).filePath(name); }
    QString launcherPath() const { return filePath(LocalDatabaseService::launcherFileName); }
    std::unique_ptr<LocalDatabaseService> openStore() {
        return LocalDatabaseService::open(folder());
    }
    // A second connection for looking at or preparing files the way older versions left them.
    std::unique_ptr<SqliteDatabase> raw(const QString& fileName) {
        // SQLite can create a missing file but not its folder, and a test may call this before any
        // store was opened.
        QDir().mkpath(folder());
        return SqliteDatabase::open(filePath(fileName));
    }
};

}  // namespace dovrel::test
