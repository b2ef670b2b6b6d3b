/*
 * Assembles the settings page: a header with a state pill, four summary cards, the navigation and
 * a stack with one page per section. Two flows run through it. A section chosen in the navigation
 * goes to select(), which switches the stack and marks the selection in both the side list and the
 * chip row. A change in one of the watched providers goes to refresh(), which rewrites the cards
 * and the pill. The window's width decides which form of the navigation is visible.
 */
#include "features/settings/presentation/settings_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_surface.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/settings/application/settings_overview.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/invoice_design_section.h"
#include "features/settings/presentation/label_design_section.h"
#include "features/settings/presentation/backup_settings_section.h"
#include "features/settings/presentation/pos_settings_section.h"
#include "features/settings/presentation/printers_settings_section.h"
#include "features/settings/presentation/settings_navigation.h"
#include "features/settings/presentation/settings_quick_card.h"
#include "features/settings/presentation/settings_state_pill.h"
#include "features/settings/presentation/store_settings_section.h"
#include "features/settings/presentation/sync_settings_section.h"
#include "features/settings/presentation/system_settings_section.h"
#include "features/settings/presentation/updates_settings_section.h"
#include "features/sync/application/sync_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dovrel {

SettingsScreen::SettingsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      navigation_(new SettingsNavigation(this)),
      stack_(new QStackedWidget(this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("settingsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);
    // Also creates pill_, so it has to run before the first refresh().
    page->addWidget(buildHeader());

    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    // The order is fixed by refresh(), which addresses the cards by index: 0 store, 1 printers, 2
    // updates, 3 backup.
    cards_ = {new SettingsQuickCard(QStringLiteral("هوية المتجر"), QStringLiteral("storefront"),
                                    AppColors::brandOrange(), this),
              new SettingsQuickCard(QStringLiteral("الطابعات المجهزة"), QStringLiteral("print"),
                                    AppColors::blue(), this),
              new SettingsQuickCard(QStringLiteral("التحديثات"), QStringLiteral("system_update"),
                                    AppColors::green(), this),
              new SettingsQuickCard(QStringLiteral("النسخ الاحتياطي"), QStringLiteral("backup"),
                                    AppColors::amber(), this)};
    for (SettingsQuickCard* card : cards_) cards->addWidget(card, 1);
    page->addLayout(cards);

    // Both forms of the navigation are placed in the layout, the chips above the body and the list
    // beside the stack; applyWidth() then hides one of them.
    page->addWidget(navigation_->chipRow());
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(navigation_->sideList());
    body->addWidget(stack_, 1);
    page->addLayout(body, 1);

    // The order must match the numeric values of SettingsSection, since select() and section() use
    // the enum value as an index here and in the stack. A page inserted at another place would
    // open under the wrong title.
    sections_ = {
        new StoreSettingsSection(container_),
        new PrintersSettingsSection(container_),
        new InvoiceDesignSection(container_),
        new LabelDesignSection(container_),
        new PosSettingsSection(container_),
        new UpdatesSettingsSection(container_),
        new SyncSettingsSection(container_),
        new BackupSettingsSection(container_),
        new SystemSettingsSection(container_),
    };
    for (SettingsSectionFrame* section : sections_) {
        // Adding a section makes the stack its parent and owner. All of them exist from the start
        // and are only hidden when another is selected, so text typed into one survives a switch.
        stack_->addWidget(section);
        // The sections do not show messages themselves; their notices meet here in one snack bar,
        // for 4000 ms each.
        connect(section, &SettingsSectionFrame::notice, this,
                [this](const QString& text) { snackBar_->showMessage(text, 4000); });
    }
    // No loop arises: select() calls setCurrent, which does not emit chosen.
    connect(navigation_, &SettingsNavigation::chosen, this, [this](int index) { select(index); });

    // One callback for all seven watches. It redraws every card whichever provider changed, which
    // saves tracking which card depends on which state.
    const auto onChange = [this](auto&) { refresh(); };
    store_ = ProviderWatch<StoreSettingsController>(container_, storeSettingsProvider, this, onChange);
    printers_ = ProviderWatch<PrinterSettingsController>(container_, printerSettingsProvider, this,
                                                         onChange);
    preferences_ = ProviderWatch<SystemPreferencesController>(container_, systemPreferencesProvider,
                                                              this, onChange);
    syncStatus_ =
        ProviderWatch<SyncStatusController>(container_, syncStatusProvider, this, onChange);
    update_ = ProviderWatch<AppUpdateController>(container_, appUpdateProvider, this, onChange);
    backup_ = ProviderWatch<BackupCenterController>(container_, backupCenterProvider, this, onChange);
    diagnostics_ = ProviderWatch<ConnectionDiagnosticsController>(
        container_, connectionDiagnosticsProvider, this, onChange);
    // refresh() reads all seven watches, so it comes after the last one is assigned.
    refresh();
    select(0);
    applyWidth();
}

QWidget* SettingsScreen::buildHeader() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(styledLabel(QStringLiteral("الإعدادات العامة"),
                                 AppTypography::headlineSmall().withWeight(800), content));
    QLabel* about = styledLabel(
        QStringLiteral("كل ما يحتاجه النظام من تعريف المتجر والطباعة والفاتورة والنسخ الاحتياطي "
                       "والمزامنة في شاشة واحدة مرتبة."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    about->setWordWrap(true);
    texts->addWidget(about);
    row->addLayout(texts, 1);
    pill_ = new SettingsStatePill(content);
    row->addWidget(pill_, 0, Qt::AlignVCenter);
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

// Rebuilds the texts of the cards and the pill from the current states; the wording comes from
// SettingsOverview. It changes no provider, so it can run as often as the watches ask.
void SettingsScreen::refresh() {
    const StoreSettings& store = store_.current().state();
    const int printers = SettingsOverview::configuredPrintersCount(printers_.current().state());
    cards_[0]->setTexts(SettingsOverview::storeIdentity(store),
                        SettingsOverview::currencyLabel(store.currency));
    cards_[1]->setTexts(QString::number(printers), SettingsOverview::printersSubtitle(printers));
    const std::optional<AppReleaseInfo>& release = update_.current().state().latestRelease;
    // Only the version of the latest release is passed on. While no release is known, an empty
    // optional goes in its place and updatesSubtitle picks the text for that case.
    cards_[2]->setTexts(SettingsOverview::updatesValue(preferences_.current().state()),
                        SettingsOverview::updatesSubtitle(
                            release ? std::optional<QString>(release->version) : std::nullopt));
    const BackupCenterState& backup = backup_.current().state();
    cards_[3]->setTexts(SettingsOverview::backupValue(backup.lastBackupAt),
                        SettingsOverview::backupSubtitle(backup.isRunning, backup.lastMessage));
    // The pill joins two sources: the sync state and whether the connection diagnostics ended in
    // success. Any other diagnostics status, such as one not yet finished, counts as false.
    pill_->setPill(SettingsOverview::statePill(
        syncStatus_.current().state(),
        diagnostics_.current().state().status == ConnectionDiagnosticsStatus::success));
}

// Turns the navigation's index into a section and uses that section's enum value for both the
// stack and the navigation, so the page and the marked entry agree.
void SettingsScreen::select(int index) {
    selected_ = static_cast<int>(SettingsSections::at(index));
    stack_->setCurrentIndex(selected_);
    navigation_->setCurrent(selected_);
}

// value() gives a null pointer for a section beyond the list, so callers can test the result;
// quickCard() does the same for its index.
SettingsSectionFrame* SettingsScreen::section(SettingsSection section) const {
    return sections_.value(static_cast<int>(section));
}

SettingsQuickCard* SettingsScreen::quickCard(int index) const { return cards_.value(index); }

// The base class handles the event first, then the navigation is matched to the new width.
void SettingsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

// Measures the whole window and not this widget, so whatever stands beside the screen does not
// shift the limit. A window exactly wideFrom wide already gets the side list; one pixel less gets
// the chips.
void SettingsScreen::applyWidth() {
    compact_ = window()->width() < wideFrom;
    navigation_->sideList()->setVisible(!compact_);
    navigation_->chipRow()->setVisible(compact_);
}

}  // namespace dovrel
