/*
 * This is a scriptable HTTP or HTTPS server that runs on its own thread inside the test process.
 * The test thread stores routes by path, and one catch-all handler counts each request, notes its
 * header names and answers from a copy of the route. Bodies go out chunk by chunk through a
 * callback, which is where pauses and early disconnects are produced. Routes, counts and header
 * names are shared between the threads under one mutex. Start the server before asking for its
 * address, as the port is chosen then.
 */
#include "features/maintenance/update_server.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace dovrel::test {

// Runs the openssl tool to make a self-signed certificate valid for two days, with an unencrypted
// P-256 key so that the server can load it without a passphrase. The address is also given as a
// subject alternative name, because clients check the host against that. Throws if the tool fails.
TestCertificate TestCertificate::make(const QString& folder) {
    TestCertificate made;
    made.keyPath = folder + QStringLiteral("/update-server.key");
    made.certificatePath = folder + QStringLiteral("/update-server.crt");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   made.keyPath, QStringLiteral("-out"), made.certificatePath});
    // The wait also returns false when the tool could not be started, so a machine without openssl
    // ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        throw std::runtime_error("openssl could not make the test certificate: " +
                                 openssl.readAllStandardError().toStdString());
    }
    const QList<QSslCertificate> read = QSslCertificate::fromPath(made.certificatePath);
    // Exactly one certificate is expected. An empty list means that the file is missing or could
    // not be parsed.
    if (read.size() != 1) throw std::runtime_error("the test certificate could not be read");
    made.certificate = read.first();
    return made;
}

namespace {

// What one path answers. `pause` is waited before each chunk, and `dropAfter` is the number of
// body bytes after which the connection is broken off. Left empty, the whole body is sent.
struct Route {
    int status = 200;
    QByteArray body;
    std::string contentType;
    std::chrono::milliseconds pause{0};
    std::optional<size_t> dropAfter{};
};

}  // namespace

// `mutex` guards the routes, the counts and the header names. `stopping` is atomic because the
// body callback reads it without taking the lock.
struct UpdateServer::State {
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    QHash<QString, Route> routes;
    QHash<QString, int> counts;
    QStringList headersSeen;

    void handle(const httplib::Request& in, httplib::Response& out) {
        Route route{404, QByteArray(R"({"message":"Not found"})"), "application/json", {}};
        const QString path = QString::fromStdString(in.path);
        {
            // Held for the bookkeeping and the copy of the route, not while the body is sent, so a
            // slow download does not block the test thread. Paths without a route are counted as
            // well.
            std::lock_guard lock(mutex);
            ++counts[path];
            for (const auto& header : in.headers) {
                headersSeen << QString::fromStdString(header.first).toLower();
            }
            if (const auto it = routes.constFind(path); it != routes.cend()) route = *it;
        }
        out.status = route.status;
        // The callback below runs after this function has returned, so it shares ownership of the
        // body instead of referring to a local.
        const auto body = std::make_shared<QByteArray>(route.body);
        out.set_content_provider(
            static_cast<size_t>(body->size()), route.contentType,
            [this, body, pause = route.pause, dropAfter = route.dropAfter](
                size_t offset, size_t length, httplib::DataSink& sink) {
                // Returning false breaks off the response. With a 200000-byte body and a drop
                // after 100000, the chunks are 65536 and 34464 bytes, and the third call ends
                // here. The client was promised the full length and sees the transfer cut short.
                if (dropAfter && offset >= *dropAfter) return false;
                if (pause.count() > 0) {
                    // Checked before each pause, so that stopping the server waits for one pause
                    // at most and not for the rest of a slow file.
                    if (stopping) return false;
                    std::this_thread::sleep_for(pause);
                }
                size_t chunk = std::min<size_t>(length, 64 * 1024);
                if (dropAfter) chunk = std::min(chunk, *dropAfter - offset);
                return sink.write(body->constData() + offset, chunk);
            });
    }
};

UpdateServer::UpdateServer(const TestCertificate* certificate) : state_(std::make_unique<State>()) {
    if (certificate) {
        state_->server = std::make_unique<httplib::SSLServer>(
            certificate->certificatePath.toStdString().c_str(),
            certificate->keyPath.toStdString().c_str());
        state_->tls = true;
    } else {
        state_->server = std::make_unique<httplib::Server>();
    }
    if (!state_->server->is_valid()) throw std::runtime_error("the update server is not valid");
    // One GET handler takes every path, and the lookup happens inside it, so routes can be added
    // or replaced while the server runs. The raw pointer stays valid because the destructor joins
    // the server thread before the state is freed.
    state_->server->Get(".*", [state = state_.get()](const httplib::Request& in,
                                                     httplib::Response& out) {
        state->handle(in, out);
    });
    // An idle kept-alive connection is given up after one second, so it cannot hold up the end of
    // a test for long.
    state_->server->set_keep_alive_timeout(1);
}

UpdateServer::~UpdateServer() { stop(); }

void UpdateServer::start() {
    if (state_->thread.joinable()) return;
    // The port is bound before the thread starts, so it is known on this thread without waiting.
    state_->port = state_->server->bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("the update server found no free port");
    state_->thread = std::thread([state = state_.get()] { state->server->listen_after_bind(); });
    // Waits up to about five seconds for the listening loop. A stop that came before the loop was
    // running could miss it.
    for (int i = 0; i < 5000 && !state_->server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!state_->server->is_running()) throw std::runtime_error("the update server did not start");
}

void UpdateServer::stop() {
    if (!state_->thread.joinable()) return;
    // Set before the server is stopped, so that a callback in the middle of a slow body gives up
    // and the join below can finish.
    state_->stopping = true;
    state_->server->stop();
    state_->thread.join();
}

QString UpdateServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(state_->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(state_->port);
}

void UpdateServer::serveJson(const QString& path, const nlohmann::ordered_json& body) {
    std::lock_guard lock(state_->mutex);
    // Replaces an earlier route for the same path. Responses already under way keep the body they
    // copied.
    state_->routes.insert(path, Route{200, QByteArray::fromStdString(body.dump()),
                                      "application/json", {}});
}

void UpdateServer::serveFile(const QString& path, const QByteArray& body,
                             std::chrono::milliseconds pausePerChunk) {
    std::lock_guard lock(state_->mutex);
    state_->routes.insert(path, Route{200, body, "application/octet-stream", pausePerChunk});
}

void UpdateServer::serveStatus(const QString& path, int status) {
    std::lock_guard lock(state_->mutex);
    state_->routes.insert(path, Route{status, QByteArray("{}"), "application/json", {}});
}

void UpdateServer::serveDroppedFile(const QString& path, const QByteArray& body,
                                    qsizetype sentBytes) {
    std::lock_guard lock(state_->mutex);
    state_->routes.insert(path, Route{200, body, "application/octet-stream", {},
                                      static_cast<size_t>(sentBytes)});
}

int UpdateServer::requestCount(const QString& path) const {
    std::lock_guard lock(state_->mutex);
    // A path that was not asked for gives 0.
    return state_->counts.value(path);
}

bool UpdateServer::anyRequestHad(const QString& header) const {
    std::lock_guard lock(state_->mutex);
    // Names are stored in lower case, so the question is put in lower case too. HTTP header names
    // do not depend on case.
    return state_->headersSeen.contains(header.toLower());
}

}  // namespace dovrel::test
