#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace dovrel {

// The users ticked on the users screen, in the order they were ticked. A filter does not prune
// it: hidden users stay ticked and take part in the bulk actions.
class UserSelection {
public:
    const QStringList& ids() const { return ids_; }
    bool isEmpty() const { return ids_.isEmpty(); }
    qsizetype size() const { return ids_.size(); }
    bool contains(const QString& id) const { return set_.contains(id); }

    void set(const QString& id, bool selected);
    // Ticking the header selects exactly the listed users; unticking clears everything.
    void setAll(const QStringList& listed, bool selected);
    // Whether the header shows ticked: every listed user is selected (and some are listed).
    bool coversAll(const QStringList& listed) const;
    void clear();

private:
    QStringList ids_;
    QSet<QString> set_;
};

}  // namespace dovrel
