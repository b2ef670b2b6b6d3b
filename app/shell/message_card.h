#pragma once

#include "core/widgets/decorated_box.h"

#include <QString>

class QLabel;
class QVBoxLayout;

namespace dovrel {

class RoundIcon;

// The white card of the router's own pages: a round icon, a title and a message, centred, and
// below them whatever the page adds.
class MessageCard final : public DecoratedBox {
public:
    MessageCard(RoundIcon* icon, const QString& title, const QString& message,
                QWidget* parent = nullptr);

    QString title() const;
    QString message() const;
    // Adds `widget` under the message.
    void addFooter(QWidget* widget, Qt::Alignment alignment = {});

private:
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace dovrel
