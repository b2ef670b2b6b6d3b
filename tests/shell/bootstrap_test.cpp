/*
 * Starts the program through bootstrap() on a test platform and checks what the result carries: an
 * app with its language, direction, database and first page, or no app and an error to show. The
 * fixture resets the database service before and after its tests, since that one instance is
 * shared by the whole process. A test that starts the program twice has to drop the first app, the
 * first database instance, or both, depending on what it wants the second start to meet. The last
 * test drives a Translator directly, without starting the program.
 */
#include "shell/bootstrap.h"
#include "shared/data/synced_tables.h"
#include "shell/dovrel_pos_app.h"
#include "core/database/local_database_provider.h"
#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace dovrel {
namespace {

class BootstrapTest : public testing::Test {
protected:
    void SetUp() override { LocalDatabaseService::resetInstance(); }
    void TearDown() override {
        LocalDatabaseService::resetInstance();
        // The direction belongs to the application object, not to the app a test started, so an
        // Arabic start would leave later tests running right to left.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    // As a member it is built before SetUp() and destroyed after TearDown(), so the platform is
    // still there when the database is reset.
    test::TestPlatform platform_;
};

TEST_F(BootstrapTest, FirstStartIsArabicRightToLeftWithOnlyTheLauncherDatabase) {
    BootstrapResult started = bootstrap();
    ASSERT_TRUE(started.app) << started.error.toStdString();

    EXPECT_EQ(appTranslator().locale(), QStringLiteral("ar"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(started.app->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(started.app->windowTitle(), QStringLiteral("Dovrel Pos"));

    const QDir folder(platform_.appDataFolder());
    EXPECT_TRUE(folder.exists(QStringLiteral("dovrel_pos_local.sqlite")));
    // The pattern would match another store's database too, so equality with a list of one name
    // shows that the start created none beside the launcher's.
    EXPECT_TRUE(folder.entryList({QStringLiteral("dovrel_pos_*.sqlite")}, QDir::Files) ==
                QStringList{QStringLiteral("dovrel_pos_local.sqlite")});

    // The database is reached through its provider, and no store is open without a session.
    LocalDatabaseService* db = started.app->container().read(localDatabaseProvider);
    EXPECT_EQ(db, &LocalDatabaseService::instance());
    EXPECT_TRUE(loadProducts(*db).isEmpty());

    // The login route shows its page.
    ASSERT_NE(started.app->currentPage(), nullptr);
    EXPECT_EQ(started.app->currentPage()->objectName(), QStringLiteral("loginScreen"));
}

TEST_F(BootstrapTest, ASavedLanguageIsRestoredAndAnUnknownOneFallsBackToArabic) {
    const QString store = QDir(platform_.appDataFolder()).filePath(QStringLiteral("translations.ini"));
    QDir().mkpath(platform_.appDataFolder());
    {
        // The settings are written out at the latest when `s` is destroyed, so the block has to
        // end before bootstrap() reads the file.
        QSettings s(store, QSettings::IniFormat);
        s.setValue(QStringLiteral("locale"), QStringLiteral("en"));
    }
    BootstrapResult started = bootstrap();
    ASSERT_TRUE(started.app) << started.error.toStdString();
    EXPECT_EQ(appTranslator().locale(), QStringLiteral("en"));
    EXPECT_EQ(started.app->layoutDirection(), Qt::LeftToRight);
    // The app goes first: while it lives it holds the data folder, and the next bootstrap() would
    // answer that a copy is already running.
    started.app.reset();
    LocalDatabaseService::resetInstance();

    {
        QSettings s(store, QSettings::IniFormat);
        s.setValue(QStringLiteral("locale"), QStringLiteral("fr"));
    }
    started = bootstrap();
    ASSERT_TRUE(started.app);
    EXPECT_EQ(appTranslator().locale(), QStringLiteral("ar"));
}

TEST_F(BootstrapTest, AnUnusableDataFolderFailsWithAReasonInsteadOfAWindow) {
    // A file where the data folder should be: the launcher database cannot be created.
    QDir().mkpath(platform_.path(QString()));
    QFile blocker(platform_.appDataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    BootstrapResult started = bootstrap();
    EXPECT_FALSE(started.app);
    // The shop reads in Arabic what happened and what to do; the system's words go to the log.
    EXPECT_TRUE(started.error.startsWith(QStringLiteral("تعذر فتح بيانات البرنامج"))) << started.error.toStdString();
    EXPECT_TRUE(started.error.contains(QStringLiteral("ثم شغّل البرنامج من جديد")));
    QString words = started.error;
    // The message quotes the folder, whose path may hold Latin letters, so the path is taken out
    // before the rest is searched for any.
    words.remove(QDir::toNativeSeparators(platform_.appDataFolder()));
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << words.toStdString();
    EXPECT_FALSE(started.detail.isEmpty());
    EXPECT_NE(started.detail, started.error);
}

TEST_F(BootstrapTest, ASecondCopyOnTheSameDataFolderSaysItIsRunningAndBringsNothingUp) {
    BootstrapResult first = bootstrap();
    ASSERT_TRUE(first.app) << first.error.toStdString();
    // Drops the database instance alone; `first.app` stays alive and keeps the folder taken. With
    // no instance left over from the first start, the throw expected below shows that the second
    // start made none.
    LocalDatabaseService::resetInstance();

    BootstrapResult second = bootstrap();
    EXPECT_FALSE(second.app);
    EXPECT_TRUE(second.alreadyRunning);
    EXPECT_EQ(second.error, QStringLiteral("Dovrel Pos يعمل بالفعل على هذا الجهاز. استخدم نافذته "
                                           "المفتوحة."));
    // It opened nothing of the folder.
    EXPECT_THROW(LocalDatabaseService::instance(), std::logic_error);

    // Once the first copy has gone, the folder is free again.
    first.app.reset();
    BootstrapResult third = bootstrap();
    EXPECT_TRUE(third.app) << third.error.toStdString();
    EXPECT_FALSE(third.alreadyRunning);
}

TEST_F(BootstrapTest, ADamagedLauncherFileIsNamedWithItsFolderAndLeftAsItIs) {
    QDir().mkpath(platform_.appDataFolder());
    const QString path =
        QDir(platform_.appDataFolder()).filePath(QStringLiteral("dovrel_pos_local.sqlite"));
    // The text has 16 characters, so the file is 8192 bytes long: neither empty nor beginning with
    // SQLite's header.
    const QByteArray damaged = QByteArray("not a database, ").repeated(512);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    BootstrapResult started = bootstrap();
    EXPECT_FALSE(started.app);
    EXPECT_FALSE(started.alreadyRunning);
    EXPECT_TRUE(started.error.contains(QStringLiteral("«dovrel_pos_local.sqlite»")))
        << started.error.toStdString();
    EXPECT_TRUE(started.error.contains(
        QStringLiteral("«%1»").arg(QDir::toNativeSeparators(platform_.appDataFolder()))))
        << started.error.toStdString();
    EXPECT_TRUE(started.error.contains(QStringLiteral("نسخة احتياطية")));

    // Read back and compared byte for byte, so a start that repaired, replaced or emptied the file
    // would fail here.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST(Translator, MissingKeysShowTheKeyNotTheOtherLanguage) {
    test::TestPlatform platform;
    Translator translator(platform.path(QStringLiteral("t.ini")));
    translator.initialize();
    EXPECT_EQ(translator.tr(QStringLiteral("customers.types.supplier")), QStringLiteral("مورد"));
    EXPECT_EQ(translator.tr(QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
    // A refused language is told by the return value; the accepted one below is what the file has
    // to keep.
    EXPECT_FALSE(translator.setLocale(QStringLiteral("de")));
    ASSERT_TRUE(translator.setLocale(QStringLiteral("en")));
    EXPECT_EQ(translator.tr(QStringLiteral("customers.types.supplier")), QStringLiteral("Supplier"));

    // Built on the same file while `translator` is still alive, so the language has to be stored
    // without waiting for the first one to be destroyed.
    Translator again(platform.path(QStringLiteral("t.ini")));
    again.initialize();
    EXPECT_EQ(again.locale(), QStringLiteral("en"));
}

}  // namespace
}  // namespace dovrel
