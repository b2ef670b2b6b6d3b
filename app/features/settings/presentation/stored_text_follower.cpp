/*
 * Decides whether a field should show the stored text or keep what the user typed. It remembers,
 * per field, the stored text of the last call; a field that still equals it counts as unedited.
 */
#include "features/settings/presentation/stored_text_follower.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace dovrel {

// Example: with A remembered and A held, a stored B is returned. With A remembered and X held, X
// stays, and B is remembered for the next call.
QString StoredTextFollower::follow(const QObject* key, const QString& held,
                                   const QString& stored) {
    const auto shown = shown_.find(key);
    // Must be worked out before the insert, which overwrites the remembered text.
    const bool untouched = shown == shown_.end() || held == *shown;
    shown_.insert(key, stored);
    return untouched ? stored : held;
}

void StoredTextFollower::follow(QLineEdit* field, const QString& stored) {
    if (!shown_.contains(field)) shown_.insert(field, field->text());
    const QString text = follow(field, field->text(), stored);
    // Setting an equal text again would needlessly move the cursor and clear the undo history.
    if (text != field->text()) field->setText(text);
}

void StoredTextFollower::follow(QPlainTextEdit* field, const QString& stored) {
    if (!shown_.contains(field)) shown_.insert(field, field->toPlainText());
    const QString text = follow(field, field->toPlainText(), stored);
    if (text != field->toPlainText()) field->setPlainText(text);
}

}  // namespace dovrel
