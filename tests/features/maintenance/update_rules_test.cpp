/*
 * These tests cover the rules an update passes through: reading the release manifest, comparing it
 * with the running version, naming the installer file and checking its digest and format. The
 * version, manifest and naming rules work on plain values, so their tests are tables of inputs and
 * expected results. The file checks read from disk, so their tests write small files into a
 * temporary folder that is removed at the end of the test.
 */
#include "features/maintenance/data/installer_file.h"
#include "features/maintenance/domain/app_release_info.h"
#include "features/maintenance/domain/installer_target.h"
#include "features/maintenance/domain/version_comparison.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Sets the two fields that the comparison and the file name are tested with. The others keep their
// defaults.
AppReleaseInfo release(const QString& version, int build) {
    AppReleaseInfo r;
    r.version = version;
    r.buildNumber = build;
    return r;
}

TEST(VersionComparisonTest, ReleasesAgainstTheRunningBuild) {
    struct Case {
        QString version;
        int build;
        bool newer;
    };
    // The running program is 1.0.28 build 29. The version decides first and the build number
    // counts between equal versions: build 30 of 1.0.28 is newer, but build 99 of 1.0.27 is not.
    const Case cases[] = {
        {u"1.0.28"_s, 29, false},   // the same build
        {u"1.0.28"_s, 30, true},    // a later build of the same version
        {u"v1.0.29"_s, 0, true},    // a leading v
        {u"1.0.28-beta"_s, 0, false},
        {u"1.0.28-beta"_s, 99, false},  // a pre-release of the running version is older
        {u"1.0.27"_s, 99, false},
        {u"1.0.28.1"_s, 0, true},   // four parts
        {u"1.1"_s, 0, true},        // missing parts count 0
        {u"2"_s, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionComparison::isReleaseNewer(release(c.version, c.build), u"1.0.28"_s, 29),
                  c.newer)
            << c.version.toStdString() << " build " << c.build;
    }
}

TEST(VersionComparisonTest, PiecesAndPreReleases) {
    // The leading v and everything from the hyphen on are dropped, and a part that is not a number
    // counts as 0, so "v1.2.x-rc1" gives 1, 2, 0.
    EXPECT_EQ(VersionComparison::splitVersion(u"v1.2.x-rc1"_s), (QList<int>{1, 2, 0}));
    // The text after the first hyphen, trimmed and in lower case. Later hyphens belong to it, so
    // "RC-2 " becomes "rc-2".
    EXPECT_EQ(VersionComparison::preRelease(u"1.0-RC-2 "_s), u"rc-2"_s);
    EXPECT_FALSE(VersionComparison::preRelease(u"1.0"_s).has_value());
    EXPECT_EQ(VersionComparison::compare(u"1.0-alpha"_s, u"1.0-beta"_s), -1);
    EXPECT_EQ(VersionComparison::compare(u"1.0-beta"_s, u"1.0-BETA"_s), 0);
    // With equal numbers, the version without a pre-release part ranks above the one that has it.
    EXPECT_EQ(VersionComparison::compare(u"1.0"_s, u"1.0-rc"_s), 1);
    EXPECT_EQ(VersionComparison::compare(u"1.0.0"_s, u"1"_s), 0);
    // Parts are compared as numbers. As text, "1.10" would sort before "1.9".
    EXPECT_EQ(VersionComparison::compare(u"1.10"_s, u"1.9"_s), 1);
}

TEST(AppReleaseInfoTest, ReadsTheManifestForms) {
    const Json top = {{"latest",
                       {{"latest_version", " 1.0.29 "},
                        {"build", 30},
                        {"notes", "إصلاحات"},
                        {"download_url", "https://u.example/setup.exe"},
                        {"sha256", "ABC"}}}};
    const AppReleaseInfo a = AppReleaseInfo::fromResponse(top);
    // The version loses its surrounding spaces, while the checksum keeps its upper case. Letter
    // case is dealt with later, when digests are compared.
    EXPECT_EQ(a, (AppReleaseInfo{u"1.0.29"_s, 30, u"إصلاحات"_s, u"https://u.example/setup.exe"_s,
                                 u"ABC"_s}));

    // data, updates, latest: keys the release lacks come from the level above it.
    const Json nested = {{"data",
                          {{"latest_version", "1.0.30"},
                           {"build", "31"},
                           {"download_url", "https://u.example/base.exe"},
                           {"sha256", "def"},
                           {"updates", {{"latest", {{"latest_version", ""}, {"notes", "n"}}}}}}}};
    const AppReleaseInfo b = AppReleaseInfo::fromResponse(nested);
    // The release has a blank version, so 1.0.30 comes from the level above. The build, address
    // and checksum are absent from it and come from there too, with the build read from the text
    // "31". The notes are its own.
    EXPECT_EQ(b, (AppReleaseInfo{u"1.0.30"_s, 31, u"n"_s, u"https://u.example/base.exe"_s,
                                 u"def"_s}));

    // A key present in the release wins even when blank; only the version falls back.
    const Json blankAddress = {{"download_url", "https://u.example/base.exe"},
                               {"latest", {{"latest_version", "1.0.29"}, {"download_url", " "}}}};
    // The address is trimmed to nothing and does not fall back to base.exe. Qt treats a null and
    // an empty string as equal, so either would pass here.
    EXPECT_EQ(AppReleaseInfo::fromResponse(blankAddress).downloadUrl, QString());
}

