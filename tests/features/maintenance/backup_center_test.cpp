/*
 * Tests the backup of the whole store to one JSON file: its layout, its file permissions, the
 * record of the last backup and what the user is told when a step fails. The fixture signs in as
 * an admin and adds a product, a customer and a sync cursor. Tests then call create() and compare
 * the file, the stored metadata and the controller's state. The clock stands still at a known
 * time, so file names and timestamps can be written out in full. The document builder and the file
 * writer are also tested on their own, without a store.
 */
#include "core/config/build_settings.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/maintenance/data/backup_document.h"
#include "features/maintenance/data/backup_file.h"
#include "features/products/application/products_providers.h"
#include "support/full_disk.h"
#include "support/await_task.h"
#include "support/store_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The mask keeps the nine permission bits and drops the file type. A path that cannot be read
// gives -1, which equals no mode a test expects.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 0777);
}

// An ordered_json keeps its keys in the order they were added, so comparing this list checks the
// layout and not just which keys exist.
QStringList keysOf(const nlohmann::ordered_json& object) {
    QStringList keys;
    for (const auto& item : object.items()) keys << QString::fromStdString(item.key());
    return keys;
}

class BackupCenterTest : public StoreTest {
protected:
    BackupCenterTest() {
        // Creating a backup needs a permission that this user has; the cashier in a later test is
        // refused.
        signIn(realStoreSession(u"admin"_s));
        Product tea;
        tea.id = u"prod-1"_s;
        tea.nameAr = u"شاي"_s;
        tea.categoryId = u"all"_s;
        tea.price = 1500;
        tea.cost = 1000;
        tea.stock = 5000000000;  // past 32 bits, written whole
        container->read(productCatalogProvider).createProduct(tea, u"branch-main"_s);
        Customer customer;
        customer.id = u"cust-1"_s;
        customer.name = u"أبو علي"_s;
        customer.phone = u"0770"_s;
        (void)container->read(customersProvider).addCustomer(customer);
        // Only the cursor is set. The other two sync values stay empty and appear as null in the
        // document.
        db->setSyncState(u"cursor"_s, u"c-42"_s);
    }

    BackupCenterController& backups() { return container->read(backupCenterProvider); }
    // Gives the path of the backup, or nothing on failure, with the reason in the state's
    // lastMessage.
    std::optional<QString> create() { return awaitTask(backups().createBackup()); }
    QString folder() const { return env.appDataFolder() + u"/backups"_s; }

    static Json readJson(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return Json();
        return Json::parse(file.readAll().toStdString());
    }
};

TEST_F(BackupCenterTest, WritesTheStoreInTheFixedLayout) {
    const std::optional<QString> path = create();

    // The name comes from the test clock: 2026-04-19 10:30:00 becomes 20260419_103000.
    const QString expected = folder() + u"/dovrel_backup_20260419_103000.json"_s;
    ASSERT_EQ(path, expected);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const Json backup = Json::parse(text.toStdString());

    EXPECT_EQ(keysOf(backup),
              (QStringList{u"meta"_s, u"store_settings"_s, u"invoice_settings"_s,
                           u"label_settings"_s, u"system_preferences"_s,
                           u"operational_settings"_s, u"printer_settings"_s, u"branches"_s,
                           u"products"_s, u"categories"_s, u"customers"_s, u"roles"_s, u"users"_s,
                           u"sync_state"_s}));
    EXPECT_EQ(backup["meta"],
              (Json{{"generated_at", "2026-04-19T10:30:00.000"},
                    {"app", "Dovrel Pos"},
                    {"format", "backup.v1"}}));
    EXPECT_EQ(keysOf(backup["printer_settings"]),
              (QStringList{u"main_printer_name"_s, u"main_printer_url"_s,
                           u"kitchen_printer_name"_s, u"kitchen_printer_url"_s,
                           u"label_printer_name"_s, u"label_printer_url"_s, u"paper_size"_s,
                           u"auto_print"_s, u"kitchen_print"_s, u"receipt_header"_s,
                           u"receipt_footer"_s}));
    EXPECT_EQ(backup["store_settings"].begin().key(), "store_name");
    EXPECT_EQ(backup["system_preferences"].back(), true);  // system_auto_check_updates
    EXPECT_EQ(backup["categories"][0]["id"], "all");
    // Values that were never set are written as null and their keys are kept, so a reader finds
    // the same layout in each case.
    EXPECT_EQ(backup["sync_state"],
              (Json{{"cursor", "c-42"}, {"last_sync_at", nullptr}, {"last_sync_error", nullptr}}));

    const Json& product = backup["products"].back();
    EXPECT_EQ(keysOf(product),
              (QStringList{u"id"_s, u"sku"_s, u"barcode"_s, u"name_ar"_s, u"name_en"_s,
                           u"category_id"_s, u"unit_name_ar"_s, u"unit_name_en"_s, u"price"_s,
                           u"cost"_s, u"stock"_s, u"min_stock"_s, u"image_path"_s, u"notes"_s,
                           u"is_active"_s, u"is_new"_s}));
    EXPECT_TRUE(product["image_path"].is_null());
    EXPECT_TRUE(product["notes"].is_null());
    const Json& customer = backup["customers"].back();
    EXPECT_EQ(customer["type"], "customer");
    EXPECT_TRUE(customer["last_transaction_at"].is_null());

    // Two spaces a level; a real number keeps its fraction, a whole number has none.
    EXPECT_TRUE(text.startsWith("{\n  \"meta\": {\n    \"generated_at\""));
    // Checked in the raw text because the parsed values would not show it: the JSON library treats
    // 1500 and 1500.0 as equal.
    EXPECT_TRUE(text.contains("\"price\": 1500.0,"));
    // Cut to 32 bits, this stock would come out as 705032704.
    EXPECT_TRUE(text.contains("\"stock\": 5000000000,"));

    // No password and no token, in any form.
    for (const Json& user : backup["users"]) EXPECT_FALSE(user.contains("password"));
    EXPECT_FALSE(text.contains(BuildSettings::defaultUserPassword().toUtf8()));
    EXPECT_FALSE(text.contains("server-token"));

    // The folder is open to its owner alone, and the file is readable and writable by the owner
    // but not executable.
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(expected), 0600);
    // Path and time also go into the stored metadata, from which the state is filled again after a
    // restart.
    EXPECT_EQ(db->getMeta(BackupCenterController::lastPathMetaKey), expected);
    EXPECT_EQ(db->getMeta(BackupCenterController::lastAtMetaKey), u"2026-04-19T10:30:00.000"_s);
    EXPECT_EQ(backups().state(), (BackupCenterState{false, expected, env.clock().now(),
                                                    u"تم إنشاء النسخة الاحتياطية بنجاح."_s}));
}

