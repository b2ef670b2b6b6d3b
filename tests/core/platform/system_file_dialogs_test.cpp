#include "core/i18n/qt_translations.h"
#include "core/platform/file_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class SystemFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // A home of the test's own: the user's documents folder lies there, never in the real
        // home (standard paths in test mode read no desktop settings, only the home).
        if (qEnvironmentVariableIsSet("HOME")) previousHome_ = qgetenv("HOME");
        ASSERT_TRUE(qputenv("HOME", env.path(u"home"_s).toUtf8()));
        ASSERT_EQ(documents(), env.path(u"home/Documents"_s));
        ASSERT_TRUE(QDir().mkpath(documents()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
        // The program may be started anywhere; a dialog never starts there.
        ASSERT_TRUE(QDir::setCurrent(env.path(QString())));
    }
    void TearDown() override {
        if (previousHome_) {
            qputenv("HOME", *previousHome_);
        } else {
            qunsetenv("HOME");
        }
        installQtTranslations(u"en"_s);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    static QString documents() {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString elsewhere() const { return env.path(u"exports"_s); }

    // Runs `inDialog` on the file dialog that `call` opens; `inDialog` closes it.
    template <typename Call>
    auto withDialog(Call call, const std::function<void(QFileDialog&)>& inDialog) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
                }
                return dialog != nullptr;
            }, 5000));
            if (!dialog) return;
            seen = true;
            inDialog(*dialog);
        });
        auto result = call();
        EXPECT_TRUE(seen);
        return result;
    }

    test::TestPlatform env;
    SystemFileDialogs dialogs;
    std::optional<QByteArray> previousHome_;
};

TEST_F(SystemFileDialogsTest, QtsOwnTextsReadInArabicOnceItsTranslationsAreInstalled) {
    ASSERT_TRUE(installQtTranslations(u"ar"_s));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"اعثر في:"_s);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), u"ا&سم الملفّ:"_s);
    // English takes Qt's own texts back.
    ASSERT_TRUE(installQtTranslations(u"en"_s));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Look in:"_s);
}

// The first dialog starts in the documents folder, never the working folder; the next one
// where the last file was chosen.
TEST_F(SystemFileDialogsTest, DialogsStartInTheDocumentsFolderThenWhereTheLastFileWas) {
    ASSERT_TRUE(installQtTranslations(u"ar"_s));
    const QString target = elsewhere() + u"/report.csv"_s;
    const std::optional<QString> saved = withDialog(
        [&] { return dialogs.saveFile(u"حفظ الملف"_s, u"report.csv"_s, {u"csv"_s}); },
        [&](QFileDialog& d) {
            EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(documents()).canonicalPath());
            EXPECT_EQ(d.findChild<QLabel*>(u"lookInLabel"_s)->text(), u"اعثر في:"_s);
            EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
            d.selectFile(target);
            static_cast<QDialog&>(d).accept();  // public on the base
        });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(QFileInfo(*saved).absolutePath(), QFileInfo(target).absolutePath());

    QFile workbook(elsewhere() + u"/items.xlsx"_s);
    ASSERT_TRUE(workbook.open(QIODevice::WriteOnly));
    workbook.close();
    const std::optional<QString> opened = withDialog(
        [&] { return dialogs.openFile(u"اختيار ملف Excel"_s, {u"xlsx"_s, u"xls"_s}); },
        [&](QFileDialog& d) {
            EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(elsewhere()).canonicalPath());
            d.reject();
        });
    EXPECT_EQ(opened, std::nullopt);
    // A folder that is gone gives way to the documents again.
    ASSERT_TRUE(QDir(elsewhere()).removeRecursively());
    withDialog([&] { return dialogs.saveFile(u"حفظ الملف"_s, u"x.csv"_s, {u"csv"_s}); },
               [&](QFileDialog& d) {
                   EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(documents()).canonicalPath());
                   d.reject();
               });
}

}  // namespace
}  // namespace dovrel
