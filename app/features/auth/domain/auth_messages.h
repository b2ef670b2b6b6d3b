#pragma once

#include <QString>

namespace dovrel {

class ApiException;

// The texts a failed sign-in or session check shows, by the failure's status code. A failure
// without a status (no answer, or an answer that did not add up) is worded for the build.
QString loginErrorMessage(const ApiException& error, bool production);
QString restoreFailureMessage(const ApiException& error, bool production);

// Where a platform administrator signs in on the web: the base URL without trailing "/",
// ending in "/login".
QString platformWebUrl(const QString& baseUrl);

}  // namespace dovrel
