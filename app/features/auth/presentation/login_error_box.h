#pragma once

#include "core/widgets/decorated_box.h"

#include <QString>

class QLabel;

namespace dovrel {

// The reason a sign-in failed or a session was refused, in red with an error icon.
class LoginErrorBox final : public DecoratedBox {
public:
    explicit LoginErrorBox(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;

private:
    QLabel* text_ = nullptr;
};

}  // namespace dovrel
