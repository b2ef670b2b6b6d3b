#include "runner/host_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

const QString kFakeApp = QStringLiteral(DOVREL_FAKE_APP_LIBRARY);

// What the stand-in app was asked since the last call, one line each.
QStringList takeFakeAppRecord() {
    using TakeFn = const char* (*)();
    // Resolving by path reaches the copy of the library already loaded in this process, and so the
    // same record the window's app writes to.
    const auto take = reinterpret_cast<TakeFn>(QLibrary::resolve(kFakeApp, "fake_app_take_record"));
    if (take == nullptr) return {QStringLiteral("fake app not loaded")};
    // Skipping empty parts drops the piece after the last newline; an empty argument still shows,
    // as the line "argument:".
    return QString::fromUtf8(take()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

EngineProject fakeAppProject() {
    EngineProject project = EngineProject::FromDataFolder(QStringLiteral("data"));
    // Only the library is replaced; the other paths still point into the data folder.
    project.appLibraryPath = kFakeApp;
    return project;
}

class FakeAppMode {
public:
    // The app reads the variable when it starts, so the object must be alive during Open.
    explicit FakeAppMode(const char* mode) { qputenv("DOVREL_FAKE_APP_MODE", mode); }
    ~FakeAppMode() { qunsetenv("DOVREL_FAKE_APP_MODE"); }
};

// Runs the event loop for a while; true when something quit it first.
bool loopQuitWithin(int ms) {
    QEventLoop loop;
    // 7 only marks the timeout. A normal quit ends the loop with 0, so the two can be told apart.
    QTimer::singleShot(ms, &loop, [&loop] { loop.exit(7); });
    return loop.exec() != 7;
}

TEST(HostWindow, StartsTheAppHiddenAndShowsItOnTheNextTurnFillingTheWindow) {
    // Empties the record, which earlier tests in the same process may have filled.
    takeFakeAppRecord();
    EngineProject project = fakeAppProject();
    project.entrypointArguments = {"--switch", "two words", ""};
    HostWindow window(project);

    ASSERT_TRUE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(640, 360)))
        << window.StartError().toStdString();
    EXPECT_TRUE(window.StartError().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dovrel Pos"));
    QWidget* content = window.Content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parentWidget(), &window);
    EXPECT_EQ(window.focusWidget(), content);
    EXPECT_FALSE(window.isVisible());
    // The empty argument must arrive as well, and the registrar is asked for only after the app
    // has started.
    EXPECT_EQ(takeFakeAppRecord(),
              (QStringList{QStringLiteral("argument:--switch"), QStringLiteral("argument:two words"),
                           QStringLiteral("argument:"), QStringLiteral("registrar:printing")}));

    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized() || window.isMaximized());
    EXPECT_EQ(content->geometry(), window.ClientArea());
    // The app notes its own size when shown, so equality with the window's size proves it was
    // already fitted before it appeared.
    EXPECT_EQ(takeFakeAppRecord(),
              QStringList{QStringLiteral("shown %1x%2").arg(window.width()).arg(window.height())});

    window.resize(900, 500);
    // No events are processed in between: the content has to follow within the resize itself.
    EXPECT_EQ(content->geometry(), QRect(0, 0, 900, 500));
    EXPECT_TRUE(window.ShowNormal());  // it was visible already
}

TEST(HostWindow, OpensMaximisedInsideTheFreeAreaOfAScreenWithNoRoomForIt) {
    HostWindow window(fakeAppProject());
    const QRect freeArea = QGuiApplication::primaryScreen()->availableGeometry();
    // Asks for the whole free area, which leaves no room for a title bar on top of it.
    ASSERT_TRUE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), freeArea.size()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(freeArea.contains(window.frameGeometry()));
    EXPECT_EQ(window.Content()->geometry(), window.ClientArea());
}

TEST(HostWindow, ActivationFocusesTheContentWithoutTakingFocusFromInsideIt) {
    HostWindow window(fakeAppProject());
    ASSERT_TRUE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(640, 360)));
    QWidget* content = window.Content();
    auto* field = new QLineEdit(content);

    field->setFocus();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    // The field lies inside the content, so activation must leave the focus where the user had it.
    EXPECT_EQ(window.focusWidget(), field);

    field->clearFocus();
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(window.focusWidget(), content);
}

TEST(HostWindow, ClosingReleasesTheAppAndKeepsRunningUnlessToldToQuit) {
    HostWindow window(fakeAppProject());
    ASSERT_TRUE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(640, 360)));
    QCoreApplication::processEvents();
    // The pointer turns null when the widget is destroyed, so it can be checked after the window
    // has let go of it.
    const QPointer<QWidget> content = window.Content();
    ASSERT_TRUE(window.isVisible());

    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Content(), nullptr);
    // Closing with quit-when-closed set ends the program; the program test covers it.
    EXPECT_FALSE(loopQuitWithin(50));
    // Delivers pending deletions now, so the check does not depend on when a loop would get to
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(content.isNull());
}

TEST(HostWindow, SaysWhyTheAppCouldNotStart) {
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("libapp.so"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists under the right name, so the start passes the missing-file check and fails
    // at loading.
    file.write("not a library");
    file.close();

    struct Case {
        const char* name;
        QString library;
        std::string entrypoint;
        const char* mode;
        QString reason;
    };
    const Case cases[] = {
        {"missing library", QStringLiteral("/nonexistent/data/libapp.so"), "", "",
         QStringLiteral("the app library /nonexistent/data/libapp.so is missing")},
        {"not a library", junk, "", "", QStringLiteral("cannot load the app library")},
        {"no such entry", kFakeApp, "absent_main", "",
         QStringLiteral("has no entry point absent_main")},
        {"app refuses", kFakeApp, "", "fail",
         QStringLiteral("the app did not start: fake app refused to start")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unset again at the end of each round, so one case's mode cannot reach the next.
        FakeAppMode mode(c.mode);
        EngineProject project = fakeAppProject();
        project.appLibraryPath = c.library;
        project.entrypoint = c.entrypoint;
        HostWindow window(project);
        EXPECT_FALSE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(640, 360)));
        EXPECT_TRUE(window.StartError().contains(c.reason)) << window.StartError().toStdString();
        EXPECT_EQ(window.Content(), nullptr);
        // Gives a wrongly queued showing the chance to happen before visibility is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
    }
}

}  // namespace
}  // namespace dovrel
