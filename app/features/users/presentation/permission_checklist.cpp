/*
 * Builds a scrolling list of permission modules with tick boxes and keeps it in step with a set of
 * keys. The constructor groups the permissions and builds one section per module, filling boxes_
 * by permission key and sections_ by module key; the other methods find their widgets there. A
 * tick or a module button only emits a signal. applyRequestsTo connects those signals to the
 * caller's set, changes the set and calls setSelected, which redraws ticks and subtitles from it.
 */
#include "features/users/presentation/permission_checklist.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/decorated_box.h"
#include "shared/widgets/captioned_field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace dovrel {

namespace {

// The title row of a section; a click opens or closes it.
class SectionHeader final : public QWidget {
public:
    std::function<void()> onClick;
    using QWidget::QWidget;

protected:
    // A plain QLabel passes mouse events on to its parent, so a click on the arrow lands here too.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onClick) onClick();
    }
};

QString subtitleText(int n, int m) {
    return QStringLiteral("تم تحديد ") + QString::number(n) + QStringLiteral(" من ") +
           QString::number(m);
}

}  // namespace

PermissionChecklist::PermissionChecklist(const QList<AppPermission>& permissions, QWidget* parent)
    : QScrollArea(parent), modules_(groupPermissionsByModule(permissions)) {
    // The content must follow the viewport's width: the horizontal bar is off, so anything wider
    // would be out of reach.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    for (const PermissionModule& module : modules_) column->addWidget(buildSection(module));
    column->addStretch(1);
    setWidget(content);
    // Has to come after the sections are built, since it writes to their widgets. It also gives
    // the subtitles their first text, such as 0 of 5.
    setSelected({});
}

QWidget* PermissionChecklist::buildSection(const PermissionModule& module) {
    auto* box = new DecoratedBox({AppColors::white(), AppColors::line(), 1, 12, {}});
    box->setObjectName(QStringLiteral("module-") + module.key);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 8, 14, 8);
    column->setSpacing(4);

    Section section;
    auto* header = new SectionHeader(box);
    header->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    section.arrow = new QLabel(header);
    row->addWidget(section.arrow);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(styledLabel(module.title, AppTypography::titleSmall(), header));
    section.subtitle = styledLabel(QString(), AppTypography::labelSmall().withColor(
                                                  AppColors::muted()), header);
    titles->addWidget(section.subtitle);
    row->addLayout(titles, 1);
    // The first pass makes the select-all button and the second the clear button; the captured
    // flag is what tells their signals apart.
    for (const bool on : {true, false}) {
        auto* button = new QPushButton(on ? QStringLiteral("تحديد الكل") : QStringLiteral("إلغاء"),
                                       header);
        button->setObjectName((on ? QStringLiteral("selectAll-") : QStringLiteral("clearAll-")) +
                              module.key);
        AppStyleSheet::setVariant(button, ButtonVariant::Text);
        // The key is captured by value because the slot runs long after the module reference has
        // gone.
        connect(button, &QPushButton::clicked, this,
                [this, key = module.key, on] { Q_EMIT moduleToggled(key, on); });
        row->addWidget(button);
    }
    column->addWidget(header);

    section.body = new QWidget(box);
    auto* lines = new QVBoxLayout(section.body);
    lines->setContentsMargins(0, 4, 0, 4);
    lines->setSpacing(6);
    for (const AppPermission& permission : module.permissions) {
        auto* line = new QWidget(section.body);
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        lineRow->setSpacing(10);
        auto* check = new QCheckBox(line);
        check->setObjectName(permission.key);
        check->setAccessibleName(permission.label);
        connect(check, &QCheckBox::toggled, this,
                [this, key = permission.key](bool on) { Q_EMIT toggled(key, on); });
        boxes_.insert(permission.key, check);
        lineRow->addWidget(check);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(styledLabel(permission.label, AppTypography::bodyMedium(), line));
        texts->addWidget(permissionKeyLabel(permission.key, line));
        lineRow->addLayout(texts, 1);
        lines->addWidget(line);
    }
    section.body->hide();
    column->addWidget(section.body);
    // Stored as a copy of three pointers, so all of them must be set by now. The setExpanded call
    // below finds the section through this entry and gives the arrow its first icon; before the
    // insert it would return without doing anything.
    sections_.insert(module.key, section);
    header->onClick = [this, key = module.key] { setExpanded(key, !isExpanded(key)); };
    setExpanded(module.key, false);
    return box;
}

void PermissionChecklist::setSelected(const QSet<QString>& keys) {
    selected_ = keys;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        // Without the blocker, setChecked would emit toggled for each box that changes, and the
        // slot in applyRequestsTo would take it for a user's click and call back into this method.
        const QSignalBlocker block(it.value());
        it.value()->setChecked(keys.contains(it.key()));
    }
    for (const PermissionModule& module : modules_) {
        // operator[] would add a section with null pointers for an unknown key, so each module
        // must have been through buildSection.
        sections_[module.key].subtitle->setText(
            subtitleText(countSelected(module, keys), static_cast<int>(module.permissions.size())));
    }
}

// The side is worked out from the label's direction when it is created, and AlignAbsolute keeps Qt
// from mirroring it again. A later change of direction does not move the text.
QLabel* permissionKeyLabel(const QString& key, QWidget* parent) {
    QLabel* label = styledLabel(key, AppTypography::labelSmall().withColor(AppColors::muted()),
                                parent);
    // Left-to-right text would otherwise sit at the left of a right-to-left row.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight
                                                                     : Qt::AlignLeft));
    return label;
}

// The slots keep the raw pointer, so the set must live as long as owner, whose destruction ends
// both connections. Call this once per checklist: a second call adds connections and leaves the
// first set being changed as well.
void PermissionChecklist::applyRequestsTo(QSet<QString>* keys, QObject* owner) {
    setSelected(*keys);
    connect(this, &PermissionChecklist::toggled, owner, [this, keys](const QString& key, bool on) {
        if (on) {
            keys->insert(key);
        } else {
            keys->remove(key);
        }
        setSelected(*keys);
    });
    connect(this, &PermissionChecklist::moduleToggled, owner,
            [this, keys](const QString& module, bool on) {
                for (const PermissionModule& m : modules_) {
                    if (m.key == module) setModulePermissions(*keys, m, on);
                }
                // Redrawn once after the whole module has changed, so a subtitle goes straight
                // from 2 of 5 to 5 of 5.
                setSelected(*keys);
            });
}

QString PermissionChecklist::subtitle(const QString& module) const {
    // An unknown module yields a default Section with null pointers, hence the test before reading
    // the text.
    return sections_.value(module).subtitle ? sections_.value(module).subtitle->text() : QString();
}

bool PermissionChecklist::isExpanded(const QString& module) const {
    const Section section = sections_.value(module);
    // isHidden reports the body's own state. isVisible would also be false while the dialog is not
    // on screen, so an open section would count as closed.
    return section.body && !section.body->isHidden();
}

void PermissionChecklist::setExpanded(const QString& module, bool expanded) {
    const Section section = sections_.value(module);
    // An unknown module is ignored.
    if (!section.body) return;
    section.body->setVisible(expanded);
    section.arrow->setPixmap(MaterialIcon::pixmap(
        expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
        AppColors::muted(), 22));
}

}  // namespace dovrel
