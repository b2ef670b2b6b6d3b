#pragma once

#include "shell/redirect_inputs.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace dovrel {

// Where a navigation to `path` (no query) must go instead; none to go where it was headed.
// Signed-out users and broken store sessions stay on the login page, signed-in users leave it
// for their first allowed section, and a section the permissions refuse gives way to that
// section. A signed-in user whom no section admits is kept on the no-access page. Loop-free:
// the redirect of any target it gives is none.
std::optional<QString> appRedirect(QStringView path, const RedirectInputs& inputs);

}  // namespace dovrel
