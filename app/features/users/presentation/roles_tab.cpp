/*
 * Builds two tabs: one managing roles, one showing the permission catalog for reference. The role
 * tab watches both the roles and the users, and a change in either runs one full refresh that
 * rewrites the three figures and recreates the cards. Card buttons carry a role id back into the
 * tab's methods, which open a dialog or call UsersAdministration and put a refusal into the snack
 * bar. The action methods never touch the cards themselves, so what is on screen follows the
 * watched state alone. The permission tab is filled once in its constructor and watches nothing.
 */
#include "features/users/presentation/roles_tab.h"

#include "core/theme/app_colors.h"
#include "core/utils/collection_utils.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/app_surface.h"
#include "features/users/application/users_providers.h"
#include "features/users/application/users_administration.h"
#include "features/users/domain/permission_catalog.h"
#include "features/users/domain/permission_modules.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/presentation/metric_pill.h"
#include "features/users/presentation/permission_checklist.h"
#include "features/users/presentation/user_dialogs.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace dovrel {

namespace {

// Pills that wrap onto as many lines as they need.
class ChipFlow final : public QWidget {
public:
    // The height of this widget depends on its width, which is declared in the size policy here
    // and again in hasHeightForWidth. Keep the two in agreement.
    ChipFlow(QStringList labels, QWidget* parent) : QWidget(parent), labels_(std::move(labels)) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    const QStringList& labels() const { return labels_; }
    bool hasHeightForWidth() const override { return true; }
    // Measuring and painting both go through layout(), so the height reserved for a width fits the
    // rows drawn at that width. A change to the spacing belongs in layout(), not in either caller.
    int heightForWidth(int width) const override { return layout(width).second; }
    // There is no natural width for wrapping pills, so 400 px is taken as a starting width and the
    // height is worked out for it.
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor tone = AppColors::darkOrange();
        TableCellPainter::PillStyle style;
        style.font = font();
        style.fill = AppColors::withAlpha(tone, 0.08);
        style.text = tone;
        style.border = AppColors::withAlpha(tone, 0.2);
        style.radius = 12;
        // layout() counts x from the left; visualRect mirrors the result for right-to-left text.
        // In a widget 300 px wide, a pill at x 0 that is 80 px wide is then painted at x 220. The
        // binding named rect hides the widget's own rect(), hence this->rect().
        for (const auto& [rect, label] : layout(width()).first) {
            TableCellPainter::paintPill(
                painter, QRectF(QStyle::visualRect(layoutDirection(), this->rect(), rect)), label,
                style);
        }
    }
    void changeEvent(QEvent* event) override {
        // Pill sizes come from the font metrics, so a new font makes the size known to the parent
        // layout stale. Without this call the rows could be cut off or leave a gap.
        if (event->type() == QEvent::FontChange) updateGeometry();
        QWidget::changeEvent(event);
    }

private:
    // Places the pills greedily in label order and returns their rectangles with the total height.
    // With width 200, a pill height of 24 and pills 90, 90 and 60 wide, the first two start at x 0
    // and 96. The third would end at 252, so it moves to x 0, y 30, and the total height is 54.
    std::pair<QList<std::pair<QRect, QString>>, int> layout(int width) const {
        const QFontMetrics metrics(font());
        const int h = metrics.height() + 8;
        int x = 0;
        int y = 0;
        QList<std::pair<QRect, QString>> placed;
        for (const QString& label : labels_) {
            // The 20 px are the room beside the text. The cap at the full width keeps a very long
            // label inside the widget, on a row of its own.
            const int w = std::min(width, metrics.horizontalAdvance(label) + 20);
            // The test for x > 0 stops the first pill of a row from wrapping again, which would
            // leave an empty row above it.
            if (x > 0 && x + w > width) {
                x = 0;
                y += h + 6;
            }
            placed.append({QRect(x, y, w, h), label});
            x += w + 6;
        }
        // y is the top of the last row, so one pill height is added. A role without labels takes
        // no height at all.
        return {placed, labels_.isEmpty() ? 0 : y + h};
    }

    QStringList labels_;
};

