/*
 * Builds the card for the general preferences and keeps it in step with the stored
 * SystemPreferences. The two pickers and the switch each copy the current value, change one field
 * and store the whole at once, while the welcome text waits for the button. A watch on the
 * preferences calls refresh, which writes the stored values into the widgets with their signals
 * blocked, so a shown value is not saved again.
 */
#include "features/settings/presentation/system_settings_section.h"

#include "core/widgets/toggle_switch.h"
#include "features/settings/application/settings_editor.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/domain/settings_choices.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

SystemSettingsSection::SystemSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("النظام والواجهة"),
                           QStringLiteral("إعدادات عامة خفيفة للغة والتاريخ والتنبيهات ورسالة الترحيب."),
                           parent),
      container_(container) {
    language_ = new QComboBox(card());
    language_->setObjectName(QStringLiteral("systemLanguage"));
    // The name is what the user sees; the code travels as item data, which the handler stores and
    // refresh searches for.
    for (const auto& [name, code] : SettingsChoices::languages()) language_->addItem(name, code);
    // activated fires for a user's choice only, not when refresh sets the index.
    connect(language_, &QComboBox::activated, this, [this](int index) {
        // A full copy is edited because store replaces the whole value; the other fields must go
        // back unchanged.
        SystemPreferences preferences = preferences_.current().state();
        preferences.languageCode = language_->itemData(index).toString();
        store(preferences);
    });
    dateFormat_ = new QComboBox(card());
    dateFormat_->setObjectName(QStringLiteral("systemDateFormat"));
    dateFormat_->addItems(SettingsChoices::dateFormats());
    connect(dateFormat_, &QComboBox::activated, this, [this](int index) {
        SystemPreferences preferences = preferences_.current().state();
        preferences.dateFormat = dateFormat_->itemText(index);
        store(preferences);
    });
    addPair(captioned(QStringLiteral("اللغة"), language_, card()),
            captioned(QStringLiteral("تنسيق التاريخ"), dateFormat_, card()));

    // Read straight from the container, since preferences_ is not bound until the end of the
    // constructor.
    welcome_ = new QLineEdit(container_.read(systemPreferencesProvider).state().welcomeMessage, card());
    welcome_->setObjectName(QStringLiteral("systemWelcome"));
    body()->addWidget(captioned(QStringLiteral("رسالة الترحيب"), welcome_, card()));

    notifications_ = switchRow(QStringLiteral("تفعيل التنبيهات"), QStringLiteral("systemNotifications"));
    connect(notifications_, &ToggleSwitch::toggled, this, [this](bool on) {
        SystemPreferences preferences = preferences_.current().state();
        preferences.notificationsEnabled = on;
        store(preferences);
    });

    QPushButton* save = saveButton(QStringLiteral("حفظ الإعدادات العامة"), QStringLiteral("systemSave"),
                                   false);
    // The local button is also called save and hides the method, hence the explicit this.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });

    // Bound after the widgets exist, because refresh touches them through their pointers.
    preferences_ = ProviderWatch<SystemPreferencesController>(
        container_, systemPreferencesProvider, this, [this](auto&) { refresh(); });
    refresh();
}

void SystemSettingsSection::refresh() {
    const SystemPreferences& preferences = preferences_.current().state();
    follower_.follow(welcome_, preferences.welcomeMessage);
    // Each blocker lasts until the method returns, so it covers the change made below it.
    const QSignalBlocker languageBlock(language_);
    // findData gives -1 for a code not in the list, and index -1 leaves the picker with no
    // selection.
    language_->setCurrentIndex(language_->findData(preferences.languageCode));
    const QSignalBlocker dateBlock(dateFormat_);
    dateFormat_->setCurrentIndex(dateFormat_->findText(preferences.dateFormat));
    const QSignalBlocker notificationsBlock(notifications_);
    notifications_->setChecked(preferences.notificationsEnabled);
}

void SystemSettingsSection::store(const SystemPreferences& preferences) {
    if (!container_.read(systemPreferencesProvider).save(preferences)) {
        Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات النظام."));
    }
}

// Takes the text as it stands in the field and reports both outcomes, unlike store, which speaks
// up only on failure.
void SystemSettingsSection::save() {
    Q_EMIT notice(SettingsEditor(container_).saveWelcomeMessage(welcome_->text())
                    ? QStringLiteral("تم حفظ إعدادات النظام.")
                    : QStringLiteral("تعذر حفظ إعدادات النظام."));
}

}  // namespace dovrel
