/*
 * Gives tests a controllable platform in place of the real one. Constructing a TestPlatform
 * installs the fakes globally, so code that asks platform() gets them, while the test steers and
 * inspects the same objects through clock(), fileDialogs() and shell(). Destroying it puts the
 * earlier services back, so nested instances must end in reverse order of creation.
 */
#pragma once

#include "core/platform/platform_services.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace dovrel::test {

// Names, fonts and a private home for the whole test program.
void prepareTestApplication();

// Time stands still until a test calls set() or advance(), so time-dependent results are
// repeatable.
class FakeClock final : public Clock {
public:
    explicit FakeClock(TimePoint start) : now_(start) {}
    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::microseconds d) { now_ += d; }

private:
    TimePoint now_;
};

class FakeStandardFolders final : public StandardFolders {
public:
    explicit FakeStandardFolders(QString appData) : appData_(std::move(appData)) {}
    QString appDataFolder() const override { return appData_; }
    // Lies inside the app-data folder, so downloads stay within the test's folder too; the path is
    // only composed here, not created.
    QString downloadsFolder() const override { return appData_ + QStringLiteral("/downloads"); }

private:
    QString appData_;
};

// Answers without showing a dialog and records what was asked. Both methods share the counter and
// the last-call fields.
class FakeFileDialogs final : public FileDialogs {
public:
    // Stays in force for later calls until the test changes it.
    std::optional<QString> nextPath;  // none: the user cancels
    QString lastTitle;
    QString lastSuggestedName;
    QStringList lastExtensions;
    int calls = 0;

    std::optional<QString> saveFile(const QString& title, const QString& suggestedName,
                                    const QStringList& extensions) override {
        ++calls;
        lastTitle = title;
        lastSuggestedName = suggestedName;
        lastExtensions = extensions;
        return nextPath;
    }
    // Leaves lastSuggestedName alone, so it still holds the value of the latest saveFile().
    std::optional<QString> openFile(const QString& title, const QStringList& extensions) override {
        ++calls;
        lastTitle = title;
        lastExtensions = extensions;
        return nextPath;
    }
};

// Records each request and reports success without launching anything.
class FakeShell final : public Shell {
public:
    QList<QUrl> openedUrls;
    QStringList startedFiles;
    bool openUrl(const QUrl& url) override {
        openedUrls << url;
        return true;
    }
    bool startFile(const QString& path) override {
        startedFiles << path;
        return true;
    }
};

// Reversible stand-in for the system's protection; marks its output so tests can tell.
class FakeDataProtection final : public DataProtection {
public:
    QByteArray protect(const QByteArray& secret) override;
    // Returns none when the "fake:" marker is missing, so unprotected data is refused rather than
    // garbled.
    std::optional<QByteArray> unprotect(const QByteArray& protectedData) override;
};

// A temporary app-data folder and fake services installed for one test; restores on exit.
class TestPlatform {
public:
    explicit TestPlatform(TimePoint start = localTime(2026, 4, 19, 10, 30, 0));
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Only composes the path; the subfolder is not created here.
    QString appDataFolder() const { return dir_.path() + QStringLiteral("/appdata"); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    FakeClock& clock() { return *clock_; }
    FakeFileDialogs& fileDialogs() { return *dialogs_; }
    FakeShell& shell() { return *shell_; }

private:
    // Declared first because the constructor needs its path for the fake folders; it is also
    // destroyed last, removing the files.
    QTemporaryDir dir_;
    // Ownership is shared with the installed services, which keeps the concrete fake types
    // reachable for the test.
    std::shared_ptr<FakeClock> clock_;
    std::shared_ptr<FakeFileDialogs> dialogs_;
    std::shared_ptr<FakeShell> shell_;
    PlatformServices previous_;
};

}  // namespace dovrel::test