QLabel* wrapped(const QString& text, const AppTextStyle& style, QWidget* parent) {
    QLabel* label = styledLabel(text, style, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Builds the fixed parts once: intro panel, figures and scroll area. The role cards are left to
// showRoles. The watches are set up last because their callbacks write to the pills and the card
// column, which must exist by then.
RolesTab::RolesTab(ProviderContainer& container, SnackBar* snackBar, QWidget* parent)
    : QWidget(parent), container_(container), snackBar_(snackBar) {
    auto* intro = new QWidget;
    auto* introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(0, 0, 0, 0);
    introRow->setSpacing(12);
    introRow->addWidget(wrapped(
        QStringLiteral("إدارة الفئات تربط كل دور بمجموعة صلاحيات واضحة وقابلة للتخصيص."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), intro), 1);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::white()),
                                QStringLiteral("إضافة فئة"), intro);
    add->setObjectName(QStringLiteral("addRole"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    connect(add, &QPushButton::clicked, this, [this] { addRole(); });
    introRow->addWidget(add);

    cards_ = new QWidget;
    cardsColumn_ = new QVBoxLayout(cards_);
    cardsColumn_->setContentsMargins(0, 0, 6, 0);
    cardsColumn_->setSpacing(12);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("roleCards"));
    // The cards take the width of the viewport and there is no sideways scrolling, so a narrow
    // window makes the chips wrap onto more rows instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(cards_);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, because QScrollArea turns background filling on for the widget
    // it is given.
    cards_->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    column->addWidget(new AppSurface(intro, QMargins(20, 14, 20, 14), this));
    // The figures stand in their own row under the intro panel.
    auto* pills = new QHBoxLayout;
    pills->setSpacing(12);
    // The three figures start out empty and get their numbers from showRoles at the end of the
    // constructor.
    total_ = new MetricPill(QStringLiteral("عدد الفئات"), QString(), this);
    total_->setObjectName(QStringLiteral("rolesTotal"));
    system_ = new MetricPill(QStringLiteral("فئات النظام"), QString(), this);
    system_->setObjectName(QStringLiteral("rolesSystem"));
    custom_ = new MetricPill(QStringLiteral("فئات مخصصة"), QString(), this);
    custom_->setObjectName(QStringLiteral("rolesCustom"));
    for (MetricPill* pill : {total_, system_, custom_}) pills->addWidget(pill);
    pills->addStretch(1);
    column->addLayout(pills);
    column->addWidget(scroll, 1);

    roles_ = ProviderWatch<UserRolesController>(container_, userRolesProvider, this,
                                                [this](UserRolesController&) { showRoles(); });
    // The users are watched as well because each card shows how many users hold its role. Adding a
    // user or changing a user's role must therefore refresh the cards too.
    users_ = ProviderWatch<UsersController>(container_, usersProvider, this,
                                            [this](UsersController&) { showRoles(); });
    // Fills the tab for the first time; it reads both watches, so it cannot move above them.
    showRoles();
}

// Rebuilds everything from the current state instead of patching single cards. Pointers to a card
// or its children must not be kept across a call, as the old ones are scheduled for deletion.
void RolesTab::showRoles() {
    const QList<UserRole>& roles = roles_.current().state();
    const auto systemRoles =
        std::count_if(roles.begin(), roles.end(), [](const UserRole& r) { return r.isSystem; });
    total_->setValue(QString::number(roles.size()));
    system_->setValue(QString::number(systemRoles));
    // Custom roles are whatever is not a system role, so the two figures add up to the total: 5
    // roles with 2 system ones give 3 custom.
    custom_->setValue(QString::number(roles.size() - systemRoles));

    // takeAt hands the layout item over to the caller, so it is deleted here. The widget is only
    // deleted later, since a click on a button inside that very card may have led to this refresh.
    // The closing stretch is an item without a widget, hence the null test.
    while (QLayoutItem* item = cardsColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const QHash<QString, int> holders = userCountsByRole(users_.current().state());
    // value() yields 0 for a role id without an entry, so a role held by nobody shows 0.
    for (const UserRole& role : roles) cardsColumn_->addWidget(roleCard(role, holders.value(role.id)));
    // The stretch keeps a few cards at the top instead of spreading them over the height. It is
    // taken out with the cards on the next refresh.
    cardsColumn_->addStretch(1);
}

// Returns a card without a parent; adding it to the card column gives it one. Nothing in it is
// updated afterwards, as a change of state brings a new card.
QWidget* RolesTab::roleCard(const UserRole& role, int holders) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* name = styledLabel(role.name, AppTypography::titleLarge().withWeight(QFont::ExtraBold),
                             content);
    name->setObjectName(QStringLiteral("roleName"));
    titleRow->addWidget(name);
    if (role.isSystem) {
        auto* chip = new AppBadge(QStringLiteral("فئة نظام"), AppBadgeTone::Info, content);
        chip->setObjectName(QStringLiteral("systemRoleChip"));
        titleRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(wrapped(role.description, AppTypography::bodySmall().withColor(
                                                   AppColors::muted()), content));
    top->addLayout(texts, 1);
    auto* holdersPill = new MetricPill(QStringLiteral("المستخدمون"), QString::number(holders), content);
    holdersPill->setObjectName(QStringLiteral("roleHolders"));
    auto* keysPill = new MetricPill(QStringLiteral("الصلاحيات"),
                                    QString::number(role.permissions.size()), content);
    keysPill->setObjectName(QStringLiteral("roleKeys"));
    top->addWidget(holdersPill, 0, Qt::AlignTop);
    top->addWidget(keysPill, 0, Qt::AlignTop);
    // The click handlers outlive this call and the role reference, so they capture a copy of the
    // id and look the role up again when clicked.
    const QString id = role.id;
    // Adds one icon button at the end of the top row, so the order of the calls below is the order
    // on screen. The helper captures locals by reference and must not be stored; the handler
    // passed in is moved into the button.
    const auto action = [&](const char* objectName, const QString& icon, const QString& tip,
                            std::function<void()> run) {
        auto* button = new MiniIconButton(icon, std::move(run), tip, content);
        button->setObjectName(QString::fromLatin1(objectName));
        top->addWidget(button, 0, Qt::AlignTop);
    };
    action("editRole", QStringLiteral("edit"), QStringLiteral("تعديل"), [this, id] { editRole(id); });
    action("duplicateRole", QStringLiteral("content_copy"), QStringLiteral("نسخ الفئة"),
           [this, id] { duplicateRole(id); });
    action("deleteRole", QStringLiteral("delete"), QStringLiteral("حذف"),
           [this, id] { deleteRole(id); });
    column->addLayout(top);

    QStringList labels;
    // Walking the catalog, not the role's keys, gives the chips the same order on every card. A
    // key that the catalog does not list gets no chip but still counts in the figure above: 5 keys
    // with 4 listed show 5 and four chips.
    for (const AppPermission& permission : permissionCatalog()) {
        if (role.permissions.contains(permission.key)) labels.append(permission.label);
    }
    auto* chips = new ChipFlow(labels, content);
    chips->setObjectName(QStringLiteral("roleChips"));
    // Setting the font after construction sends a font change event, through which ChipFlow
    // announces its new size.
    chips->setFont(AppTypography::labelSmall().withWeight(QFont::Bold).font);
    column->addWidget(chips);

    auto* card = new AppSurface(content, QMargins(20, 16, 20, 16));
    card->setObjectName(QStringLiteral("role-") + role.id);
    return card;
}

// Passing no role puts the dialog into adding mode. open() returns at once, so nothing can be read
// from the dialog here; it saves by itself and is deleted when it closes.
void RolesTab::addRole() {
    auto* dialog = new RoleEditorDialog(container_, std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Takes the role from the current state, so the dialog starts from its latest values and not from
// those the card was built with. An id that is gone by now is ignored.
void RolesTab::editRole(const QString& id) {
    const auto role = firstWhereOrNull(roles_.current().state(),
                                       [&](const UserRole& r) { return r.id == id; });
    if (!role) return;
    auto* dialog = new RoleEditorDialog(container_, role, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Runs at once without asking, unlike deletion. The refusal text is read only when the outcome is
// not done.
void RolesTab::duplicateRole(const QString& id) {
    const AdminOutcome outcome = UsersAdministration(container_).duplicateRole(id);
    if (!outcome.done()) snackBar_->showMessage(*outcome.refusal);
}

// Deletion is tested twice: before the question, so nobody confirms something that would be
// refused, and again when it is carried out, since the state may change while the dialog is open.
void RolesTab::deleteRole(const QString& id) {
    const auto role = firstWhereOrNull(roles_.current().state(),
                                       [&](const UserRole& r) { return r.id == id; });
    if (!role) return;
    if (auto refusal = UsersAdministration(container_).deleteRoleRefusal(id)) {
        snackBar_->showMessage(*refusal);
        return;
    }
    auto* dialog = new ConfirmDialog(
        QStringLiteral("حذف الفئة"),
        QStringLiteral("سيتم حذف الفئة \"") + role->name + QStringLiteral("\" نهائيًا."),
        QStringLiteral("حذف"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler keeps only the id, as the role found above is a local that is gone when the user
    // answers. Having the tab as context drops the connection if the tab is destroyed first.
    connect(dialog, &QDialog::accepted, this, [this, id] {
        const AdminOutcome outcome = UsersAdministration(container_).deleteRole(id);
        if (!outcome.done()) snackBar_->showMessage(*outcome.refusal);
    });
    dialog->open();
}

// The catalog is read only during construction, so a different catalog needs a new tab.
PermissionsTab::PermissionsTab(const QList<AppPermission>& catalog, QWidget* parent)
    : QWidget(parent) {
    const QList<PermissionModule> modules = groupPermissionsByModule(catalog);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(12);

    auto* intro = new QWidget;
    auto* introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(0, 0, 0, 0);
    introRow->setSpacing(12);
    introRow->addWidget(
        wrapped(QStringLiteral("عرض مرجعي لكل الصلاحيات المتاحة في النظام، مجمعة حسب الوحدة لتسهيل "
                               "بناء الأدوار وتخصيص الوصول."),
                AppTypography::bodyMedium().withColor(AppColors::muted()), intro),
        1);
    auto* moduleCount = new MetricPill(QStringLiteral("الوحدات"), QString::number(modules.size()), intro);
    moduleCount->setObjectName(QStringLiteral("modulesCount"));
    auto* permissionCount =
        new MetricPill(QStringLiteral("الصلاحيات"), QString::number(catalog.size()), intro);
    permissionCount->setObjectName(QStringLiteral("permissionsCount"));
    introRow->addWidget(moduleCount);
    introRow->addWidget(permissionCount);
    column->addWidget(new AppSurface(intro, QMargins(20, 14, 20, 14)));

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    constexpr int columns = 3;
    // Fills the grid row by row. With three columns, module 4 lands in row 1, column 1 and module
    // 6 in row 2, column 0.
    for (int i = 0; i < modules.size(); ++i) {
        const PermissionModule& module = modules.at(i);
        auto* body = new QWidget;
        auto* lines = new QVBoxLayout(body);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(8);
        lines->addWidget(styledLabel(module.title, AppTypography::titleMedium(), body));
        for (const AppPermission& permission : module.permissions) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            auto* shield = new QLabel(body);
            shield->setPixmap(MaterialIcon::pixmap(QStringLiteral("shield"), AppColors::brandOrange(), 20));
            row->addWidget(shield, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(0);
            texts->addWidget(styledLabel(permission.label, AppTypography::bodyMedium(), body));
            texts->addWidget(permissionKeyLabel(permission.key, body));
            row->addLayout(texts, 1);
            lines->addLayout(row);
        }
        // Cards in one grid row can differ in their number of permissions; the stretch takes up
        // the spare height so that the lines stay at the top.
        lines->addStretch(1);
        auto* card = new AppSurface(body, QMargins(16, 14, 16, 14));
        card->setObjectName(QStringLiteral("moduleCard-") + module.key);
        grid->addWidget(card, i / columns, i % columns);
    }
    // Equal factors keep long labels in one module from claiming most of the width.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("permissionsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 12, 0, 0);
    page->addWidget(scroll);
}

}  // namespace dovrel
