/*
 * Drives ApiClient against a scripted local server and checks both the requests it sends and what
 * it makes of the answers. Most tests script a path with server.on, make a call, and wait for its
 * task with awaitTask, or with apiErrorOf when it must fail. The calls come in three kinds: plain
 * ones that wrap a non-object as "data", object ones that refuse it, and body ones that hand over
 * raw bytes for readObjectBody to unpack and read later. Other tests feed AnswerReader a hand-made
 * reply, or use bare sockets to bring about failures a scripted answer cannot.
 */
#include "core/network/api_client.h"
#include "core/network/answer_reader.h"
#include "core/network/network_failure_text.h"

#include "support/api_error_of.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace dovrel {
namespace {

using namespace std::chrono_literals;
using Answer = test::FakePlatformServer::Answer;
using Json = nlohmann::ordered_json;

// Arabic text as it arrives when its UTF-8 bytes were read one byte per character.
QString mojibake(const QString& text) {
    // Latin-1 maps each byte to the character of the same number, so nothing is lost and the
    // damage can be undone. The letter alef, U+0627, is the bytes D8 A7 in UTF-8 and becomes the
    // two characters U+00D8 and U+00A7.
    return QString::fromLatin1(text.toUtf8());
}

class ApiClientTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }
    void TearDown() override { server.stop(); }

    // Request logging is turned off whatever the caller passes, so a test that needs the log
    // builds its own ApiClient. The base URL is read here, so the server must have been started,
    // as SetUp does.
    ApiClient client(ApiClientOptions options = {}) {
        options.logRequests = false;
        return ApiClient(server.baseUrl(), std::move(options));
    }

    test::FakePlatformServer server;
};

