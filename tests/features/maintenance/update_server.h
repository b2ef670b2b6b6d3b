#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace dovrel::test {

// A certificate for 127.0.0.1 made for one test and trusted only by the clients it is given to.
struct TestCertificate {
    QString certificatePath;
    QString keyPath;
    QSslCertificate certificate;

    // Writes the key and the certificate into `folder` with the openssl tool.
    static TestCertificate make(const QString& folder);
};

// Serves an update manifest and installer files on 127.0.0.1 at a free port, over HTTPS with the
// given certificate or over plain HTTP without one. Paths not scripted answer 404. Files are
// sent in chunks with their length, so a client sees its progress; a pause between chunks
// leaves time to cancel.
class UpdateServer {
public:
    explicit UpdateServer(const TestCertificate* certificate = nullptr);
    ~UpdateServer();  // stops
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    void start();
    void stop();
    // "https://127.0.0.1:<port>" or "http://..."; valid after start().
    QString baseUrl() const;
    QString url(const QString& path) const { return baseUrl() + path; }

    void serveJson(const QString& path, const nlohmann::ordered_json& body);
    void serveFile(const QString& path, const QByteArray& body,
                   std::chrono::milliseconds pausePerChunk = std::chrono::milliseconds(0));
    void serveStatus(const QString& path, int status);
    // The whole length is announced, then the connection is closed after `sentBytes`.
    void serveDroppedFile(const QString& path, const QByteArray& body, qsizetype sentBytes);

    int requestCount(const QString& path) const;
    // Whether any request carried this header.
    bool anyRequestHad(const QString& header) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dovrel::test
