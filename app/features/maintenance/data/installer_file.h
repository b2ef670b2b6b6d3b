#pragma once

#include <QString>

namespace dovrel {

// Checks on a downloaded installer file. Any read error counts as a failed check; the file is
// closed in every case.
class InstallerFile {
public:
    InstallerFile() = delete;

    // "MZ" in the first two of 64 bytes; the 32-bit little-endian value at offset 60 is greater
    // than 0 and at most the file size minus 4, and the 4 bytes there are "PE\0\0".
    static bool looksLikeWindowsExecutable(const QString& path);
    // An ELF program: 0x7F "ELF".
    static bool looksLikeLinuxExecutable(const QString& path);
    // The program format of the system this build runs on.
    static bool looksLikeInstallerForThisSystem(const QString& path);
    // What a file that fails looksLikeInstallerForThisSystem is called.
    static QString notAnInstallerMessage();

    // SHA-256 over the file read as a stream, lower-case hexadecimal; empty when it cannot be
    // read. Blocking: run it off the UI thread.
    static QString sha256Of(const QString& path);
    // Owner may run it (the download is written without that right).
    static bool makeRunnable(const QString& path);
};

}  // namespace dovrel
