/*
 * Shows the state of the program's own updates and passes the user's actions to the update
 * controller. The buttons call that controller and do not change the card themselves; its new
 * state comes back through a watch, and refresh redraws the widgets from it. The automatic-check
 * switch is the exception, as it belongs to the system preferences: it is saved there and then
 * handed on to the update controller. The download runs as a coroutine that may outlast the card.
 */
#include "features/settings/presentation/updates_settings_section.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/toggle_switch.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/presentation/settings_info_row.h"
#include "features/settings/presentation/settings_tone_box.h"
#include "shared/widgets/captioned_field.h"
#include "core/utils/shown_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Version "1.4.0" with build 27 reads "1.4.0 (build 27)".
QString versionText(const QString& version, int build) {
    return version + QStringLiteral(" (build ") + QString::number(build) + QLatin1Char(')');
}

}  // namespace

// There is no default case, so a compiler that warns of unhandled enumerators can point here when
// a status is added. The three that break out, and any value not listed, take the brand orange.
QColor UpdatesSettingsSection::statusColor(AppUpdateStatus status) {
    switch (status) {
        case AppUpdateStatus::idle: return AppColors::muted();
        case AppUpdateStatus::available:
        case AppUpdateStatus::ready: return AppColors::green();
        case AppUpdateStatus::failed: return AppColors::errorRed();
        case AppUpdateStatus::checking:
        case AppUpdateStatus::upToDate:
        case AppUpdateStatus::downloading: break;
    }
    return AppColors::brandOrange();
}

