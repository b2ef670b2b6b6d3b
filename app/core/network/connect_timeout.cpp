/*
 * Guards a reply with a single-shot timer that is its child and so goes with it.
 */
#include "core/network/connect_timeout.h"

#include <QNetworkReply>
#include <QTimer>

namespace dovrel {

std::shared_ptr<bool> abortUnlessSentWithin(QNetworkReply* reply, std::chrono::milliseconds limit) {
    auto timedOut = std::make_shared<bool>(false);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, timer, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(limit);
    return timedOut;
}

}  // namespace dovrel
