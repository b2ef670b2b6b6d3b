/*
 * Runs a private cupsd for printing tests and drives it through lpadmin. The constructor lays out
 * a temporary folder, writes both configuration files, points CUPS_SERVER at the socket, starts
 * the scheduler and polls until the socket answers. That variable is shared by the whole process:
 * the lpadmin children inherit it, which is how queue changes reach this scheduler. The destructor
 * stops the scheduler and clears the variable.
 */
#include "support/private_cups_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <cups/cups.h>

namespace dovrel::test {

namespace {

const QString kScheduler = QStringLiteral("/usr/sbin/cupsd");
const QString kAdmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

bool PrivateCupsServer::available() {
    return QFileInfo(kScheduler).isExecutable() && QFileInfo(kAdmin).isExecutable();
}

PrivateCupsServer::PrivateCupsServer() {
    const QDir root(dir_.path());
    for (const char* sub : {"conf", "spool", "cache", "state", "logs"}) {
        root.mkpath(QString::fromLatin1(sub));
    }
    // Filters and backends run as the lp user and must reach the spool.
    for (const QString& path : {root.path(), root.filePath(QStringLiteral("spool"))}) {
        // QTemporaryDir creates its folder for the owner alone, so the root must be opened as
        // well; otherwise another user could not pass through it to the spool.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
    }
    const QString conf = root.filePath(QStringLiteral("conf/cupsd.conf"));
    const QString files = root.filePath(QStringLiteral("conf/cups-files.conf"));
    // A Listen value that is a path makes cupsd open a local socket instead of a network port. The
    // policy asks for no authentication, so lpadmin can change queues without a password.
    writeFile(conf, QStringLiteral("Listen %1\nBrowsing No\nLogLevel warn\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                   "  </Limit>\n</Policy>\n")
                        .arg(socketPath()));
    // One arg() call replaces every %1, so all these paths share the same root.
    writeFile(files, QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                    "StateDir %1/state\nTempDir %1/spool\n"
                                    "ErrorLog %1/logs/error_log\nAccessLog %1/logs/access_log\n"
                                    "PageLog %1/logs/page_log\n")
                         .arg(root.path()));

    // Set before anything is started, because a QProcess child takes its environment at start.
    qputenv("CUPS_SERVER", socketPath().toUtf8());
    cupsSetServer(nullptr);  // forget a server this thread asked before
    // With -f cupsd stays in the foreground and remains the direct child that the destructor can
    // signal.
    scheduler_.start(kScheduler, {QStringLiteral("-f"), QStringLiteral("-c"), conf,
                                  QStringLiteral("-s"), files});
    if (!scheduler_.waitForStarted(5000)) return;
    // A started process may not be listening yet, so the socket is tried for up to 10 seconds; on
    // timeout running_ stays false.
    running_ = QTest::qWaitFor(
        [this] {
            QLocalSocket probe;
            probe.connectToServer(socketPath());
            return probe.waitForConnected(100);
        },
        10000);
}

PrivateCupsServer::~PrivateCupsServer() {
    if (scheduler_.state() != QProcess::NotRunning) {
        scheduler_.terminate();
        // The final wait collects a killed process and returns at once if it has already finished.
        if (!scheduler_.waitForFinished(5000)) scheduler_.kill();
        scheduler_.waitForFinished(1000);
    }
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool PrivateCupsServer::addRawQueue(const QString& name, const QString& deviceUri) {
    // The order matters: after -p, -E enables the queue and accepts jobs, while before it -E would
    // ask for encryption.
    return admin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                  deviceUri});
}

bool PrivateCupsServer::addDriverQueue(const QString& name, const QString& deviceUri) {
    return QFileInfo::exists(kPdfDriver) &&
           admin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), deviceUri,
                  QStringLiteral("-P"), kPdfDriver});
}

bool PrivateCupsServer::setDefault(const QString& name) {
    return admin({QStringLiteral("-d"), name});
}

bool PrivateCupsServer::admin(const QStringList& arguments) {
    QProcess process;
    process.start(kAdmin, arguments);
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    // Failing to start or running past 10 seconds also gives false.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace dovrel::test