UpdatesSettingsSection::UpdatesSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("تحديثات البرنامج"),
                           QStringLiteral("فحص الإصدارات الجديدة وتنزيل التحديثات القادمة من داخل "
                                          "البرنامج بدون إعادة تثبيت يدوية كل مرة."),
                           parent),
      container_(container) {
    autoCheck_ = switchRow(
        QStringLiteral("البحث التلقائي عن التحديثات"), QStringLiteral("updatesAutoCheck"),
        QStringLiteral("يفحص البرنامج وجود إصدار أحدث عند فتحه ويعرضه للتنزيل من داخل النظام."));
    connect(autoCheck_, &ToggleSwitch::toggled, this, [this](bool on) { setAutoCheck(on); });

    current_ = new SettingsInfoRow(QStringLiteral("الإصدار الحالي"), card());
    current_->setObjectName(QStringLiteral("updatesCurrentVersion"));
    lastCheck_ = new SettingsInfoRow(QStringLiteral("آخر فحص"), card());
    lastCheck_->setObjectName(QStringLiteral("updatesLastCheck"));
    latest_ = new SettingsInfoRow(QStringLiteral("أحدث إصدار متاح"), card());
    latest_->setObjectName(QStringLiteral("updatesLatestVersion"));
    message_ = new SettingsToneBox(card());
    message_->setObjectName(QStringLiteral("updatesMessage"));
    notes_ = styledLabel(QString(), AppTypography::bodyMedium().withColor(AppColors::muted()), card());
    notes_->setObjectName(QStringLiteral("updatesNotes"));
    notes_->setWordWrap(true);
    progress_ = new QProgressBar(card());
    progress_->setObjectName(QStringLiteral("updatesProgress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    // The casts give the braced list a single element type, without which it could not be deduced.
    // The order here is the order on the card.
    for (QWidget* w : {static_cast<QWidget*>(current_), static_cast<QWidget*>(lastCheck_),
                       static_cast<QWidget*>(latest_), static_cast<QWidget*>(message_),
                       static_cast<QWidget*>(notes_), static_cast<QWidget*>(progress_)}) {
        body()->addWidget(w);
    }

    check_ = new QPushButton(MaterialIcon::icon(QStringLiteral("refresh"), AppColors::white()),
                             QStringLiteral("فحص التحديثات"), card());
    check_->setObjectName(QStringLiteral("updatesCheck"));
    AppStyleSheet::setVariant(check_, ButtonVariant::Filled);
    connect(check_, &QPushButton::clicked, this,
            [this] { container_.read(appUpdateProvider).checkForUpdates(); });
    download_ = new QPushButton(MaterialIcon::icon(QStringLiteral("download"), AppColors::brandOrange()),
                                QStringLiteral("تنزيل التحديث"), card());
    download_->setObjectName(QStringLiteral("updatesDownload"));
    AppStyleSheet::setVariant(download_, ButtonVariant::Outlined);
    // The returned task is dropped; a QCoro coroutine runs on without it, so the click handler
    // returns while the download goes on.
    connect(download_, &QPushButton::clicked, this, [this] { download(); });
    cancel_ = new QPushButton(MaterialIcon::icon(QStringLiteral("close"), AppColors::brandOrange()),
                              QStringLiteral("إلغاء التنزيل"), card());
    cancel_->setObjectName(QStringLiteral("updatesCancel"));
    AppStyleSheet::setVariant(cancel_, ButtonVariant::Text);
    connect(cancel_, &QPushButton::clicked, this,
            [this] { container_.read(appUpdateProvider).cancelDownload(); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(check_);
    buttons->addWidget(download_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // The auto& parameter lets one lambda serve both watches, whose controllers are of different
    // types.
    const auto onChange = [this](auto&) { refresh(); };
    update_ = ProviderWatch<AppUpdateController>(container_, appUpdateProvider, this, onChange);
    preferences_ = ProviderWatch<SystemPreferencesController>(container_, systemPreferencesProvider,
                                                              this, onChange);
    // Fills the widgets for the first time, now that both watches are bound; refresh reads through
    // both.
    refresh();
}

void UpdatesSettingsSection::refresh() {
    const AppUpdateState& s = update_.current().state();
    {
        // Without the block, setChecked could emit toggled and send the stored value back through
        // setAutoCheck as if the user had chosen it.
        const QSignalBlocker block(autoCheck_);
        autoCheck_->setChecked(preferences_.current().state().autoCheckForUpdates);
    }
    current_->setValue(versionText(s.currentVersion, s.currentBuildNumber), AppColors::ink());
    lastCheck_->setValue(s.lastCheckedAt
                             ? shownTime(*s.lastCheckedAt, ShownForm::dayAndTime)
                             : QStringLiteral("لم يتم بعد"),
                         AppColors::ink());
    // With no release known the row is hidden and keeps its old text, so it must be shown only
    // together with the check below.
    latest_->setVisible(s.latestRelease.has_value());
    if (s.latestRelease) {
        // Green marks a release only while its status is available; in the other states, ready
        // included, the version is in plain ink.
        latest_->setValue(versionText(s.latestRelease->version, s.latestRelease->buildNumber),
                          s.status == AppUpdateStatus::available ? AppColors::green()
                                                                 : AppColors::ink());
    }
    message_->setVisible(s.message.has_value());
    if (s.message) message_->setContent(*s.message, statusColor(s.status), QString(), true);
    // The release is tested first, so the optional is not read when empty. Trimming serves the
    // test alone: notes of mere spaces hide the label, while real notes are shown as they came.
    const bool hasNotes = s.latestRelease && !s.latestRelease->notes.trimmed().isEmpty();
    notes_->setVisible(hasNotes);
    if (hasNotes) notes_->setText(QStringLiteral("ملاحظات الإصدار: ") + s.latestRelease->notes);

    const bool downloading = s.status == AppUpdateStatus::downloading;
    progress_->setVisible(downloading);
    // This also runs when no download is under way, which does no harm to the view because the bar
    // is then hidden.
    if (s.downloadProgress <= 0.0) {
        progress_->setRange(0, 0);  // runs without a value until the size is known
    } else {
        progress_->setRange(0, 1000);
        // The bar takes whole numbers, so the fraction is shown in thousandths and cut, not
        // rounded: 0.4237 becomes 423 of 1000.
        progress_->setValue(static_cast<int>(s.downloadProgress * 1000));
    }
    // The state decides what is allowed. Check and download stay in place and are greyed out,
    // whereas cancel appears only during a download.
    check_->setEnabled(s.mayCheck());
    download_->setEnabled(s.mayDownload());
    cancel_->setVisible(downloading);
}

// Edits a copy of the whole preferences so the language, date format and other fields survive the
// save. The update controller is then given that same copy, not a value read back from the store.
void UpdatesSettingsSection::setAutoCheck(bool on) {
    SystemPreferences preferences = preferences_.current().state();
    preferences.autoCheckForUpdates = on;
    if (!container_.read(systemPreferencesProvider).save(preferences)) {
        Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات النظام."));
    }
    container_.read(appUpdateProvider).syncWithPreferences(preferences);
}

QCoro::Task<> UpdatesSettingsSection::download() {
    // The user may close the card during a long download. The guarded pointer turns null when the
    // section is destroyed, and it lives in the coroutine frame, not in the section.
    QPointer<UpdatesSettingsSection> self(this);
    // container_ is a member, so it is used before the first suspension, while the section is
    // still there.
    QCoro::Task<std::optional<QString>> run =
        container_.read(appUpdateProvider).downloadAndLaunchInstaller();
    const std::optional<QString> path = co_await std::move(run);
    // After the wait, members are reached through self only. A missing path ends the coroutine
    // with no notice from here.
    if (self && path) {
        Q_EMIT self->notice(QStringLiteral("تم تنزيل ملف التحديث وفتحه من المسار: ") + *path);
    }
}

}  // namespace dovrel
