/*
 * Makes the owner both the timer's parent and the connection's context, so the calls end with the
 * owner.
 */
#include "shared/widgets/half_minute_ticker.h"

#include <QTimer>

namespace dovrel {

void showEveryHalfMinute(QObject* owner, const std::function<void()>& show) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("halfMinuteTicker"));
    timer->setInterval(30'000);
    QObject::connect(timer, &QTimer::timeout, owner, show);
    timer->start();
    show();
}

}  // namespace dovrel