// A missing value must leave its header out, not send it empty: the expected nullopt differs from
// an empty string. The second case leaves out the store code alone, to show that each header
// follows its own value.
TEST_F(ApiClientTest, DefaultHeadersFollowTokenAndStoreValues) {
    struct Case {
        const char* name;
        ApiClientOptions options;
        std::optional<QString> authorization, storeCode, storeUuid;
    };
    const Case cases[] = {
        {"store session",
         {.token = QStringLiteral("t-1"),
          .storeCode = QStringLiteral("S01"),
          .storeUuid = QStringLiteral("u-1")},
         QStringLiteral("Bearer t-1"),
         QStringLiteral("S01"),
         QStringLiteral("u-1")},
        {"empty store code",
         {.token = QStringLiteral("t-1"), .storeUuid = QStringLiteral("u-1")},
         QStringLiteral("Bearer t-1"),
         std::nullopt,
         QStringLiteral("u-1")},
        {"empty token", {}, std::nullopt, std::nullopt, std::nullopt},
    };
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(200, {{"ok", true}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::awaitTask(client(c.options).get(QStringLiteral("/api/v1/me")));
        // The server keeps the requests of earlier cases too, so the newest one belongs to this
        // case.
        const auto request = server.requests().last();
        EXPECT_EQ(request.method, QStringLiteral("GET"));
        EXPECT_EQ(request.path, QStringLiteral("/api/v1/me"));
        EXPECT_EQ(request.header(QStringLiteral("Authorization")), c.authorization);
        EXPECT_EQ(request.header(QStringLiteral("X-Store-Code")), c.storeCode);
        EXPECT_EQ(request.header(QStringLiteral("X-Store-Uuid")), c.storeUuid);
        EXPECT_EQ(request.header(QStringLiteral("Accept")), QStringLiteral("application/json"));
        EXPECT_EQ(request.header(QStringLiteral("Content-Type")),
                  QStringLiteral("application/json"));
    }
}

TEST_F(ApiClientTest, PostSendsTheBodyAsGivenAndExtraHeadersForThatRequestOnly) {
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/sync/push-sales"),
              Answer::json(200, {{"synced_ids", Json::array()}}));
    const ApiClient api = client({.token = QStringLiteral("t-1")});
    const Json body = {{"sales", Json::array({{{"id", "s-2"}, {"total", 1500.0}}})}, {"a", 1}};
    // The extra headers hold one new name and one the client sets itself. The new one must arrive,
    // while Accept must keep the client's value, so an extra header cannot replace a default.
    const QHash<QString, QString> extra{{QStringLiteral("Idempotency-Key"), QStringLiteral("k-1")},
                                        {QStringLiteral("Accept"), QStringLiteral("text/plain")}};

    test::awaitTask(api.post(QStringLiteral("/api/v1/sync/push-sales"), body, extra));
    // The same client posts again without a body or extras: the key of the first call must not
    // linger, and the body must be empty rather than the text null or {}.
    test::awaitTask(api.post(QStringLiteral("/api/v1/sync/push-sales")));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // Key order and the fraction of reals survive.
    EXPECT_EQ(requests[0].body, QByteArray(R"({"sales":[{"id":"s-2","total":1500.0}],"a":1})"));
    EXPECT_EQ(requests[0].header(QStringLiteral("Idempotency-Key")), QStringLiteral("k-1"));
    EXPECT_EQ(requests[0].header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    EXPECT_EQ(requests[0].header(QStringLiteral("Authorization")), QStringLiteral("Bearer t-1"));
    EXPECT_TRUE(requests[1].body.isEmpty());
    EXPECT_EQ(requests[1].header(QStringLiteral("Idempotency-Key")), std::nullopt);
}

TEST_F(ApiClientTest, AnswersAreObjectsWithRepairedTextsOrWrappedAsData) {
    const QString arabic = QStringLiteral("الفرع الرئيسي");
    // The object has padding in a key, in a text and inside a list, and the name is also garbled,
    // so one answer shows that cleaning reaches keys and nested values. The number and the null
    // must come through unchanged.
    server.on(
        QStringLiteral("GET"), QStringLiteral("/object"),
        Answer::json(200, {{" name ", (QStringLiteral("  ") + mojibake(arabic)).toStdString()},
                           {"count", 5},
                           {"items", Json::array({" a ", nullptr})}}));
    server.on(QStringLiteral("GET"), QStringLiteral("/list"),
              Answer::json(200, Json::array({" a ", 2})));
    server.on(QStringLiteral("GET"), QStringLiteral("/text"), Answer::text(200, " ok "));
    server.on(QStringLiteral("GET"), QStringLiteral("/empty"), Answer::text(204, ""));
    const ApiClient api = client();

    const Json object = test::awaitTask(api.get(QStringLiteral("/object")));
    EXPECT_EQ(object, (Json{{"name", arabic.toStdString()},
                            {"count", 5},
                            {"items", Json::array({"a", nullptr})}}));
    // Anything but an object is handed over untouched.
    EXPECT_EQ(test::awaitTask(api.get(QStringLiteral("/list"))),
              (Json{{"data", Json::array({" a ", 2})}}));
    EXPECT_EQ(test::awaitTask(api.get(QStringLiteral("/text"))), (Json{{"data", " ok "}}));
    // An answer without a body still gives an object, with null under "data", so callers can look
    // up the same key in either case.
    EXPECT_EQ(test::awaitTask(api.get(QStringLiteral("/empty"))), (Json{{"data", nullptr}}));
}

TEST_F(ApiClientTest, HttpErrorsCarryTheServerMessageOrTheClientsDescription) {
    struct Case {
        const char* path;
        std::optional<Answer> answer;  // none: left unscripted
        int status;
        std::optional<QString> message;  // none: the client's own description
    };
    // A blank message counts as the server's own and comes out empty, and the number 42 becomes
    // text. A null message counts as none, so the client describes the status itself, and the
    // neighbouring "error" field is not used in its place.
    const Case cases[] = {
        {"/validation", Answer::json(422, {{"message", "  الاسم مطلوب  "}}), 422,
         QStringLiteral("الاسم مطلوب")},
        {"/mojibake",
         Answer::json(409, {{"message", mojibake(QStringLiteral("المتجر موقوف")).toStdString()}}),
         409, QStringLiteral("المتجر موقوف")},
        {"/blank", Answer::json(400, {{"message", "   "}}), 400, QString()},
        {"/number", Answer::json(400, {{"message", 42}}), 400, QStringLiteral("42")},
        {"/null-message", Answer::json(403, {{"message", nullptr}, {"error", "x"}}), 403,
         std::nullopt},
        {"/text", Answer::text(500, "boom"), 500, std::nullopt},
        {"/unscripted", std::nullopt, 404, QStringLiteral("Not found")},
    };
    for (const Case& c : cases) {
        if (c.answer) server.on(QStringLiteral("GET"), QString::fromLatin1(c.path), *c.answer);
    }
    const ApiClient api = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ApiException error = test::apiErrorOf(api.get(QString::fromLatin1(c.path)));
        EXPECT_EQ(error.statusCode(), c.status);
        if (c.message) {
            EXPECT_EQ(error.message(), *c.message);
        } else {
            // The exact text is checked after the loop. Here it is enough that there is one and
            // that the raw body of the answer is not shown as the message.
            EXPECT_FALSE(error.message().isEmpty());
            EXPECT_NE(error.message(), QStringLiteral("boom"));
        }
    }
    // Without a message of the server's own, the status is said in Arabic.
    EXPECT_EQ(test::apiErrorOf(api.get(QStringLiteral("/text"))).message(),
              QStringLiteral("حدث خطأ في الخادم (رمز 500)."));
    EXPECT_EQ(test::apiErrorOf(api.get(QStringLiteral("/null-message"))).message(),
              QStringLiteral("رفض الخادم الطلب (رمز 403)."));
}

