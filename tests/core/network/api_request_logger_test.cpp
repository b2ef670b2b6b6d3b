/*
 * Feeds one request with credentials in its headers and URL to the logger and inspects the text
 * that reaches Qt's message handler.
 */
#include "core/network/api_request_logger.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QStringList>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The list is static, so lines outlive a test and must be cleared before each use.
QStringList& captured() {
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& text) { captured() << text; }

TEST(ApiRequestLogger, NoHeaderThatCarriesASecretIsWritten) {
    QLoggingCategory::setFilterRules(u"dovrel.api.debug=true"_s);
    captured().clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);

    QNetworkRequest request(QUrl(u"https://user:pw@api.example.iq/v1/sync"_s));
    request.setRawHeader("Authorization", "Bearer token-1");
    // Spelled in lower case, unlike the other names, so the logger must recognise this form too.
    request.setRawHeader("proxy-authorization", "Basic cHJveHk=");
    request.setRawHeader("Cookie", "session=cookie-2");
    request.setRawHeader("Set-Cookie", "session=cookie-3");
    request.setRawHeader("X-Store-Id", "store-7");
    ApiRequestLogger().onRequest("POST", request);

    // Put back before the first ASSERT, which returns from the test on failure and would leave the
    // capture installed.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(captured().size(), 1);
    const QString line = captured().first();
    // Harmless parts must remain, otherwise a blank line would pass the checks below.
    EXPECT_TRUE(line.contains(u"X-Store-Id: store-7"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"api.example.iq/v1/sync"_s)) << line.toStdString();
    for (const QString& secret : {u"token-1"_s, u"cHJveHk="_s, u"cookie-2"_s, u"cookie-3"_s,
                                  u"pw@"_s}) {
        EXPECT_FALSE(line.contains(secret)) << secret.toStdString() << " in " << line.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
