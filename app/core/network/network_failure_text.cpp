/*
 * Picks the user's text for a failed request by testing from the most telling sign to the vaguest.
 * The order matters: cancellation comes first, then a non-2xx status, then the network error.
 */
#include "core/network/network_failure_text.h"

namespace dovrel::NetworkFailureText {

QString of(QNetworkReply::NetworkError error, std::optional<int> status, bool neverConnected) {
    using E = QNetworkReply;
    // Both time-outs end as a cancelled transfer.
    if (error == E::OperationCanceledError) {
        return neverConnected ? connectTimedOut : answerTimedOut;
    }
    if (error == E::TimeoutError) return answerTimedOut;
    // Tested before the error code, since Qt also reports HTTP failures as errors: 503 gives the
    // server-fault text with its number, 404 the refusal text.
    if (status && (*status < 200 || *status > 299)) {
        return *status >= 500 ? QStringLiteral("حدث خطأ في الخادم (رمز %1).").arg(*status)
                              : QStringLiteral("رفض الخادم الطلب (رمز %1).").arg(*status);
    }
    // Still reached with a 2xx status: a connection cut in the middle of a 200 answer gives
    // `closed`, not `unreadable`.
    switch (error) {
        case E::ConnectionRefusedError: return refused;
        case E::RemoteHostClosedError: return closed;
        case E::HostNotFoundError: return hostNotFound;
        case E::SslHandshakeFailedError: return notSecure;
        case E::UnknownNetworkError:
        case E::TemporaryNetworkFailureError:
        case E::NetworkSessionFailedError:
        case E::BackgroundRequestNotAllowedError: return networkDown;
        case E::TooManyRedirectsError:
        case E::InsecureRedirectError: return redirected;
        default: break;
    }
    // Relies on Qt numbering its proxy errors as one contiguous range.
    if (error >= E::ProxyConnectionRefusedError && error <= E::UnknownProxyError) return proxy;
    // An answer arrived but could not be taken as sent (a broken or oversized compressed body).
    if (status || (error >= E::ContentAccessDenied && error <= E::ProtocolFailure)) {
        return unreadable;
    }
    return failed;
}

}  // namespace dovrel::NetworkFailureText