TEST_F(ApiClientTest, FailuresWithoutAnAnswerHaveNoStatus) {
    // A port that was free a moment ago refuses the connection.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The port is read before the probe closes, because a QTcpServer that no longer listens
    // reports port 0.
    const quint16 closedPort = probe.serverPort();
    probe.close();
    const ApiClient refused(QStringLiteral("http://127.0.0.1:%1").arg(closedPort),
                            {.logRequests = false});
    const ApiException refusedError = test::apiErrorOf(refused.get(QStringLiteral("/api/v1/me")));
    EXPECT_EQ(refusedError.statusCode(), std::nullopt);
    EXPECT_EQ(refusedError.message(), NetworkFailureText::refused);

    // Here the connection is made and then dropped without an answer. There is no status either,
    // but the message must differ from that of a refused connection.
    server.on(QStringLiteral("GET"), QStringLiteral("/dropped"), Answer::closeConnection());
    const ApiException dropped = test::apiErrorOf(client().get(QStringLiteral("/dropped")));
    EXPECT_EQ(dropped.statusCode(), std::nullopt);
    EXPECT_EQ(dropped.message(), NetworkFailureText::closed);
}

// `text` compressed as a server sends it: windowBits 15 wraps it in zlib's header, 15 + 16 in
// gzip's, -15 leaves the bare stream.
QByteArray packed(const QByteArray& text, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the largest size the packed text can reach, so a single deflate call with
    // Z_FINISH has room to end the stream and no loop is needed.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(text.size()))),
                   '\0');
    // zlib declares its input pointer without const by default, though deflate only reads from it,
    // hence the const_cast.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Cuts the buffer from the worst case to the bytes really written; zeros left at the end would
    // become part of the body.
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    // Anything but a finished stream gives an empty array, which the test below refuses before it
    // uses the body.
    return status == Z_STREAM_END ? out : QByteArray();
}

