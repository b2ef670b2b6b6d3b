#pragma once

#include <QString>
#include <QWidget>

namespace dovrel {

class MessageCard;
class Translator;

// Stands in for a screen that is not there yet: one card with the section's title, a message
// and a note on when it comes.
class FeatureComingSoonPage final : public QWidget {
public:
    FeatureComingSoonPage(const QString& title, const QString& message,
                          const Translator& translator, QWidget* parent = nullptr);

    QString title() const;
    QString message() const;

private:
    MessageCard* card_ = nullptr;
};

}  // namespace dovrel
