/*
 * Writes the token and accepted format into a request; an empty token leaves an existing
 * Authorization header alone.
 */
#include "core/network/auth_interceptor.h"

#include <QNetworkRequest>

namespace dovrel {

void AuthInterceptor::onRequest(QNetworkRequest& request) const {
    if (!token_.isEmpty()) {
        request.setRawHeader("Authorization", QByteArrayLiteral("Bearer ") + token_.toUtf8());
    }
    request.setRawHeader("Accept", "application/json");
}

}  // namespace dovrel
