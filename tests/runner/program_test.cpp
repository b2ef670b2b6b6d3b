#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

struct ProgramRun {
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
        ok_ = QFile::copy(QStringLiteral(DOVREL_POS_PROGRAM), program_);
        if (withApp) {
            ok_ = ok_ && QDir().mkpath(dir_.filePath(QStringLiteral("bin/data"))) &&
                  QFile::copy(QStringLiteral(DOVREL_FAKE_APP_LIBRARY),
                              dir_.filePath(QStringLiteral("bin/data/libapp.so")));
        }
    }
    bool ok() const { return ok_ && dir_.isValid(); }

    ProgramRun run(const QStringList& arguments, const QString& mode) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DOVREL_FAKE_APP_MODE"), mode);
        // A private home: nothing the program does may reach the real user's folders.
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("home/data")));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.filePath(QStringLiteral("elsewhere")));
        process.start(program_, arguments);
        ProgramRun result;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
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

TEST(Program, StartsTheAppBesideItAndEndsWhenTheWindowCloses) {
    InstalledProgram installed(true);
    ASSERT_TRUE(installed.ok());
    const ProgramRun run = installed.run(
        {QStringLiteral("--switch"), QStringLiteral("two words"), QString()}, QStringLiteral("close"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("argument:--switch"), QStringLiteral("argument:two words"),
                           QStringLiteral("argument:"), QStringLiteral("registrar:printing"),
                           QStringLiteral("shown 1280x720")}));
}

TEST(Program, AnExceptionThatEscapesASlotIsReportedAndTheProgramGoesOn) {
    InstalledProgram installed(true);
    ASSERT_TRUE(installed.ok());
    const ProgramRun run = installed.run({}, QStringLiteral("throw"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Dovrel Pos: an action failed and was stopped: fake failure in a slot")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("still running"))) << run.out.toStdString();
}

TEST(Program, EndsWithCodeOneAndAReasonWhenTheAppCannotStart) {
    struct Case {
        const char* name;
        bool withApp;
        QString mode;
        QString reason;
    };
    const Case cases[] = {
        {"no data folder", false, QString(), QStringLiteral("/bin/data/libapp.so is missing")},
        {"app refuses", true, QStringLiteral("fail"), QStringLiteral("fake app refused to start")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledProgram installed(c.withApp);
        ASSERT_TRUE(installed.ok());
        const ProgramRun run = installed.run({}, c.mode);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Dovrel Pos could not start: ")) &&
                    run.err.contains(c.reason))
            << run.err.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