TEST_F(BackupCenterTest, TheLastBackupIsKnownAfterARestart) {
    const std::optional<QString> path = create();
    ASSERT_TRUE(path.has_value());
    restart();
    // The path and time come back but the message does not, as it belonged to the run that made
    // the backup. The clock has not moved, so now() is still the time of the backup.
    EXPECT_EQ(backups().state(), (BackupCenterState{false, path, env.clock().now(), std::nullopt}));
}

TEST_F(BackupCenterTest, AFolderThatIsOpenToOthersIsClosed) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Qt's flags use one hexadecimal digit each for owner, user, group and others, so 0x7777 gives
    // read, write and execute to everyone.
    QFile::setPermissions(folder(), QFileDevice::Permissions(0x7777));
    ASSERT_TRUE(create().has_value());
    // The backup narrows a folder that already exists, and not just one it makes itself.
    EXPECT_EQ(modeOf(folder()), 0700);
}

TEST_F(BackupCenterTest, AFailedWriteSaysSoAndLeavesNoFile) {
    // A folder where the file should go: the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(folder() + u"/dovrel_backup_20260419_103000.json"_s));

    EXPECT_EQ(create(), std::nullopt);

    const BackupCenterState& s = backups().state();
    EXPECT_FALSE(s.isRunning);
    ASSERT_TRUE(s.lastMessage.has_value());
    EXPECT_TRUE(s.lastMessage->startsWith(u"تعذر إنشاء النسخة الاحتياطية: "_s));
    EXPECT_EQ(s.lastBackupPath, std::nullopt);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed. The
    // folder that blocks the write is not counted, as only files are asked for.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(db->getMeta(BackupCenterController::lastPathMetaKey), std::nullopt);
}

TEST_F(BackupCenterTest, ABackupOnAFullDiskSaysSoAndLeavesNoFile) {
    // The folder is made beforehand, so the full disk is met when the file is written and not when
    // the folder is created.
    ASSERT_TRUE(QDir().mkpath(folder()));
    std::optional<QString> written;
    {
        // The inner block ends the full disk as soon as create() returns, so the checks below run
        // under normal conditions. The result is declared outside to outlive it.
        test::FullDisk full;
        written = create();
    }
    EXPECT_EQ(written, std::nullopt);
    const BackupCenterState& s = backups().state();
    EXPECT_FALSE(s.isRunning);
    ASSERT_TRUE(s.lastMessage.has_value());
    EXPECT_TRUE(s.lastMessage->startsWith(u"تعذر إنشاء النسخة الاحتياطية: "_s))
        << s.lastMessage->toStdString();
    EXPECT_EQ(s.lastBackupPath, std::nullopt);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(db->getMeta(BackupCenterController::lastPathMetaKey), std::nullopt);
}

