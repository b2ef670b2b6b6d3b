/*
 * Shows the state of the backup controller and starts a backup on request. The constructor builds
 * the rows and the button, then attaches two watches, one on the backup state and one on the
 * user's permissions, and either one redraws everything through refresh. Pressing the button runs
 * create, which awaits the controller. The rows, the message and the spinner are driven by the
 * watched state, while create itself only emits the closing notice.
 */
#include "features/settings/presentation/backup_settings_section.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"
#include "core/widgets/button_spinner.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/settings/presentation/settings_info_row.h"
#include "features/settings/presentation/settings_tone_box.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "core/utils/shown_time.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

BackupSettingsSection::BackupSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("النسخ الاحتياطي"),
                           QStringLiteral("إنشاء نسخة احتياطية منظمة من الإعدادات والبيانات "
                                          "التشغيلية الأساسية داخل مجلد التطبيق المحلي."),
                           parent),
      container_(container) {
    lastAt_ = new SettingsInfoRow(QStringLiteral("آخر نسخة"), card());
    lastAt_->setObjectName(QStringLiteral("backupLastAt"));
    path_ = new SettingsInfoRow(QStringLiteral("المسار"), card());
    path_->setObjectName(QStringLiteral("backupPath"));
    message_ = new SettingsToneBox(card());
    message_->setObjectName(QStringLiteral("backupMessage"));
    body()->addWidget(lastAt_);
    body()->addWidget(path_);
    body()->addWidget(message_);

    create_ = new QPushButton(MaterialIcon::icon(QStringLiteral("backup"), AppColors::white()),
                              QStringLiteral("إنشاء نسخة احتياطية"), card());
    create_->setObjectName(QStringLiteral("backupCreate"));
    // The button is disabled while the backup runs: on its grey the arc is orange, not white.
    spinner_ = new ButtonSpinner(create_, AppColors::white(), AppColors::brandOrange());
    AppStyleSheet::setVariant(create_, ButtonVariant::Filled);
    // The returned task is dropped here. A QCoro task starts at once and runs on without its
    // handle, so the backup is not cut short.
    connect(create_, &QPushButton::clicked, this, [this] { create(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(create_);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // The generic parameter lets one lambda serve both watches, whose controllers have different
    // types.
    const auto onChange = [this](auto&) { refresh(); };
    backup_ = ProviderWatch<BackupCenterController>(container_, backupCenterProvider, this, onChange);
    access_ = ProviderWatch<PermissionAccessController>(container_, permissionAccessProvider, this,
                                                        onChange);
    // refresh reads both watches and all the widgets, so this first call has to come after
    // everything above.
    refresh();
}

void BackupSettingsSection::refresh() {
    const BackupCenterState& s = backup_.current().state();
    lastAt_->setValue(s.lastBackupAt
                          ? shownTime(*s.lastBackupAt, ShownForm::dayAndTime)
                          : QStringLiteral("لا توجد نسخة محفوظة"),
                      AppColors::ink());
    path_->setValue(s.lastBackupPath.value_or(QStringLiteral("-")), AppColors::ink());
    // The box is hidden while there is no message, and its old content is then left as it was.
    message_->setVisible(s.lastMessage.has_value());
    if (s.lastMessage) message_->setContent(*s.lastMessage, AppColors::muted());
    spinner_->setSpinning(s.isRunning);
    // Both conditions must hold: no backup is running and the user has the backup permission. A
    // change to either reaches this line through its own watch.
    create_->setEnabled(!s.isRunning &&
                        access_.current().state().can(PermissionKeys::backupAccess));
}

QCoro::Task<> BackupSettingsSection::create() {
    // The section may be destroyed while the backup is suspended, for instance when the screen
    // closes. The guarded pointer then becomes null, and nothing after the await may use members
    // without checking it.
    QPointer<BackupSettingsSection> self(this);
    QCoro::Task<std::optional<QString>> run = container_.read(backupCenterProvider).createBackup();
    const std::optional<QString> path = co_await std::move(run);
    // No path means no notice from here.
    if (self && path) Q_EMIT self->notice(QStringLiteral("تم إنشاء النسخة في: ") + *path);
}

}  // namespace dovrel
