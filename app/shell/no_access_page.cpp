/*
 * Explains to a signed-in user why nothing opens and offers a logout button. The constructor picks
 * one of two messages by whether the user is in the store's list, then puts the button under the
 * message card. A press runs logout() as a coroutine, which may outlive the page.
 */
#include "shell/no_access_page.h"

#include "core/i18n/translator_provider.h"
#include "shell/centred.h"
#include "shell/message_card.h"
#include "shell/round_icon.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "features/auth/application/auth_providers.h"
#include "features/users/application/signed_in_user_listed.h"

#include <QPointer>
#include <QPushButton>

namespace dovrel {

NoAccessPage::NoAccessPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("noAccessPage"));
    // The page paints its own background from the palette's Window colour, set just below.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::pageBackground());
    setPalette(background);

    const Translator& translator = *container_.read(translatorProvider);
    auto* icon =
        new RoundIcon(QStringLiteral("lock"), AppColors::withAlpha(AppColors::errorRed(), 0.1),
                      AppColors::errorRed(), 72);
    // The usual cause is an account the store's user list does not have yet.
    const QString message = signedInUserIsListed(container_)
                                ? translator.tr(QStringLiteral("no_access.message"))
                                : translator.tr(QStringLiteral("no_access.not_listed"));
    card_ = new MessageCard(icon, translator.tr(QStringLiteral("no_access.title")), message, this);
    MessageCard* card = card_;

    logout_ = new QPushButton(translator.tr(QStringLiteral("no_access.logout")), card);
    logout_->setObjectName(QStringLiteral("noAccessLogout"));
    AppStyleSheet::setVariant(logout_, ButtonVariant::Filled);
    logout_->setFixedHeight(48);
    logout_->setMinimumWidth(200);
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    connect(logout_, &QPushButton::clicked, this, [this] { logout(); });
    card->addFooter(logout_, Qt::AlignHCenter);
    centreIn(this, card);
}

QString NoAccessPage::message() const { return card_->message(); }

QCoro::Task<> NoAccessPage::logout() {
    // Signing out replaces this page; until then one press is enough.
    QPointer<NoAccessPage> self(this);
    // Disabled before the first suspension, so a second click cannot start another logout.
    logout_->setEnabled(false);
    co_await container_.read(authControllerProvider).logout();
    // The page may have been deleted during the wait, so members are touched only after the guard
    // is checked. If it is still there, the user can try again.
    if (self) logout_->setEnabled(true);
}

}  // namespace dovrel