// The user reads Arabic only: a failure of the store is said in Arabic, never in the database's
// own words (they go to the log).
TEST_F(BackupCenterTest, AFailureOfTheStoreIsSaidInArabicOnly) {
    // The two helpers reach different databases: this one the store's own data, the next the
    // launcher file that holds app_meta, through a connection of its own.
    const auto inStore = [&](const QString& sql) {
        db->runInOperationalTransaction([&](SqliteDatabase& d) { d.execute(sql); });
    };
    const auto inLauncher = [&](const QString& sql) {
        SqliteDatabase::open(QDir(db->supportPath()).filePath(LocalDatabaseService::launcherFileName))
            ->execute(sql);
    };
    const struct {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        QString message;
        bool fileStays;
    } cases[] = {
        {"the store cannot be read",
         [&] { inStore(u"ALTER TABLE sync_state RENAME TO sync_state_kept"_s); },
         [&] { inStore(u"ALTER TABLE sync_state_kept RENAME TO sync_state"_s); },
         u"تعذر إنشاء النسخة الاحتياطية: تعذرت قراءة بيانات المتجر."_s, false},
        {"the backup cannot be recorded",
         [&] {
             // The trigger rejects new rows in app_meta. The file is written by then, so the
             // failure hits only the note of where the last backup is.
             inLauncher(u"CREATE TRIGGER refuse_meta BEFORE INSERT ON app_meta BEGIN SELECT "
                        u"RAISE(ABORT, 'refused'); END"_s);
         },
         [&] { inLauncher(u"DROP TRIGGER refuse_meta"_s); },
         u"تعذر إنشاء النسخة الاحتياطية: حُفظ الملف لكن تعذر تسجيله كآخر نسخة."_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each round with no backup folder, so the count of files at the end covers this
        // round alone.
        QDir(folder()).removeRecursively();
        c.breakIt();
        EXPECT_EQ(create(), std::nullopt);
        // Repaired before the checks, so a check that fails cannot leave the damage in place for
        // the next round.
        c.mendIt();
        const BackupCenterState& s = backups().state();
        EXPECT_FALSE(s.isRunning);
        // The whole text is compared, so any words of the database added to it would make the test
        // fail.
        EXPECT_EQ(s.lastMessage, c.message);
        // Even where the file stays on disk it is not reported as the last backup, because it
        // could not be recorded.
        EXPECT_EQ(s.lastBackupPath, std::nullopt);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), c.fileStays ? 1 : 0);
    }
}

TEST_F(BackupCenterTest, NeedsTheBackupPermission) {
    // Replaces the admin signed in by the fixture.
    signIn(realStoreSession(u"mansour.pos"_s));  // a cashier
    EXPECT_EQ(create(), std::nullopt);
    EXPECT_EQ(backups().state().lastMessage, BackupCenterController::notAllowedMessage);
    // The permission is checked before anything touches the disk, so not even the folder appears.
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST(BackupDocumentTest, WithoutAStoreTheSyncValuesAreNull) {
    const nlohmann::ordered_json document =
        BackupDocument::build(BackupSources{}, localTime(2026, 4, 19, 10, 30, 0, 123456));
    // Microseconds are written in full when the time has them; a time on the whole second, as in
    // the store tests, ends in .000.
    EXPECT_EQ(document["meta"]["generated_at"], "2026-04-19T10:30:00.123456");
    EXPECT_EQ(document["sync_state"],
              (nlohmann::ordered_json{
                  {"cursor", nullptr}, {"last_sync_at", nullptr}, {"last_sync_error", nullptr}}));
    // Single digits are padded with a zero, so 3:04:05 on 2 January becomes 20260102_030405.
    EXPECT_EQ(BackupDocument::fileName(localTime(2026, 1, 2, 3, 4, 5)),
              u"dovrel_backup_20260102_030405.json"_s);
}

// Written in slices: every byte arrives once and in order, whether the text ends on a slice's
// edge or not, and the file is open to its owner only.
TEST(BackupFileTest, ABigDocumentIsWrittenWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty text, one of exactly 256 KiB, and one of 716803 bytes, which is two blocks of 256
    // KiB and 192515 bytes more.
    for (const qsizetype size : {qsizetype(0), qsizetype(256 * 1024), qsizetype(700 * 1024 + 3)}) {
        QByteArray content(size, Qt::Uninitialized);
        // The letters repeat every 26 bytes, and i / 1000 shifts the pattern as it goes on, so a
        // lost or swapped block shows. Byte 0 is 'a', for example, while byte 262144, one block of
        // 256 KiB later, is 'i'.
        for (qsizetype i = 0; i < size; ++i) content[i] = static_cast<char>('a' + (i * 7 + i / 1000) % 26);
        const QString path = dir.filePath(QStringLiteral("backup_%1.json").arg(size));
        ASSERT_EQ(BackupFile::write(path, content), std::nullopt) << size;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << size;
        EXPECT_EQ(file.readAll(), content) << size;
        EXPECT_EQ(modeOf(path), 0600) << size;
    }
}

}  // namespace
}  // namespace dovrel::test