// A big answer's body reaches the worker as it came: the window's thread does not unpack it,
// the worker does, whichever way the server packed it.
TEST_F(ApiClientTest, AnAnswerBodyIsUnpackedByItsReaderNotOnTheWindowsThread) {
    Json products = Json::array();
    for (int n = 0; n < 2000; ++n) {
        products.push_back({{"id", "p-" + std::to_string(n)}, {"name", "منتج"}, {"price", n}});
    }
    const Json json = {{"products", products}, {"sync_cursor", "c-1"}};
    const QByteArray text = QByteArray::fromStdString(json.dump());
    struct Case {
        const char* encoding;
        QByteArray body;
    };
    // Deflate comes twice because servers send both forms under that name: with zlib's header and
    // as a bare stream. The reader has to tell them apart from the bytes, since the header value
    // is the same.
    const Case cases[] = {
        {"deflate", packed(text, 15)},
        {"deflate", packed(text, -15)},
        {"gzip", packed(text, 15 + 16)},
        {"", text},
    };
    const ApiClient api = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        ASSERT_FALSE(c.body.isEmpty());
        // Starts as a JSON answer to keep its status and content type; then the body is replaced
        // by the packed bytes and the encoding that goes with them.
        Answer answer = Answer::json(200, {});
        answer.body = c.body;
        answer.contentEncoding = c.encoding;
        server.on(QStringLiteral("GET"), QStringLiteral("/bootstrap"), answer);
        const ApiAnswerBody body = test::awaitTask(api.getAnswerBody(QStringLiteral("/bootstrap")));
        // A plain body may be packed by the test server itself.
        if (*c.encoding != '\0') {
            // The bytes must equal those the server was given, which shows that nothing unpacked
            // them on the way; the encoding travels with them so that readObjectBody knows how to.
            EXPECT_EQ(body.raw, c.body);
            EXPECT_EQ(body.contentEncoding, QByteArray(c.encoding));
        }
        EXPECT_EQ(ApiClient::readObjectBody(body), json);
    }
    // A refusal's message is read whatever its packing.
    Answer refused = Answer::json(422, {});
    refused.body = packed(R"({"message":"المخزن موقوف"})", 15 + 16);
    refused.contentEncoding = "gzip";
    server.on(QStringLiteral("GET"), QStringLiteral("/refused"), refused);
    // An error status is handled inside the call, before a caller could read the body, so here the
    // client itself has to unpack it to find the message.
    const ApiException error = test::apiErrorOf(api.getAnswerBody(QStringLiteral("/refused")));
    EXPECT_EQ(error.statusCode(), 422);
    EXPECT_EQ(error.message(), QStringLiteral("المخزن موقوف"));
}

