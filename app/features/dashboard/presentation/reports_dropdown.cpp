/*
 * Stacks a header row over a list of dense report links and slides the list open and shut by
 * animating its maximum height. A header click only emits toggleRequested with the opposite of the
 * present flag; nothing moves until the owner answers with setExpanded. Link clicks leave as
 * reportOpened in the same way, and the highlight changes through setCurrent alone. The header
 * click, setExpanded and the end of the slide all go by the one expanded_ flag.
 */
#include "features/dashboard/presentation/reports_dropdown.h"

#include "core/i18n/translator.h"
#include "features/dashboard/presentation/reports_header_row.h"
#include "features/dashboard/presentation/sidebar_item.h"
#include "shared/navigation/app_sections.h"

#include <QEasingCurve>
#include <algorithm>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace dovrel {

ReportsDropdown::ReportsDropdown(const QList<AppSection>& reports, const Translator& translator,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sidebarReports"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new ReportsHeaderRow(this);
    connect(header_, &QAbstractButton::clicked, this, [this] {
        Q_EMIT toggleRequested(!expanded_);
    });
    column->addWidget(header_);

    body_ = new QWidget(this);
    auto* list = new QVBoxLayout(body_);
    list->setContentsMargins(8, 0, 8, 0);
    list->setSpacing(4);
    for (AppSection section : reports) {
        auto* item =
            new SidebarItem(section, translator.tr(AppSections::labelKey(section)), true, body_);
        item->setObjectName(QStringLiteral("sidebarItem-") + AppSections::slug(section));
        connect(item, &QAbstractButton::clicked, this, [this, section] {
            Q_EMIT reportOpened(section);
        });
        list->addWidget(item);
        items_.append(item);
    }
    column->addWidget(body_);

    slide_ = new QPropertyAnimation(body_, "maximumHeight", this);
    slide_->setDuration(120);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // The flag is read when the slide ends, so an opening slide leaves the body shown. Hiding a
    // closed body also takes its spacing out of the column.
    connect(slide_, &QPropertyAnimation::finished, this, [this] {
        if (!expanded_) body_->hide();
    });
    body_->setMaximumHeight(0);
    body_->hide();
}

void ReportsDropdown::setCurrent(AppSection current) {
    // Highlighted while one of the reports the user may open is on show.
    header_->setHighlighted(std::any_of(items_.cbegin(), items_.cend(), [current](auto* item) {
        return item->section() == current;
    }));
    for (SidebarItem* item : items_) item->setSelected(item->section() == current);
}

void ReportsDropdown::setExpanded(bool expanded, bool animated) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    header_->setOpen(expanded);
    // This comes from the list's layout, so the present maximum height does not limit it: three
    // dense items of 34 with two gaps of 4 give 110.
    const int full = body_->sizeHint().height();
    slide_->stop();
    if (expanded) body_->show();
    if (!animated) {
        body_->setMaximumHeight(expanded ? full : 0);
        if (!expanded) body_->hide();
        return;
    }
    // The slide starts from the height reached so far, so one reversed halfway turns round without
    // a jump. The clamp keeps a leftover limit above the full height from adding a stretch in
    // which nothing moves.
    slide_->setStartValue(body_->maximumHeight() > full ? full : body_->maximumHeight());
    slide_->setEndValue(expanded ? full : 0);
    slide_->start();
}

}  // namespace dovrel
