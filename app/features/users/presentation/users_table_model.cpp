/*
 * Turns the listed users into the cells the table draws. The setters store the rows, two
 * id-to-name maps and a borrowed selection, and data() combines them whenever the view asks for a
 * cell. Row changes reset the model, while changes to names or ticks only signal the cells they
 * affect. Since the selection is read through a pointer, its owner must call selectionChanged()
 * after altering it, or the ticks drawn go stale.
 */
#include "features/users/presentation/users_table_model.h"

#include "core/theme/app_colors.h"
#include "core/utils/date_time.h"
#include "features/branches/domain/branch_lookup.h"
#include "features/users/domain/user_admin_rules.h"
#include "core/utils/shown_time.h"

#include <QBrush>

namespace dovrel {

void UsersTableModel::setUsers(QList<SystemUser> users) {
    beginResetModel();
    users_ = std::move(users);
    endResetModel();
}

// The first entry wins when an id occurs twice. The role and branch columns are adjacent, so one
// rectangle repaints both. An empty table is skipped because its last row would be -1, which gives
// no valid index.
void UsersTableModel::setLookups(const QList<UserRole>& roles, const QList<Branch>& branches) {
    roleNames_.clear();
    branchNames_.clear();
    for (const UserRole& r : roles) {
        if (!roleNames_.contains(r.id)) roleNames_.insert(r.id, r.name);
    }
    for (const Branch& b : branches) {
        if (!branchNames_.contains(b.id)) branchNames_.insert(b.id, b.name);
    }
    if (!users_.isEmpty()) {
        Q_EMIT dataChanged(index(0, RoleColumn), index(rowCount() - 1, BranchColumn));
    }
}

// The selection stays the caller's and must outlive its use here; null means no row is selected.
// Nothing is signalled, so the cells change on the next repaint.
void UsersTableModel::setSelection(const UserSelection* selection) { selection_ = selection; }

void UsersTableModel::selectionChanged() {
    if (!users_.isEmpty()) {
        // The whole width is signalled because the selected tint covers every column, not just the
        // tick. The listed roles spare the view from treating the texts as changed.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                           {Qt::CheckStateRole, Qt::BackgroundRole, SelectedRole});
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, CheckColumn, CheckColumn);
}

QStringList UsersTableModel::ids() const {
    QStringList ids;
    ids.reserve(users_.size());
    for (const SystemUser& u : users_) ids.append(u.id);
    return ids;
}

// A valid parent is a cell, and cells have no children, so the table stays flat.
int UsersTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(users_.size());
}

int UsersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags UsersTableModel::flags(const QModelIndex& index) const {
    // Ticks change through the screen's selection, never by the view itself.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant UsersTableModel::data(const QModelIndex& index, int role) const {
    // An index kept from a longer list may point past the end.
    if (!index.isValid() || index.row() >= users_.size()) return {};
    const SystemUser& u = users_.at(index.row());
    const bool selected = selection_ && selection_->contains(u.id);
    switch (role) {
        case Qt::CheckStateRole:
            // Other columns give no value, since a standard view draws a box wherever this role
            // has one.
            if (index.column() != CheckColumn) return {};
            return selected ? Qt::Checked : Qt::Unchecked;
        case SelectedRole: return selected;
        case Qt::BackgroundRole:
            if (!selected) return {};
            return QBrush(AppColors::withAlpha(AppColors::brandOrange(), 0.08));
        case EmailRole: return u.email.value_or(QString());
        case ActiveRole: return u.isActive;
        // Display text alone goes on to the switch by column.
        case Qt::DisplayRole: break;
        default: return {};
    }
    switch (index.column()) {
        case NameColumn: return u.name;
        case UsernameColumn: return u.username;
        // An id missing from the map is shown itself, so a role "r7" without a name reads "r7". A
        // branch differs: no id leaves the cell empty, and an unknown id shows a fixed text.
        case RoleColumn: return roleNames_.value(u.roleId, u.roleId);
        case BranchColumn:
            return u.branchId.isEmpty() ? QString() : branchNames_.value(u.branchId, unknownBranchName);
        case SalaryColumn: return groupedWholeNumber(u.salaryMonthly);
        case WorkingDaysColumn: return QString::number(u.workingDays);
        case PhoneColumn: return u.phone.value_or(QStringLiteral("-"));
        case LastLoginColumn:
            return u.lastLoginAt ? shownTime(*u.lastLoginAt, ShownForm::dayAndTime)
                                 : QStringLiteral("-");
        case StatusColumn: return u.isActive ? QStringLiteral("نشط") : QStringLiteral("موقوف");
        // The tick and action columns have no text.
        default: return {};
    }
}

QVariant UsersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles follow the order of Column, so a column added there needs its title at the same
    // place here. A section out of range gives an empty title.
    static const QStringList titles = {
        QString(),
        QStringLiteral("الاسم"),
        QStringLiteral("اسم المستخدم"),
        QStringLiteral("الفئة"),
        QStringLiteral("الفرع"),
        QStringLiteral("الراتب الشهري"),
        QStringLiteral("أيام العمل"),
        QStringLiteral("الهاتف"),
        QStringLiteral("آخر دخول"),
        QStringLiteral("الحالة"),
        QStringLiteral("إجراءات"),
    };
    return titles.value(section);
}

}  // namespace dovrel
