/*
 * Shows the state of the session, the synchronization and the connection test, and offers buttons
 * to start a test or a single sync step. The constructor builds rows, boxes and buttons, then sets
 * five watches that all lead to refresh, which redraws everything from the current states. The
 * buttons therefore do not update the view themselves: they start work, and the changed state
 * comes back through a watch. The exception is a refused sync step, which runStep reports through
 * notice().
 */
#include "features/settings/presentation/sync_settings_section.h"

#include "core/config/app_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "features/auth/application/auth_providers.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/settings/application/settings_overview.h"
#include "features/settings/presentation/settings_info_row.h"
#include "features/settings/presentation/settings_tone_box.h"
#include "features/sync/application/sync_providers.h"
#include "features/users/application/users_providers.h"
#include "shared/widgets/captioned_field.h"
#include "core/utils/shown_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Grey falls through to the last return, which also covers any value outside the three tones.
QColor pillColor(SettingsPillState::Tone tone) {
    switch (tone) {
        case SettingsPillState::Tone::green: return AppColors::green();
        case SettingsPillState::Tone::orange: return AppColors::brandOrange();
        case SettingsPillState::Tone::grey: break;
    }
    return AppColors::muted();
}

QPushButton* actionButton(const QString& text, const QString& icon, const QString& objectName,
                          ButtonVariant variant, QWidget* parent) {
    // A filled button gets a white icon; the other variants get an orange one.
    const QColor iconColor =
        variant == ButtonVariant::Filled ? AppColors::white() : AppColors::brandOrange();
    auto* button = new QPushButton(MaterialIcon::icon(icon, iconColor), text, parent);
    button->setObjectName(objectName);
    AppStyleSheet::setVariant(button, variant);
    return button;
}

}  // namespace

