/*
 * Builds the common shell of a settings section and gives subclasses helpers to fill it. The
 * constructor nests a card in a page inside the scroll area and puts the header first in body_.
 * Later content is appended below it, so the order of helper calls is the order on screen.
 * switchRow, saveButton, addPair and addChips place what they are given or make, while switchChip
 * only creates a button and leaves placing it to the caller.
 */
#include "features/settings/presentation/settings_section_frame.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/tinted_icon_tile.h"
#include "core/widgets/toggle_switch.h"
#include "shared/widgets/captioned_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

SettingsSectionFrame::SettingsSectionFrame(const QString& title, const QString& description,
                                           QWidget* parent)
    : QScrollArea(parent) {
    // The page follows the width of the viewport. With the horizontal bar off, content wider than
    // that is cut off, which is why the description below wraps.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("settingsSectionPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    card_ = new QWidget;
    body_ = new QVBoxLayout(card_);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new TintedIconTile(QStringLiteral("tune"), AppColors::brandOrange(), 44),
                      0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(styledLabel(title, AppTypography::titleLarge().withWeight(800), card_));
    QLabel* about = styledLabel(description, AppTypography::bodyMedium().withColor(AppColors::muted()),
                                card_);
    about->setObjectName(QStringLiteral("settingsSectionDescription"));
    about->setWordWrap(true);
    texts->addWidget(about);
    header->addLayout(texts, 1);
    body_->addLayout(header);

    pageLayout->addWidget(new AppSurface(card_, QMargins(20, 20, 20, 20), page));
    // Takes up the spare height, so a short section keeps its card at the top instead of
    // stretching it.
    pageLayout->addStretch(1);
    setWidget(page);
}

QPushButton* SettingsSectionFrame::switchChip(const QString& label, const QString& objectName) {
    auto* chip = new QPushButton(label, card_);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
    return chip;
}

// Returns the inner switch and not the row, so callers connect to the toggle directly and find it
// by the object name.
ToggleSwitch* SettingsSectionFrame::switchRow(const QString& title, const QString& objectName,
                                              const QString& subtitle) {
    auto* row = new SwitchRow(title, subtitle, card_);
    row->toggle()->setObjectName(objectName);
    body_->addWidget(row);
    return row->toggle();
}

QPushButton* SettingsSectionFrame::saveButton(const QString& text, const QString& objectName,
                                              bool atLeft) {
    auto* button =
        new QPushButton(MaterialIcon::icon(QStringLiteral("save"), AppColors::white()), text, card_);
    button->setObjectName(objectName);
    AppStyleSheet::setVariant(button, ButtonVariant::Filled);
    auto* row = new QHBoxLayout;
    // A horizontal layout is mirrored in right-to-left mode, so the first item lands on the right
    // there. With atLeft true and right-to-left, the stretch goes first and pushes the button to
    // the left; with atLeft true and left-to-right, the button goes first. With atLeft false the
    // button ends on the right in both directions.
    if (atLeft == (layoutDirection() == Qt::RightToLeft)) {
        row->addStretch(1);
        row->addWidget(button);
    } else {
        row->addWidget(button);
        row->addStretch(1);
    }
    body_->addLayout(row);
    return button;
}

void SettingsSectionFrame::addPair(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    // Adding the row to body_ also makes both widgets children of the card.
    body_->addLayout(row);
}

void SettingsSectionFrame::addChips(const QList<QPushButton*>& chips, int perRow) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Fills row by row: with perRow 3, chip 4 goes to row 1, column 1. perRow must be above zero,
    // since it is the divisor.
    for (int i = 0; i < chips.size(); ++i) grid->addWidget(chips[i], i / perRow, i % perRow);
    body_->addLayout(grid);
}

}  // namespace dovrel