// A reply that is handed its whole body at once, as the network hands over what arrived
// while the window's thread was busy.
class ReplyHeldBack final : public QNetworkReply {
public:
    explicit ReplyHeldBack(QByteArray body) : body_(std::move(body)) {
        // Unbuffered, so QIODevice keeps no copy of its own and at_ alone says how much the reader
        // has taken.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The reply is marked finished before readyRead goes out, so a slot on readyRead already sees
    // the finished state with the whole body still unread. The finished signal follows last; it
    // needs this-> because the parameter has the same name.
    void arrive(bool finished) {
        arrived_ = true;
        if (finished) setFinished(true);
        Q_EMIT readyRead();
        if (finished) Q_EMIT this->finished();
    }

    // Nothing is on offer until arrive has run; after that it is what lies beyond at_. The base
    // class adds what its own buffer holds.
    qint64 bytesAvailable() const override {
        return (arrived_ ? body_.size() - at_ : 0) + QNetworkReply::bytesAvailable();
    }
    void abort() override {}

protected:
    qint64 readData(char* data, qint64 most) override {
        // Gives at most what was asked for and is left: 0 before the arrival and 0 again at the
        // end of the body, and at_ moves on by the same amount.
        const qint64 n = std::min(most, arrived_ ? body_.size() - at_ : 0);
        std::copy_n(body_.constData() + at_, n, data);
        at_ += n;
        return n;
    }

private:
    QByteArray body_;
    qint64 at_ = 0;
    bool arrived_ = false;
};

// A big answer that arrived whole is taken a piece per turn of the event loop, not copied in
// one go; the body comes out whole, byte for byte, also when the reply finished with most of
// it still to take.
TEST_F(ApiClientTest, ABigAnswerThatArrivedAtOnceIsTakenAPiecePerTurn) {
    // Six full pieces and a short one of 12345 bytes, so the body needs seven turns and its last
    // piece is not a full one.
    QByteArray big(6 * AnswerReader::kPieceBytes + 12345, Qt::Uninitialized);
    quint32 seed = 7;
    for (char& c : big) {
        // Cheap pseudo-random bytes from a fixed seed: the same in each run, yet varied enough
        // that a piece lost, repeated or put in the wrong order changes the body. The unsigned
        // product wraps by design, and the top byte is used.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished with the rest to take" : "still open");
        ReplyHeldBack reply(big);
        auto* reader = new AnswerReader(&reply);
        int drained = 0;
        QObject::connect(reader, &AnswerReader::drained, [&drained] { ++drained; });
        // Before anything has arrived there is no rest to wait for, so the answer is false.
        EXPECT_FALSE(reader->readRest());
        reply.arrive(finished);
        // What the call does once the reply is finished.
        if (finished) {
            EXPECT_TRUE(reader->readRest());
        }
        // The arrival itself must take nothing; the first piece waits for the event loop,
        // otherwise a burst of data would be copied at once.
        EXPECT_EQ(reader->bytesTaken(), 0);
        int turns = 0;
        qint64 largestTurn = 0;
        // The bound of 100 turns makes a reader that has stopped taking fail the count below
        // instead of looping for ever.
        while (reader->bytesTaken() < big.size() && turns < 100) {
            const qint64 before = reader->bytesTaken();
            QCoreApplication::sendPostedEvents();
            largestTurn = std::max(largestTurn, reader->bytesTaken() - before);
            ++turns;
        }
        // One more round after the last byte, so that a drained signal still in the queue, or one
        // too many, is counted.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(turns, 7);
        EXPECT_EQ(largestTurn, AnswerReader::kPieceBytes);
        // Drained is told only for a finished reply: while it is open, having taken everything so
        // far does not mean that the body is complete.
        EXPECT_EQ(drained, finished ? 1 : 0);
        EXPECT_FALSE(reader->readRest());
        // Compared inside EXPECT_TRUE so that a failure does not print the two big arrays.
        EXPECT_TRUE(reader->take() == big);
    }

    // Through the network, whatever way it arrives.
    Answer answer = Answer::text(200, big);
    answer.contentType = "application/octet-stream";
    server.on(QStringLiteral("GET"), QStringLiteral("/big"), answer);
    const ApiAnswerBody body =
        test::awaitTask(client().getAnswerBody(QStringLiteral("/big")));
    EXPECT_EQ(body.raw.size(), big.size());
    EXPECT_TRUE(body.raw == big);
}

// An answer that grows far beyond its compressed size, or that does not unpack, is refused
// whoever unpacks it; the user reads Arabic, not the network's own description
// ("Decompression failed: ...").
TEST_F(ApiClientTest, AnAnswerThatCannotBeUnpackedIsSaidInArabic) {
    Answer bomb;
    bomb.status = 200;
    bomb.contentEncoding = "deflate";
    // qCompress gives a zlib stream behind a four-byte length.
    bomb.body = qCompress(QByteArray(60 * 1024 * 1024, ' ')).mid(4);
    Answer cut = bomb;
    cut.contentEncoding = "gzip";
    // Cut in half after packing, so the gzip header is intact and the fault shows only when the
    // stream ends too early.
    cut.body = packed(QByteArray(4096, 'x'), 15 + 16);
    cut.body.chop(cut.body.size() / 2);
    Answer unknown = bomb;
    unknown.contentEncoding = "br";
    // The body would read as an empty object if taken as plain text, so this passes only if the
    // unknown encoding itself is refused.
    unknown.body = "{}";
    const ApiClient api = client();
    server.on(QStringLiteral("GET"), QStringLiteral("/bootstrap"), bomb);
    // The plain call has the answer unpacked before it returns. The loop below sends the same
    // answer by the other way, where the call succeeds and readObjectBody is what fails; both must
    // end in the same message.
    EXPECT_EQ(test::apiErrorOf(api.get(QStringLiteral("/bootstrap"))).message(),
              NetworkFailureText::unreadable);
    for (const auto& [name, answer] :
         {std::pair{"bomb", bomb}, {"cut short", cut}, {"unknown", unknown}}) {
        SCOPED_TRACE(name);
        server.on(QStringLiteral("GET"), QStringLiteral("/bootstrap"), answer);
        const ApiAnswerBody body = test::awaitTask(api.getAnswerBody(QStringLiteral("/bootstrap")));
        try {
            ApiClient::readObjectBody(body);
            ADD_FAILURE() << "read";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.message(), NetworkFailureText::unreadable);
            // The server did answer, so its status stays with the error, unlike the failures where
            // no answer came.
            EXPECT_EQ(e.statusCode(), 200);
        }
    }
}

