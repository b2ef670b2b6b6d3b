/*
 * Assembles a placeholder page from shared parts: a round icon goes into a MessageCard, a tinted
 * note box becomes the card's footer, and the card is centred in the page. All of it happens in
 * the constructor, so the note keeps the wording the translator gave at that moment. The title and
 * message getters ask the card, since the page keeps no copy of its own.
 */
#include "shell/feature_coming_soon_page.h"

#include "core/i18n/translator.h"
#include "shell/centred.h"
#include "shell/message_card.h"
#include "shell/round_icon.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/decorated_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

namespace {

// The box starts without a parent; addFooter puts it in the card's layout, which makes the card
// its owner.
QWidget* phaseNote(const QString& text) {
    BoxDecoration d;
    d.fill = AppColors::withAlpha(AppColors::brandOrange(), 0.06);
    d.border = AppColors::withAlpha(AppColors::brandOrange(), 0.25);
    d.borderWidth = 1;
    d.radius = 12;
    auto* box = new DecoratedBox(d);
    box->setObjectName(QStringLiteral("comingSoonNote"));

    auto* icon = new QLabel(box);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("info"), AppColors::darkOrange(), 20));
    auto* label = new QLabel(text, box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    AppTypography::bodyMedium().withColor(AppColors::ink()).applyTo(label);

    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    // Top alignment keeps the icon beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return box;
}

}  // namespace

FeatureComingSoonPage::FeatureComingSoonPage(const QString& title, const QString& message,
                                             const Translator& translator, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("featureComingSoonPage"));
    auto* icon = new RoundIcon(QStringLiteral("construction"), AppColors::brandOrange(),
                               AppColors::white(), 72);
    card_ = new MessageCard(icon, title, message, this);
    card_->addFooter(phaseNote(translator.tr(QStringLiteral("placeholders.phase_note"))));
    centreIn(this, card_);
}

QString FeatureComingSoonPage::title() const { return card_->title(); }

QString FeatureComingSoonPage::message() const { return card_->message(); }

}  // namespace dovrel