TEST(AppReleaseInfoTest, MissingOrOddValuesTakeTheirDefaults) {
    const AppReleaseInfo empty = AppReleaseInfo::fromResponse(Json::object());
    EXPECT_EQ(empty, (AppReleaseInfo{QString(), 0, u"يتوفر تحديث جديد للتطبيق."_s, QString(),
                                     QString()}));
    const Json odd = {{"latest", {{"latest_version", "1.0.29"}, {"build", "x"}, {"notes", "  "}}}};
    const AppReleaseInfo read = AppReleaseInfo::fromResponse(odd);
    // A build that cannot be read as a number becomes 0, the same value as a missing one.
    EXPECT_EQ(read.buildNumber, 0);
    EXPECT_EQ(read.notes, u"يتوفر تحديث جديد للتطبيق."_s);
}

TEST(InstallerTargetTest, FileNamesAndChecksums) {
    // The name joins version and build. Build 0 is written as "latest", and the space and the
    // slash become underscores, so the version cannot add a folder to the path.
    EXPECT_EQ(InstallerTarget::fileName(release(u"1.0.29"_s, 30)), u"DOVREL_POS_1.0.29_30.exe"_s);
    EXPECT_EQ(InstallerTarget::fileName(release(u"v1.0 beta/2"_s, 0)),
              u"DOVREL_POS_v1.0_beta_2_latest.exe"_s);
    EXPECT_TRUE(InstallerTarget::checksumMatches(u"ABCDEF01"_s, u"abcdef01"_s));
    // Two empty digests are equal as text but still do not match, so a missing checksum cannot
    // pass as a correct one.
    EXPECT_FALSE(InstallerTarget::checksumMatches(u""_s, u""_s));
    EXPECT_FALSE(InstallerTarget::checksumMatches(u"abcdef02"_s, u"abcdef01"_s));
}

// An "MZ" file of `size` bytes whose header offset (at 60) is `offset`, with "PE\0\0" there
// when it fits.
QByteArray portableExecutable(qint64 size, quint32 offset) {
    QByteArray bytes(size, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The offset fills bytes 60 to 63 in little-endian order whatever the host's own order, so
    // `size` must be at least 64.
    qToLittleEndian<quint32>(offset, bytes.data() + 60);
    if (offset + 4 <= size) bytes.replace(offset, 4, QByteArray("PE\0\0", 4));
    return bytes;
}

TEST(InstallerFileTest, WindowsExecutableCheck) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool executable;
    };
    // Starts from the valid file and overwrites its signature, so the MZ mark and the header
    // offset are still in order when the check fails.
    const QByteArray notPe = [] {
        QByteArray b = portableExecutable(4096, 128);
        b.replace(128, 4, "XX\0\0");
        return b;
    }();
    const Case cases[] = {
        {"valid", portableExecutable(4096, 128), true},
        {"header offset past the end", portableExecutable(2 * 1024 * 1024, 3 * 1024 * 1024), false},
        {"header offset zero", portableExecutable(4096, 0), false},
        {"no PE signature", notPe, false},
        {"shorter than 64 bytes", QByteArray("MZ"), false},
        {"no MZ", QByteArray(4096, 'x'), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes Qt's write buffer. Without it the check could open a file that is still
        // empty on disk.
        file.close();
        EXPECT_EQ(InstallerFile::looksLikeWindowsExecutable(path), c.executable) << c.name;
    }
    // A file that cannot be opened gives false, the same answer as a file of the wrong format.
    EXPECT_FALSE(InstallerFile::looksLikeWindowsExecutable(dir.filePath(u"missing"_s)));
}

TEST(InstallerFileTest, DigestIsStreamedLowerCaseHex) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"file"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    EXPECT_EQ(InstallerFile::sha256Of(path),
              u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    // An unreadable file gives an empty string, which the checksum comparison above does not
    // accept as a match.
    EXPECT_EQ(InstallerFile::sha256Of(dir.filePath(u"missing"_s)), QString());
}

}  // namespace
}  // namespace dovrel
