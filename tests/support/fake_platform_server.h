#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace dovrel::test {

// A platform API server for tests: HTTP on 127.0.0.1 at a free port, served from its own
// thread. Each route (method and path) answers as scripted, the same way every time until
// scripted again; other routes answer 404 {"message":"Not found"}. Every request is recorded.
//
//   FakePlatformServer server;            // start() in SetUp, stop() in TearDown
//   server.on("GET", "/api/client-config", FakePlatformServer::Answer::json(200, {...}));
//   ApiClient client(server.baseUrl());
//   ... server.requests().last().header("Authorization") ...
class FakePlatformServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QByteArray contentEncoding;  // sent as Content-Encoding when set; the body is as given
        std::chrono::milliseconds delay{0};
        bool dropConnection = false;

        static Answer json(int status, const nlohmann::ordered_json& body);
        static Answer text(int status, const QByteArray& body);
        // The connection is closed without any answer.
        static Answer closeConnection();
        // The same answer, sent after waiting (ends early when the server stops).
        Answer after(std::chrono::milliseconds wait) const;
    };

    struct Request {
        QString method;
        QString path;   // without the query
        QString query;  // raw text after "?", empty when none
        QList<std::pair<QString, QString>> headers;
        QByteArray body;

        // The first header of that name, any case; none when absent.
        std::optional<QString> header(const QString& name) const;
        nlohmann::ordered_json json() const;  // the body parsed; throws when it is not JSON
    };

    FakePlatformServer();
    ~FakePlatformServer();  // stops
    FakePlatformServer(const FakePlatformServer&) = delete;
    FakePlatformServer& operator=(const FakePlatformServer&) = delete;

    void start();
    void stop();
    // "http://127.0.0.1:<port>"; valid after start().
    QString baseUrl() const;

    void on(const QString& method, const QString& path, Answer answer);
    QList<Request> requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dovrel::test