// The answer is due after 5 s and the limit is 300 ms, so the call ends long before it. The
// connection itself was made, hence the message about the answer rather than the one about
// connecting.
TEST_F(ApiClientTest, ReceiveTimeOutEndsTheCallWithoutStatus) {
    server.on(QStringLiteral("GET"), QStringLiteral("/slow"),
              Answer::json(200, {{"ok", true}}).after(5s));
    const ApiException error =
        test::apiErrorOf(client({.receiveTimeout = 300ms}).get(QStringLiteral("/slow")));
    EXPECT_EQ(error.statusCode(), std::nullopt);
    EXPECT_EQ(error.message(), NetworkFailureText::answerTimedOut);
}

TEST_F(ApiClientTest, ConnectTimeOutEndsACallThatCannotConnect) {
    // A listener that never accepts, with its queue full: further handshakes go unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one; getsockname below reads
    // back which.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const quint16 port = ntohs(address.sin_port);
    // The sockets are kept until the test ends, since closing them could free places in the queue
    // and let the client connect.
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, port);
        // The result is ignored on purpose: the first sockets may connect, and those that find the
        // queue full are expected not to.
        fillers.back()->waitForConnected(100);
    }

    const ApiClient api(QStringLiteral("http://127.0.0.1:%1").arg(port),
                        {.connectTimeout = 300ms, .logRequests = false});
    const ApiException error = test::apiErrorOf(api.get(QStringLiteral("/api/v1/me")));
    EXPECT_EQ(error.statusCode(), std::nullopt);
    EXPECT_EQ(error.message(), NetworkFailureText::connectTimedOut);
    ::close(listener);
}

TEST_F(ApiClientTest, ConnectTimeOutDoesNotCutASlowAnswer) {
    // The connection is made at once; only the answer takes longer than the connect time-out.
    server.on(QStringLiteral("GET"), QStringLiteral("/slow"),
              Answer::json(200, {{"ok", true}}).after(600ms));
    // The answer comes after 600 ms, between the two limits: a connect timer left running would
    // end the call at 150 ms.
    const Json answer = test::awaitTask(
        client({.connectTimeout = 150ms, .receiveTimeout = 5s}).get(QStringLiteral("/slow")));
    EXPECT_EQ(answer, (Json{{"ok", true}}));
}

TEST_F(ApiClientTest, ACallOutlivesItsClient) {
    server.on(QStringLiteral("GET"), QStringLiteral("/slow"),
              Answer::json(200, {{"ok", true}}).after(200ms));
    // Kept behind a pointer so that the client can be destroyed while its call is under way. The
    // 200 ms delay leaves the answer still to come at that moment, so the task cannot depend on
    // the client object.
    auto api = std::make_unique<ApiClient>(client());
    QCoro::Task<Json> call = api->get(QStringLiteral("/slow"));
    api.reset();  // as when the session changes mid-call
    EXPECT_EQ(test::awaitTask(std::move(call)), (Json{{"ok", true}}));
}

