/*
 * Implements the test setup declared in the header: application names and test-mode paths, the
 * reversible data protection, and the swap of the global platform services that TestPlatform makes
 * and later undoes.
 */
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace dovrel::test {

void prepareTestApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Dovrel Pos"));
    QCoreApplication::setApplicationName(QStringLiteral("Dovrel Pos"));
    // Nothing a test does may reach the real user's folders or settings.
    QStandardPaths::setTestModeEnabled(true);
}

QByteArray FakeDataProtection::protect(const QByteArray& secret) {
    QByteArray out = "fake:" + secret;
    // Starts at 5, the length of "fake:", so the marker stays readable while the rest is XORed:
    // 'A' (0x41) becomes 0x1b.
    for (qsizetype i = 5; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ 0x5a);
    return out;
}

std::optional<QByteArray> FakeDataProtection::unprotect(const QByteArray& protectedData) {
    if (!protectedData.startsWith("fake:")) return std::nullopt;
    QByteArray out = protectedData.mid(5);
    // XOR with the same byte undoes protect(): 0x1b becomes 0x41 again.
    for (auto& c : out) c = static_cast<char>(c ^ 0x5a);
    return out;
}

TestPlatform::TestPlatform(TimePoint start)
    : clock_(std::make_shared<FakeClock>(start)),
      dialogs_(std::make_shared<FakeFileDialogs>()),
      shell_(std::make_shared<FakeShell>()),
      previous_(platform()) {
    // previous_ was filled in the initializer list, before setPlatform() replaces the services it
    // holds.
    PlatformServices s;
    s.clock = clock_;
    s.folders = std::make_shared<FakeStandardFolders>(appDataFolder());
    s.fileDialogs = dialogs_;
    s.shell = shell_;
    s.dataProtection = std::make_shared<FakeDataProtection>();
    setPlatform(std::move(s));
}

TestPlatform::~TestPlatform() { setPlatform(previous_); }

}  // namespace dovrel::test
