#pragma once

#include <QString>

#include <utility>

class QNetworkRequest;

namespace dovrel {

// Sets the headers every request carries over any value of the same name: the bearer token
// (only when there is one) and "Accept: application/json".
class AuthInterceptor {
public:
    explicit AuthInterceptor(QString token) : token_(std::move(token)) {}

    void onRequest(QNetworkRequest& request) const;

private:
    QString token_;
};

}  // namespace dovrel