// `depth` nested lists inside {"data": ...}, as text.
QByteArray nestedBody(int depth) {
    // The object around the lists is a level too: nestedBody(3) is {"data":[[[]]]}, four levels
    // deep.
    return "{\"data\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

Answer rawJson(int status, const QByteArray& body) {
    Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

TEST_F(ApiClientTest, AnswersNestedTooDeepAreRefusedWhateverTheirStatus) {
    // Deep enough to overflow the stack of a walk that recurses once per level; brackets inside
    // texts do not count.
    const QByteArray deep = nestedBody(500000);
    // The text ends in an escaped quote just before its real closing quote, so finding where it
    // ends means reading the backslash. The short list after it is real nesting and must arrive.
    const QByteArray quoted =
        "{\"text\":\"" + QByteArray(1000, '[') + "\\\"\",\"ok\":[[1]]}";
    server.on(QStringLiteral("GET"), QStringLiteral("/deep"), rawJson(200, deep));
    server.on(QStringLiteral("POST"), QStringLiteral("/deep"), rawJson(200, deep));
    server.on(QStringLiteral("GET"), QStringLiteral("/deep-error"), rawJson(422, deep));
    // With the object around them, maxAnswerDepth - 1 lists are exactly maxAnswerDepth levels, the
    // deepest answer accepted. The /over path below has one list more and so is one level over.
    server.on(QStringLiteral("GET"), QStringLiteral("/limit"),
              rawJson(200, nestedBody(ApiClient::maxAnswerDepth - 1)));
    server.on(QStringLiteral("GET"), QStringLiteral("/quoted"), rawJson(200, quoted));
    const ApiClient api = client();

    server.on(QStringLiteral("GET"), QStringLiteral("/over"),
              rawJson(200, nestedBody(ApiClient::maxAnswerDepth)));
    // The calls are started while the array is built and are awaited one after the other. A task
    // can be moved but not copied, so the loop takes each entry by reference and moves its call
    // out.
    struct {
        const char* name;
        QCoro::Task<Json> call;
        int status;
    } refused[] = {
        {"one level too deep", api.get(QStringLiteral("/over")), 200},
        {"get", api.get(QStringLiteral("/deep")), 200},
        {"post", api.post(QStringLiteral("/deep"), Json::object()), 200},
        {"object", api.getObject(QStringLiteral("/deep")), 200},
        {"error answer", api.get(QStringLiteral("/deep-error")), 422},
    };
    for (auto& c : refused) {
        SCOPED_TRACE(c.name);
        const ApiException error = test::apiErrorOf(std::move(c.call));
        EXPECT_EQ(error.message(), ApiClient::tooDeepMessage);
        // The status of the answer is kept: the 422 is not turned into 200, though its message
        // could not be read and the depth message stands in for it.
        EXPECT_EQ(error.statusCode(), c.status);
    }
    // Up to the limit the answer arrives whole.
    const Json atLimit = test::awaitTask(api.get(QStringLiteral("/limit")));
    int levels = 0;
    // Stops at the innermost list, which is empty and so is not counted. Of the maxAnswerDepth - 1
    // lists sent, maxAnswerDepth - 2 are counted; three lists would give 2.
    for (const Json* level = &atLimit.at("data"); level->is_array() && !level->empty();
         level = &level->at(0)) {
        ++levels;
    }
    EXPECT_EQ(levels, ApiClient::maxAnswerDepth - 2);
    EXPECT_EQ(test::awaitTask(api.get(QStringLiteral("/quoted"))).at("ok"), Json::parse("[[1]]"));
}

TEST_F(ApiClientTest, EndpointsThatPromiseAnObjectRefuseAnythingElse) {
    Answer html;
    html.body = "<html><body>Gateway</body></html>";
    html.contentType = "text/html";
    const struct {
        const char* path;
        // The cases mix bodies that are not JSON, or not whole, with sound JSON of another kind.
        // They share one message and keep status 200, so a caller need not tell them apart.
        Answer answer;
    } cases[] = {
        {"/html", html},
        {"/truncated", rawJson(200, R"({"branches": [{"id": "b-1")")},
        {"/invalid", rawJson(200, "{branches: }")},
        {"/empty", rawJson(200, "")},
        {"/list", Answer::json(200, Json::array({1, 2}))},
        {"/number", Answer::json(200, 42)},
        {"/text", Answer::json(200, "ok")},
    };
    for (const auto& c : cases) {
        server.on(QStringLiteral("GET"), QString::fromLatin1(c.path), c.answer);
        server.on(QStringLiteral("POST"), QString::fromLatin1(c.path), c.answer);
    }
    // The padded key shows that the object call cleans the names in an answer as the plain call
    // does.
    server.on(QStringLiteral("POST"), QStringLiteral("/object"),
              Answer::json(200, {{" synced_ids ", Json::array()}}));
    const ApiClient api = client();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const bool post : {false, true}) {
            const ApiException error = test::apiErrorOf(
                post ? api.postObject(QString::fromLatin1(c.path), Json::object())
                     : api.getObject(QString::fromLatin1(c.path)));
            EXPECT_EQ(error.message(), ApiClient::notAnObjectMessage);
            EXPECT_EQ(error.statusCode(), 200);
        }
        // The plain calls still hand such answers over as "data".
        EXPECT_TRUE(test::awaitTask(api.get(QString::fromLatin1(c.path))).contains("data"));
    }
    EXPECT_EQ(test::awaitTask(api.postObject(QStringLiteral("/object"), Json::object())),
              (Json{{"synced_ids", Json::array()}}));
}

