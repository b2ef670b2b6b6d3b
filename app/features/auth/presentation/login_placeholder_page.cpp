/*
 * Shows a fixed-width card with the app name, a title and a note, centred in the page. The
 * constructor builds everything from the translator once; there is no input, no signal and no
 * later update, so a change of language needs a new page.
 */
#include "features/auth/presentation/login_placeholder_page.h"

#include "core/i18n/translator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

LoginPlaceholderPage::LoginPlaceholderPage(const Translator& translator, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loginPlaceholderPage"));
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("loginCard"));
    // The id selector limits the background and border to the card. Without it the rules would
    // pass down to the labels inside and give each a frame of its own.
    card->setStyleSheet(QStringLiteral("#loginCard { background: %1; border: 1px solid %2; "
                                       "border-radius: 16px; }")
                            .arg(AppColors::white().name(), AppColors::line().name()));
    card->setFixedWidth(420);

    auto* title = new QLabel(translator.tr(QStringLiteral("auth.login_title")), card);
    title->setFont(AppFonts::font(20, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto* brand = new QLabel(translator.tr(QStringLiteral("app.name")), card);
    brand->setFont(AppFonts::font(16, QFont::Bold));
    brand->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::brandOrange().name()));
    brand->setAlignment(Qt::AlignCenter);
    auto* note = new QLabel(translator.tr(QStringLiteral("auth.login_coming")), card);
    note->setFont(AppFonts::font(13));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::muted().name()));
    note->setAlignment(Qt::AlignCenter);
    // The card's width is fixed, so a long translation has to wrap and makes the card taller.
    note->setWordWrap(true);

    // The order of adding sets the order on screen: the brand stands above the title although it
    // is created after it.
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 32, 32, 32);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(brand);
    cardLayout->addWidget(title);
    cardLayout->addWidget(note);

    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below keep the card in the vertical middle at any window height.
    layout->addStretch();
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch();
}

}  // namespace dovrel