SyncSettingsSection::SyncSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("المزامنة والاتصال"),
                           QStringLiteral("فحص الاتصال، حالة الجلسة، وتنفيذ bootstrap / pull / push "
                                          "بطريقة مباشرة وواضحة."),
                           parent),
      container_(container) {
    baseUrl_ = new SettingsInfoRow(QStringLiteral("Base URL"), card());
    baseUrl_->setObjectName(QStringLiteral("syncBaseUrl"));
    sessionKind_ = new SettingsInfoRow(QStringLiteral("حالة الجلسة"), card());
    sessionKind_->setObjectName(QStringLiteral("syncSessionKind"));
    lastSync_ = new SettingsInfoRow(QStringLiteral("آخر مزامنة"), card());
    lastSync_->setObjectName(QStringLiteral("syncLastSync"));
    current_ = new SettingsInfoRow(QStringLiteral("الحالة الحالية"), card());
    current_->setObjectName(QStringLiteral("syncCurrentStatus"));
    lastError_ = new SettingsToneBox(card());
    lastError_->setObjectName(QStringLiteral("syncLastError"));
    diagnosticsBox_ = new SettingsToneBox(card());
    diagnosticsBox_->setObjectName(QStringLiteral("syncDiagnostics"));
    // The casts give the list one element type, which the loop needs because rows and boxes are
    // different classes. The order of the list is the order on the card.
    for (QWidget* w : {static_cast<QWidget*>(baseUrl_), static_cast<QWidget*>(sessionKind_),
                       static_cast<QWidget*>(lastSync_), static_cast<QWidget*>(current_),
                       static_cast<QWidget*>(lastError_), static_cast<QWidget*>(diagnosticsBox_)}) {
        body()->addWidget(w);
    }

    test_ = actionButton(QStringLiteral("فحص الاتصال"), QStringLiteral("network_check"),
                         QStringLiteral("syncTestConnection"), ButtonVariant::Filled, card());
    // The result is not awaited here: refresh shows the message and status held by the diagnostics
    // controller.
    connect(test_, &QPushButton::clicked, this,
            [this] { container_.read(connectionDiagnosticsProvider).testConnection(); });
    bootstrap_ = actionButton(QStringLiteral("Bootstrap"), QStringLiteral("cloud_download"),
                              QStringLiteral("syncBootstrap"), ButtonVariant::Outlined, card());
    connect(bootstrap_, &QPushButton::clicked, this,
            [this] { runStep(ManualSyncStep::bootstrap); });
    pull_ = actionButton(QStringLiteral("Pull"), QStringLiteral("sync"), QStringLiteral("syncPull"),
                         ButtonVariant::Outlined, card());
    connect(pull_, &QPushButton::clicked, this, [this] { runStep(ManualSyncStep::pull); });
    push_ = actionButton(QStringLiteral("Push"), QStringLiteral("cloud_upload"),
                         QStringLiteral("syncPush"), ButtonVariant::Outlined, card());
    connect(push_, &QPushButton::clicked, this, [this] { runStep(ManualSyncStep::push); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    for (QPushButton* b : {test_, bootstrap_, pull_, push_}) buttons->addWidget(b);
    buttons->addStretch(1);
    body()->addLayout(buttons);

    // Decided once, while the section is built; refresh does not look at it again.
    if (AppConfig::showDeveloperDiagnostics()) {
        QLabel* note = styledLabel(
            QStringLiteral("ملاحظة: أزرار التشخيص الموسعة تظهر هنا فقط لأن بيئة التشغيل الحالية "
                           "تسمح بذلك."),
            AppTypography::bodySmall().withColor(AppColors::muted()), card());
        note->setObjectName(QStringLiteral("syncDeveloperNote"));
        note->setWordWrap(true);
        body()->addWidget(note);
    }

    // The generic parameter lets this one callback serve all five controller types. It ignores the
    // controller it is given, as refresh reads the states itself.
    const auto onChange = [this](auto&) { refresh(); };
    session_ = ProviderWatch<AuthSessionController>(container_, authSessionProvider, this, onChange);
    diagnostics_ = ProviderWatch<ConnectionDiagnosticsController>(
        container_, connectionDiagnosticsProvider, this, onChange);
    sync_ = ProviderWatch<SyncController>(container_, syncProvider, this, onChange);
    status_ = ProviderWatch<SyncStatusController>(container_, syncStatusProvider, this, onChange);
    // Refresh never reads this watch. It is there so that a change in permission access runs
    // refresh, which asks again whether the sync steps are allowed.
    access_ = ProviderWatch<PermissionAccessController>(container_, permissionAccessProvider, this,
                                                        onChange);
    // Comes after the last watch is set, because refresh reads the current state of four of them.
    refresh();
}

// Rewrites every row, box and button state on each call, whichever watch caused it, so it can be
// run repeatedly and in any order of changes.
void SyncSettingsSection::refresh() {
    const std::optional<AuthSession>& session = session_.current().state();
    // A login or logout changes the session too, so the session's watch covers the address.
    baseUrl_->setValue(ConnectionDiagnosticsController::serverAddress(container_), AppColors::ink());
    // The missing session has to be tested first, since the second test looks inside it.
    sessionKind_->setValue(!session                     ? QStringLiteral("غير مسجل")
                           : session->isRealApiSession() ? QStringLiteral("جلسة API حقيقية")
                                                         : QStringLiteral("جلسة محلية"),
                           AppColors::ink());
    const SyncState& sync = sync_.current().state();
    lastSync_->setValue(sync.lastSyncAt
                            ? shownTime(*sync.lastSyncAt, ShownForm::dayAndTime)
                            : QStringLiteral("لا توجد"),
                        AppColors::ink());
    // Uses the same wording and tone as a settings pill, so the row takes both its text and its
    // colour from one result.
    const SettingsPillState word = SettingsOverview::statePill(status_.current().state(), false);
    current_->setValue(word.value, pillColor(word.tone));
    lastError_->setVisible(sync.lastError.has_value());
    // Content is set only when there is an error to read. Without one the box is hidden and its
    // old text stays in it unseen. The error text itself is drawn in orange, without an icon.
    if (sync.lastError) {
        lastError_->setContent(*sync.lastError, AppColors::brandOrange(), QString(), false, true);
    }

    const ConnectionDiagnosticsState& diagnostics = diagnostics_.current().state();
    // Testing and failed share the orange colour, so only the icon and the message tell them
    // apart.
    switch (diagnostics.status) {
        case ConnectionDiagnosticsStatus::idle:
            diagnosticsBox_->setContent(diagnostics.message, AppColors::muted(),
                                        QStringLiteral("info"));
            break;
        case ConnectionDiagnosticsStatus::testing:
            diagnosticsBox_->setContent(diagnostics.message, AppColors::brandOrange(),
                                        QStringLiteral("sync"));
            break;
        case ConnectionDiagnosticsStatus::success:
            diagnosticsBox_->setContent(diagnostics.message, AppColors::green(),
                                        QStringLiteral("check_circle"));
            break;
        case ConnectionDiagnosticsStatus::failed:
            diagnosticsBox_->setContent(diagnostics.message, AppColors::brandOrange(),
                                        QStringLiteral("error"));
            break;
    }
    // Off while a test runs, so this button cannot start a second one. The change of status that
    // ends the test brings refresh back here and turns it on again.
    test_->setEnabled(diagnostics.status != ConnectionDiagnosticsStatus::testing);
    // Both conditions must hold, and the three step buttons are switched together.
    const bool steps = ManualSync::available(container_) && ManualSync::allowed(container_);
    for (QPushButton* b : {bootstrap_, pull_, push_}) b->setEnabled(steps);
}

// Runs one step and speaks up only when it is refused. The button handlers drop the returned task,
// which is fine with QCoro: the coroutine starts at once and goes on without its handle.
QCoro::Task<> SyncSettingsSection::runStep(ManualSyncStep step) {
    // The section can be destroyed while the step is still running. The pointer turns null then,
    // so code after the wait must go through self and touch no member directly.
    QPointer<SyncSettingsSection> self(this);
    QCoro::Task<std::optional<QString>> run = ManualSync::run(container_, step);
    // Everything needed from the section, the container included, is used before this wait. An
    // empty result means there was no refusal.
    const std::optional<QString> refusal = co_await std::move(run);
    // The engine's own outcome shows in the rows above; only a refusal is said here.
    if (self && refusal) Q_EMIT self->notice(*refusal);
}

}  // namespace dovrel
