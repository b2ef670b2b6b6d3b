#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace dovrel::test {

// A CUPS scheduler of the test's own, listening only on a socket in a temporary folder, with
// the environment pointed at it. Stopped by its pid when it goes.
class PrivateCupsServer {
public:
    static bool available();

    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool isRunning() const { return running_; }
    QString socketPath() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    // A queue without a driver: the device gets the document as it was sent.
    bool addRawQueue(const QString& name, const QString& deviceUri);
    // A queue with the generic PDF driver: the server's filters cut the pages and make the
    // copies a job asks for, and the device gets a PDF. False when the driver is not installed.
    bool addDriverQueue(const QString& name, const QString& deviceUri);
    bool setDefault(const QString& name);

private:
    bool admin(const QStringList& arguments);

    QTemporaryDir dir_;
    QProcess scheduler_;
    bool running_ = false;
};

}  // namespace dovrel::test
