#pragma once

#include <QHash>
#include <QString>

class QLineEdit;
class QObject;
class QPlainTextEdit;

namespace dovrel {

// Keeps typed fields in step with the stored texts they were filled from. When the stored text
// changes (a sync wrote it) a field the user has not edited shows the new text; an edit of the
// user's stays until it is saved, so a save writes what is stored plus that edit.
class StoredTextFollower {
public:
    // The field's text is taken as the stored one the first time.
    void follow(QLineEdit* field, const QString& stored);
    void follow(QPlainTextEdit* field, const QString& stored);
    // For a value that is not a text field (a chosen currency): the value to hold now.
    QString follow(const QObject* key, const QString& held, const QString& stored);

private:
    QHash<const QObject*, QString> shown_;
};

}  // namespace dovrel
