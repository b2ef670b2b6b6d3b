/*
 * Gives sync tests a signed-in session, a way to script the fake server's replies and a way to
 * look at the results. A test calls signIn() first, sets replies for the sync paths, then runs the
 * controller that sync() reads from the app's container. What happened is read back from two
 * sides: the requests the server received and the values kept in the local database.
 */
#pragma once

#include "features/auth/auth_fixture.h"
#include "features/sync/application/sync_providers.h"
#include "support/await_task.h"

#include <QTest>

namespace dovrel::test {

using namespace Qt::Literals::StringLiterals;

// A sale as the counter saves it.
inline Sale savedSale(const QString& id, const QString& number) {
    Sale sale;
    sale.id = id;
    sale.invoiceNumber = number;
    sale.createdAt = localTime(2026, 4, 19, 10, 15, 30, 250000);
    sale.customerId = QStringLiteral("cust-9");
    sale.customerName = QStringLiteral("أبو علي");
    sale.branchId = QStringLiteral("branch-2");
    sale.type = SaleType::delivery;
    sale.items = {{QStringLiteral("line-1"), QStringLiteral("prod-1"), QStringLiteral("شاي"),
                   QStringLiteral("علبة"), 3, 1000.0, 500.0}};
    // The amounts agree: 3 units at 1000 make 3000, less 500 leaves 2500; with 1000 paid, 1500
    // stays open until the due date.
    sale.subtotal = 3000;
    sale.discount = 500;
    sale.total = 2500;
    sale.note = QStringLiteral("باب خلفي");
    sale.paymentMethodId = QStringLiteral("pm-cash");
    sale.paymentMethodName = QStringLiteral("نقدي");
    sale.paidAmount = 1000;
    sale.isDraft = false;
    sale.dueDate = localTime(2026, 5, 1);
    return sale;
}

// A store session signed in through the fake server, and the sync engine of its store.
class SyncTest : public AuthTest {
protected:
    // Signs in as the given user of the store "Store-A 01" ("admin" holds every permission).
    void signIn(const QString& username = QStringLiteral("admin")) {
        waitForRestore();
        Json answer = storeLoginAnswer();
        answer["user"]["username"] = username.toStdString();
        server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
                  Answer::json(200, answer));
        // The session check must see the same user as the login, so its reply is the login answer
        // without the token.
        Json me = answer;
        me.erase("access_token");
        server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"), Answer::json(200, me));
        // A failed ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(awaitTask(auth().login(server.baseUrl(), username, QStringLiteral("pw"))));
        waitForSessionCheck();
    }

    SyncController& sync() { return app().read(syncProvider); }

    // Tests call this again for the same path when a later run needs another reply.
    void answer(const char* method, const char* path, const Answer& reply) {
        server.on(QString::fromLatin1(method), QString::fromLatin1(path), reply);
    }
    void answerBootstrap(const Json& payload) {
        answer("GET", "/api/v1/sync/bootstrap", Answer::json(200, payload));
    }
    void answerPull(const Json& payload) {
        answer("POST", "/api/v1/sync/pull", Answer::json(200, payload));
    }
    void answerPush(const Json& reply) {
        answer("POST", "/api/v1/sync/push-sales", Answer::json(200, reply));
    }

    QString syncStateValue(const char* key) {
        return db->getSyncState(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
    }
    Json stored(const char* key) { return db->loadPosSettings().value(key, Json()); }

    // Requests to the sync paths, in the order they came.
    QStringList syncRequests() const {
        QStringList paths;
        for (const auto& r : server.requests()) {
            if (r.path.startsWith(QLatin1String("/api/v1/sync/"))) paths << r.path;
        }
        return paths;
    }

    // Goes straight to the queue, past the sales controller.
    void queueSale(const Sale& sale) { app().read(offlineSyncQueueProvider).enqueueSale(sale); }
};

}  // namespace dovrel::test
