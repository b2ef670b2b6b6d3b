#pragma once

#include "features/users/domain/permission_modules.h"

#include <QHash>
#include <QScrollArea>
#include <QSet>

class QCheckBox;
class QLabel;

namespace dovrel {

// The permissions grouped by module, one collapsible section each (all collapsed at first),
// with a tick per permission and "تحديد الكل" / "إلغاء" per module. It never changes the ticks
// itself: the owning dialog applies each request to its set and hands the set back.
class PermissionChecklist final : public QScrollArea {
    Q_OBJECT

public:
    explicit PermissionChecklist(const QList<AppPermission>& permissions,
                                 QWidget* parent = nullptr);

    void setSelected(const QSet<QString>& keys);
    // Shows `keys` and, while `owner` lives, applies every tick and module request to it and
    // shows the result. The set belongs to the owner.
    void applyRequestsTo(QSet<QString>* keys, QObject* owner);
    const QList<PermissionModule>& modules() const { return modules_; }

    // For the module's section: its subtitle, whether it is open, and opening it.
    QString subtitle(const QString& module) const;
    bool isExpanded(const QString& module) const;
    void setExpanded(const QString& module, bool expanded);
    QCheckBox* checkBox(const QString& key) const { return boxes_.value(key); }

Q_SIGNALS:
    void toggled(const QString& key, bool on);
    void moduleToggled(const QString& module, bool on);

private:
    struct Section {
        QLabel* subtitle = nullptr;
        QWidget* body = nullptr;
        QLabel* arrow = nullptr;
    };
    QWidget* buildSection(const PermissionModule& module);

    QList<PermissionModule> modules_;
    QHash<QString, Section> sections_;
    QHash<QString, QCheckBox*> boxes_;
    QSet<QString> selected_;
};

// A permission key under its label: Latin text kept at the row's start in an Arabic row.
QLabel* permissionKeyLabel(const QString& key, QWidget* parent);

}  // namespace dovrel
