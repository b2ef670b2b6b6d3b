#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

struct ProgramRun {
    // -1 stays when the run could not be set up or did not finish; -2 stands for a crash. Neither
    // can be mistaken for the program's own 0 or 1.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program copied into its own folder (with or without a data folder holding the stand-in
// app) and started from a different working folder.
class InstalledProgram {
public:
    explicit InstalledProgram(bool withApp) {
        QDir().mkpath(dir_.filePath(QStringLiteral("bin")));
        QDir().mkpath(dir_.filePath(QStringLiteral("elsewhere")));
        program_ = dir_.filePath(QStringLiteral("bin/dovrel_pos"));
        // The copy keeps the file's permissions, so it can be executed.
        ok_ = QFile::copy(QStringLiteral(DOVREL_POS_PROGRAM), program_);
        if (withApp) {
            // A failed step keeps ok_ false, and the steps after it are skipped.
            ok_ = ok_ && QDir().mkpath(dir_.filePath(QStringLiteral("bin/data"))) &&
                  QFile::copy(QStringLiteral(DOVREL_FAKE_APP_LIBRARY),
                              dir_.filePath(QStringLiteral("bin/data/libapp.so")));
        }
    }
    bool ok() const { return ok_ && dir_.isValid(); }

    // Runs the program on one screen of `screen` (the offscreen platform's own when empty).
    ProgramRun run(const QStringList& arguments, const QString& mode, QSize screen = {}) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString platform = QStringLiteral("offscreen");
        if (!screen.isEmpty()) {
            const QString config = dir_.filePath(QStringLiteral("screens.json"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly)) return {};
            // Describes a single screen at the origin with a device pixel ratio of 1, so the sizes
            // the app prints are the pixels given here.
            file.write(QStringLiteral(R"({"screens": [{"name": "shop", "x": 0, "y": 0, "width": %1, )"
                                      R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(screen.width())
                           .arg(screen.height())
                           .toUtf8());
            file.close();
            platform += QStringLiteral(":configfile=") + config;
        }
        // These settings go to the child process only; the environment of the test itself is
        // unchanged.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("DOVREL_FAKE_APP_MODE"), mode);
        // A private home: nothing the program does may reach the real user's folders.
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("home/data")));
        process.setProcessEnvironment(environment);
        // The data folder lies beside the program and not here, so a lookup relative to the
        // working folder would fail.
        process.setWorkingDirectory(dir_.filePath(QStringLiteral("elsewhere")));
        process.start(program_, arguments);
        ProgramRun result;
        if (!process.waitForFinished(30000)) {
            process.kill();
            // Waits for the killed process to end before the QProcess object is destroyed.
            process.waitForFinished();
            return result;
        }
        // exitCode() means something only after a normal exit, so a crash gets its own value.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private:
    QTemporaryDir dir_;
    QString program_;
    bool ok_ = false;
};

// The window opens at 1280x720 on a screen with room for it, and fills a screen without.
TEST(Program, StartsTheAppBesideItAndEndsWhenTheWindowCloses) {
    // Without room the height loses 32 pixels to the title bar: 720 gives 688 and 768 gives 736.
    // The width is the screen's own, so the 1024 screen narrows the window from 1280.
    const struct {
        QSize screen;
        QString shown;
    } cases[] = {
        {{1920, 1080}, QStringLiteral("shown 1280x720")},
        // No room: it is shown at the screen's free area under a title bar, maximised.
        {{1280, 720}, QStringLiteral("shown 1280x688")},
        {{1024, 768}, QStringLiteral("shown 1024x736")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        InstalledProgram installed(true);
        ASSERT_TRUE(installed.ok());
        // The last argument is empty on purpose: it must survive the whole way and be printed as
        // "argument:".
        const ProgramRun run = installed.run(
            {QStringLiteral("--switch"), QStringLiteral("two words"), QString()}, QStringLiteral("close"),
            c.screen);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Joined into one string, so a mismatch prints both sequences readably, and the order of
        // the lines is checked too.
        EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('|')).toStdString(),
                  QStringList({QStringLiteral("argument:--switch"), QStringLiteral("argument:two words"),
                               QStringLiteral("argument:"), QStringLiteral("registrar:printing"), c.shown})
                      .join(QLatin1Char('|'))
                      .toStdString());
    }
}

TEST(Program, AnExceptionThatEscapesASlotIsReportedAndTheProgramGoesOn) {
    InstalledProgram installed(true);
    ASSERT_TRUE(installed.ok());
    // In this mode the app throws on the first turn after it is shown, prints "still running" 300
    // ms after showing and closes the window at 400 ms.
    const ProgramRun run = installed.run({}, QStringLiteral("throw"));
    // A clean exit shows that the program ended through the closed window and not through the
    // exception.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Dovrel Pos: an action failed and was stopped: fake failure in a slot")))
        << run.err.toStdString();
    // Printed well after the throw, so it proves the event loop survived.
    EXPECT_TRUE(run.out.contains(QStringLiteral("still running"))) << run.out.toStdString();
}

TEST(Program, EndsWithCodeOneAndAReasonWhenTheAppCannotStart) {
    struct Case {
        const char* name;
        bool withApp;
        QString mode;
        QString reason;
    };
    // The first reason holds only the end of the path, since the temporary folder before it
    // differs on each run.
    const Case cases[] = {
        {"no data folder", false, QString(), QStringLiteral("/bin/data/libapp.so is missing")},
        {"app refuses", true, QStringLiteral("fail"), QStringLiteral("fake app refused to start")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledProgram installed(c.withApp);
        ASSERT_TRUE(installed.ok());
        const ProgramRun run = installed.run({}, c.mode);
        // No window is shown in these cases, so the program has to end by itself; a hang would
        // give -1 after the 30 second limit.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Dovrel Pos could not start: ")) &&
                    run.err.contains(c.reason))
            << run.err.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
