/*
 * Runs an HTTP server inside the test process and answers requests from a table the test scripts.
 * start() binds the port and lets a thread listen; State::handle then runs on httplib's worker
 * threads, records each request it gets, looks up its route and sends, delays or drops the answer.
 * The test and the workers share the routes, the recorded requests and the stop flag under one
 * mutex. stop() wakes delayed answers before it ends the server and joins the thread.
 */
#include "support/fake_platform_server.h"

#include <QCoreApplication>
#include <QHash>

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace dovrel::test {

namespace {

// The method is upper-cased, so a route scripted as "get" with "/a" becomes "GET /a" and matches
// the request; the path must match exactly, case included.
QString routeKey(const QString& method, const QString& path) {
    return method.toUpper() + QLatin1Char(' ') + path;
}

// -1 equals no port, so a socket that is not IPv4 never matches.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family != AF_INET) return -1;
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// httplib hands handlers no socket. Find the one of this request by its two ports and shut it
// down, so the client sees the connection end without an answer.
void dropConnection(const httplib::Request& request) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return;
    while (const dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        // Skips the standard streams, and also the entries "." and "..", which atoi turns into 0.
        if (fd <= 2) continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        // A client in this same process holds a socket with the same two ports swapped, so
        // comparing local with local picks the server's end. It is shut down but not closed,
        // because httplib still owns the descriptor.
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    ::closedir(fds);
}

}  // namespace

struct FakePlatformServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    QHash<QString, Answer> routes;
    QList<Request> requests;

    void handle(const httplib::Request& in, httplib::Response& out) {
        Request recorded;
        recorded.method = QString::fromStdString(in.method);
        recorded.path = QString::fromStdString(in.path);
        // The query is cut from the raw target, since path comes without it: "/a?b=1" gives path
        // "/a" and query "b=1", percent-encoding kept.
        if (const auto mark = in.target.find('?'); mark != std::string::npos) {
            recorded.query = QString::fromStdString(in.target.substr(mark + 1));
        }
        for (const auto& [name, value] : in.headers) {
            recorded.headers.append({QString::fromStdString(name), QString::fromStdString(value)});
        }
        recorded.body = QByteArray::fromStdString(in.body);

        Answer answer = Answer::json(404, {{"message", "Not found"}});
        {
            std::unique_lock lock(mutex);
            const QString key = routeKey(recorded.method, recorded.path);
            // Recorded before any delay, so a test can see a request whose answer is still
            // waiting.
            requests.append(std::move(recorded));
            if (const auto it = routes.constFind(key); it != routes.cend()) answer = *it;
            if (answer.delay.count() > 0) {
                // The wait releases the mutex, so on(), requests() and other handlers go on
                // meanwhile. The predicate ends it at once when a stop was already requested.
                stopping.wait_for(lock, answer.delay, [this] { return stopRequested; });
            }
        }
        if (answer.dropConnection) {
            dropConnection(in);
            return;
        }
        out.status = answer.status;
        if (!answer.contentEncoding.isEmpty()) {
            // A body of known length from a provider is sent as it is: the server's own
            // compression would encode it a second time.
            out.set_header("Content-Encoding", answer.contentEncoding.toStdString());
            // httplib calls the provider after this handler has returned, when the local answer is
            // gone; the shared pointer in the lambda keeps the bytes alive.
            const auto body = std::make_shared<const QByteArray>(answer.body);
            out.set_content_provider(
                static_cast<size_t>(body->size()), answer.contentType.toStdString(),
                [body](size_t offset, size_t length, httplib::DataSink& sink) {
                    return sink.write(body->constData() + offset, length);
                });
            return;
        }
        out.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    }
};

FakePlatformServer::Answer FakePlatformServer::Answer::json(int status,
                                                            const nlohmann::ordered_json& body) {
    Answer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

FakePlatformServer::Answer FakePlatformServer::Answer::text(int status, const QByteArray& body) {
    Answer answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = "text/plain; charset=utf-8";
    return answer;
}

FakePlatformServer::Answer FakePlatformServer::Answer::closeConnection() {
    Answer answer;
    answer.dropConnection = true;
    return answer;
}

FakePlatformServer::Answer FakePlatformServer::Answer::after(std::chrono::milliseconds wait) const {
    Answer answer = *this;
    answer.delay = wait;
    return answer;
}

std::optional<QString> FakePlatformServer::Request::header(const QString& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

nlohmann::ordered_json FakePlatformServer::Request::json() const {
    return nlohmann::ordered_json::parse(body.toStdString());
}

FakePlatformServer::FakePlatformServer() : state_(std::make_unique<State>()) {
    // The handlers hold a plain pointer to State; it stays valid because the destructor calls
    // stop(), which joins the thread first.
    const auto handler = [state = state_.get()](const httplib::Request& in,
                                                httplib::Response& out) { state->handle(in, out); };
    // One pattern catches every path, so the lookup is left to handle() and on() can change routes
    // while the server runs.
    const std::string any = ".*";
    state_->server.Get(any, handler);
    state_->server.Post(any, handler);
    state_->server.Put(any, handler);
    state_->server.Patch(any, handler);
    state_->server.Delete(any, handler);
    // An idle kept-alive connection occupies a worker; one second bounds how long stop() waits for
    // it.
    state_->server.set_keep_alive_timeout(1);
}

FakePlatformServer::~FakePlatformServer() {
    stop();
}

void FakePlatformServer::start() {
    if (state_->thread.joinable()) return;
    // Bound here rather than in the thread, so the port is known once start() returns.
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("the fake platform server found no free port");
    state_->thread = std::thread([state = state_.get()] { state->server.listen_after_bind(); });
    // stop() only ends a server that is already listening.
    for (int i = 0; i < 5000 && !state_->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!state_->server.is_running())
        throw std::runtime_error("the fake platform server did not start");
}

void FakePlatformServer::stop() {
    if (!state_->thread.joinable()) return;
    // Clients released with deleteLater close their kept-alive connections now, so the
    // server's workers need not wait out the keep-alive time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        // The flag is set under the mutex: otherwise a handler that had just checked it, but was
        // not yet waiting, would miss the notification and sit out its whole delay.
        std::lock_guard lock(state_->mutex);
        state_->stopRequested = true;
    }
    state_->stopping.notify_all();
    state_->server.stop();
    state_->thread.join();
}

QString FakePlatformServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(state_->port);
}

void FakePlatformServer::on(const QString& method, const QString& path, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->routes.insert(routeKey(method, path), std::move(answer));
}

QList<FakePlatformServer::Request> FakePlatformServer::requests() const {
    std::lock_guard lock(state_->mutex);
    // Gives a copy taken under the lock; requests that arrive later do not appear in it.
    return state_->requests;
}

}  // namespace dovrel::test
