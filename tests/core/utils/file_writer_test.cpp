/*
 * Exercises file writing that either succeeds whole or leaves the disk as it was, using real files
 * in the test environment's folder. One writer goes through open, write and commit, a second
 * through cancel, and the folder's listing then shows whether anything was left over. The
 * full-disk test puts plain writes and CSV exports behind one function type, so the same checks
 * run on each. The last test carries that failure over to key storage, where data must not be
 * sealed with a key that never reached the disk.
 */
#include "core/platform/data_protection.h"
#include "core/services/csv_export_service.h"
#include "core/utils/file_writer.h"

#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace dovrel {
namespace {

// A file that cannot be opened reads as "<missing>", which a comparison can tell from an existing
// but empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

class FileWriterTest : public testing::Test {
protected:
    // Lists files and not subfolders, so a temporary file left beside the target breaks a
    // comparison with a single name.
    QStringList filesInFolder() { return QDir(env.path(QString())).entryList(QDir::Files); }

    test::TestPlatform env;
};

TEST_F(FileWriterTest, WritesInPiecesWithThePermissionsAsked) {
    const QString path = env.path(QStringLiteral("owner.bin"));
    FileWriter writer(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("first,"));
    // The two writes differ greatly in size, 6 and 40000 bytes, and must come out joined in the
    // order they were made.
    ASSERT_TRUE(writer.write(QByteArray(40000, 'x')));
    EXPECT_FALSE(QFile::exists(path));  // nothing shows before the commit
    ASSERT_TRUE(writer.commit()) << writer.error().toStdString();
    EXPECT_EQ(readAll(path), QByteArray("first,") + QByteArray(40000, 'x'));
    // Qt also reports separate bits for the current user, so the mask keeps just the owner, group
    // and other bits that matter here.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // This writer aims at the file committed above, so cancelling must leave the earlier contents
    // in place as well as drop its own.
    FileWriter dropped(path);
    ASSERT_TRUE(dropped.open());
    ASSERT_TRUE(dropped.write("never"));
    dropped.cancel();
    EXPECT_EQ(readAll(path).left(6), QByteArray("first,"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("owner.bin")});

    // The result is an optional error: no value means success. The parent folder is not created on
    // the way, so a missing one is reported as a failure.
    const std::optional<QString> noFolder =
        FileWriter::writeWhole(env.path(QStringLiteral("missing/x.bin")), "x");
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_FALSE(noFolder->isEmpty());
}

// A full disk: small writes wait in a buffer and fail only when it is flushed, large ones fail
// at once. Either way the failure is said, an earlier file stays as it was, and no other file is
// left behind.
TEST_F(FileWriterTest, AFullDiskFailsEveryWriterAndLeavesTheOldFile) {
    struct Case {
        const char* what;
        std::function<std::optional<QString>(const QString& path)> write;
    };
    // The row count is captured by value, because the returned function runs after csvOf has
    // finished. A failed export hands on its error text, which gives it the same shape as
    // writeWhole.
    const auto csvOf = [](int rows) {
        return [rows](const QString& path) -> std::optional<QString> {
            QList<QStringList> lines;
            for (int i = 0; i < rows; ++i) lines.append({QStringLiteral("سطر"), QString::number(i)});
            const CsvExportService::Result result = CsvExportService::writeCsv(
                path, {QStringLiteral("h")}, [&] { return CsvExportService::RowBatch{lines, false}; });
            if (result.isWritten()) return std::nullopt;
            return result.error;
        };
    };
    const Case cases[] = {
        {"a few bytes", [](const QString& p) { return FileWriter::writeWhole(p, "small"); }},
        {"100 KB", [](const QString& p) { return FileWriter::writeWhole(p, QByteArray(100000, 'b')); }},
        {"a small CSV", csvOf(3)},
        {"a long CSV", csvOf(20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = env.path(QStringLiteral("kept.txt"));
        // ASSERT_FALSE passes when no error came back, so this insists that the earlier file was
        // written. It has to happen while there is still room.
        ASSERT_FALSE(FileWriter::writeWhole(path, "before"));
        std::optional<QString> error;
        {
            // The disk counts as full just while this object lives. The braces end it before the
            // checks and before the next case writes its own "before".
            test::FullDisk full;
            error = c.write(path);
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->isEmpty());
        EXPECT_EQ(readAll(path), QByteArray("before"));
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("kept.txt")});
    }
}

TEST_F(FileWriterTest, AKeyThatCouldNotBeWrittenIsNeverUsed) {
    const QString keyPath = env.path(QStringLiteral("keys/data.key"));
    SodiumDataProtection protection(keyPath);
    {
        test::FullDisk full;
        EXPECT_THROW(protection.protect("token"), std::runtime_error);
        // The second call matters: a key kept in memory after its failed save would let this one
        // succeed, and the sealed data would be unreadable in the next run.
        EXPECT_THROW(protection.protect("token"), std::runtime_error);
    }
    EXPECT_FALSE(QFile::exists(keyPath));

    // Room again: a key is written, and it is the one the next run reads.
    const QByteArray sealed = protection.protect("token");
    EXPECT_EQ(readAll(keyPath).size(), 32);
    // A fresh object has to take its key from the file, so this succeeds only if the saved key is
    // the one that sealed the token.
    EXPECT_EQ(SodiumDataProtection(keyPath).unprotect(sealed), QByteArray("token"));

    // An empty key file left by an earlier run holds no key: a new one replaces it.
    const QString emptyPath = env.path(QStringLiteral("keys/empty.key"));
    // writeWhole needs the folder to exist already, which it does once the key above has been
    // saved in it.
    ASSERT_FALSE(FileWriter::writeWhole(emptyPath, QByteArray()));
    const QByteArray resealed = SodiumDataProtection(emptyPath).protect("pw");
    EXPECT_EQ(readAll(emptyPath).size(), 32);
    EXPECT_EQ(SodiumDataProtection(emptyPath).unprotect(resealed), QByteArray("pw"));
}

}  // namespace
}  // namespace dovrel