TEST_F(ApiClientTest, ABodyTakenAsItCameReadsAsTheObjectCallGivesIt) {
    const QString arabic = QStringLiteral("الفرع الرئيسي");
    server.on(QStringLiteral("GET"), QStringLiteral("/object"),
              Answer::json(200, {{" name ", (QStringLiteral(" ") + mojibake(arabic)).toStdString()},
                                 {"items", Json::array({" a ", 2.5})}}));
    server.on(QStringLiteral("POST"), QStringLiteral("/object"),
              Answer::json(200, {{"cursor ", " c-1 "}}));
    server.on(QStringLiteral("GET"), QStringLiteral("/list"),
              Answer::json(200, Json::array({1, 2})));
    // Starts as an empty list and is wrapped maxAnswerDepth + 1 times, so it has maxAnswerDepth +
    // 2 lists before the object around it adds a level.
    Json deep = Json::array();
    for (int i = 0; i < ApiClient::maxAnswerDepth + 1; ++i) deep = Json::array({deep});
    server.on(QStringLiteral("GET"), QStringLiteral("/deep"), Answer::json(200, {{"d", deep}}));
    server.on(QStringLiteral("GET"), QStringLiteral("/refused"),
              Answer::json(403, {{"message", " ممنوع "}}));
    const ApiClient api = client();

    // The two ways are compared with each other, so a change in how one of them trims or repairs
    // text shows up here even if the other still works.
    EXPECT_EQ(ApiClient::readObjectBody(test::awaitTask(api.getAnswerBody(QStringLiteral("/object")))),
              test::awaitTask(api.getObject(QStringLiteral("/object"))));
    EXPECT_EQ(ApiClient::readObjectBody(
                  test::awaitTask(api.postAnswerBody(QStringLiteral("/object"), Json::object()))),
              (Json{{"cursor", "c-1"}}));

    // What the object call refuses, the reading refuses alike; a failed call fails at once.
    const struct {
        const char* path;
        QString message;
        int status;
    } refused[] = {
        {"/list", ApiClient::notAnObjectMessage, 200},
        {"/deep", ApiClient::tooDeepMessage, 200},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // The call must succeed for these answers: it hands over the bytes without judging them,
        // and the refusal comes only from readObjectBody.
        const ApiAnswerBody body =
            test::awaitTask(api.getAnswerBody(QString::fromLatin1(c.path)));
        try {
            ApiClient::readObjectBody(body);
            ADD_FAILURE() << "read";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.statusCode(), c.status);
        }
    }
    const ApiException error = test::apiErrorOf(api.getAnswerBody(QStringLiteral("/refused")));
    EXPECT_EQ(error.message(), QStringLiteral("ممنوع"));
    EXPECT_EQ(error.statusCode(), 403);
}

// Qt's message handler is a plain function without a context argument, so the list it fills has to
// be reached through a global. While this is null, messages are dropped.
QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) capturedLog->append(message);
}

TEST_F(ApiClientTest, RequestLogNamesTheCallButNeverSecrets) {
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(401, {{"message", "bad"}}));
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(200, {{"ok", true}}));
    // Built directly, because the fixture's client() turns logging off.
    const ApiClient api(server.baseUrl(),
                        {.token = QStringLiteral("tok-secret-77"), .logRequests = true});

    QStringList log;
    capturedLog = &log;
    // The handler serves the whole process, so the previous one is put back before the pointer is
    // cleared and the local list ends; otherwise later messages would go on being swallowed.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // The login is answered with 401, so the log is checked for a failed call as well as a
    // successful one.
    test::apiErrorOf(
        api.post(QStringLiteral("/api/v1/auth/login"), Json{{"password", "pw-908172"}}));
    test::awaitTask(api.get(QStringLiteral("/api/v1/me")));
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    const QString text = log.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("POST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/api/v1/auth/login")));
    EXPECT_TRUE(text.contains(QStringLiteral("401")));
    EXPECT_TRUE(text.contains(QStringLiteral("200")));
    // Three ways a secret could get out are checked: the token from the options, the password from
    // the posted body, and the header's name in any case, which would show that headers are being
    // logged.
    EXPECT_FALSE(text.contains(QStringLiteral("tok-secret-77")));
    EXPECT_FALSE(text.contains(QStringLiteral("pw-908172")));
    EXPECT_FALSE(text.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive));
}

}  // namespace
}  // namespace dovrel
