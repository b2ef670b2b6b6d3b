/*
 * Builds two sets of buttons for the same sections, a side list and a chip row, and keeps their
 * checked state equal. A click only emits chosen with the section's index; the selection changes
 * when the owner answers with setCurrent. That call checks the buttons, scrolls the side entry
 * into view and moves the tint, which is a free widget behind the entries and not part of their
 * layout. Because of this an event filter on the list has to realign the tint whenever the layout
 * shifts the entries.
 */
#include "features/settings/presentation/settings_navigation.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "features/settings/domain/settings_sections.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// The orange tint of the selected entry, drawn apart from the entries so that it can move.
class NavigationHighlight final : public QWidget {
public:
    explicit NavigationHighlight(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("settingsNavHighlight"));
        // Decoration only: clicks that land on the tint are not taken by it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withAlpha(AppColors::brandOrange(), 0.12));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace

SettingsNavigation::SettingsNavigation(QWidget* parent) : QObject(parent) {
    auto* list = new QWidget;
    list_ = list;
    highlight_ = new NavigationHighlight(list);
    // Animates the widget's geometry property, so position and size change together when two
    // entries differ in height.
    move_ = new QPropertyAnimation(highlight_, "geometry", this);
    move_->setDuration(kHighlightMs);
    move_->setEasingCurve(QEasingCurve::OutCubic);
    // The entries may have moved while the tint slid: it ends on the selected one.
    connect(move_, &QPropertyAnimation::finished, this,
            [this] { highlight_->setGeometry(entryRect(current_)); });
    // Installed after the tint and its animation exist, since the filter uses both.
    list->installEventFilter(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* chipsHolder = new QWidget;
    auto* chipsLine = new QHBoxLayout(chipsHolder);
    chipsLine->setContentsMargins(0, 0, 0, 4);
    chipsLine->setSpacing(8);
    // An entry and its chip are added in the same pass, so one index serves entries_, chips_ and
    // the emitted signal.
    for (int i = 0; i < SettingsSections::count; ++i) {
        const SettingsSection section = SettingsSections::at(i);
        QIcon icon;
        // The Off and On pixmaps follow the button's checked state: setChecked alone turns the
        // icon from grey to orange.
        icon.addPixmap(MaterialIcon::pixmap(SettingsSections::icon(section), AppColors::muted(), 22),
                       QIcon::Normal, QIcon::Off);
        icon.addPixmap(
            MaterialIcon::pixmap(SettingsSections::icon(section), AppColors::brandOrange(), 22),
            QIcon::Normal, QIcon::On);
        auto* entry = new QPushButton(icon, SettingsSections::title(section), list);
        entry->setObjectName(QStringLiteral("settingsNavEntry"));
        entry->setProperty("settingsNav", true);
        entry->setCheckable(true);
        entry->setIconSize(QSize(22, 22));
        // A click on the entry already selected unchecks it, as it is checkable; the owner's
        // setCurrent with the same index checks it again.
        connect(entry, &QPushButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        column->addWidget(entry);
        entries_ << entry;

        auto* chip = new QPushButton(SettingsSections::title(section), chipsHolder);
        chip->setObjectName(QStringLiteral("settingsNavChip"));
        chip->setCheckable(true);
        AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
        connect(chip, &QPushButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        chipsLine->addWidget(chip);
        chips_ << chip;
    }
    column->addStretch(1);
    chipsLine->addStretch(1);

    // The nine entries are taller than the room a 720-pixel window leaves: they scroll.
    auto* sideScroll = new QScrollArea;
    sideScroll_ = sideScroll;
    sideScroll->setObjectName(QStringLiteral("settingsSideScroll"));
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setWidgetResizable(true);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppStyleSheet::setStyleProperty(sideScroll, "role", QStringLiteral("thinScroll"));
    sideScroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    sideScroll->setWidget(list);
    sideList_ = new AppSurface(sideScroll, QMargins(10, 12, 10, 12));
    sideList_->setFixedWidth(240);
    chipRow_ = new QScrollArea;
    chipRow_->setObjectName(QStringLiteral("settingsChipRow"));
    chipRow_->setFrameShape(QFrame::NoFrame);
    chipRow_->setWidgetResizable(true);
    chipRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipRow_->setWidget(chipsHolder);
    chipRow_->setFixedHeight(chipsHolder->sizeHint().height() + 12);
    // current_ is still -1 here, so the first selection places the tint without a slide.
    setCurrent(0);
}

// Takes an index into both button lists. One outside them unchecks all the buttons and gives the
// tint an empty rectangle.
void SettingsNavigation::setCurrent(int index) {
    for (int i = 0; i < entries_.size(); ++i) {
        entries_[i]->setChecked(i == index);
        chips_[i]->setChecked(i == index);
    }
    // Slides only between two different entries of a visible list. Going from 2 to 5 on screen
    // slides; going from -1 to 0, or changing while the chip row is in use, jumps.
    const bool moves = current_ >= 0 && current_ != index && list_->isVisible();
    current_ = index;
    if (QPushButton* entry = entries_.value(index)) sideScroll_->ensureWidgetVisible(entry, 0, 8);
    // Stopped before either branch, or a slide still running would overwrite the geometry set
    // below.
    move_->stop();
    if (!moves) {
        highlight_->setGeometry(entryRect(index));
        return;
    }
    // Starts from where the tint is now, not from the old entry, so a second click in mid-slide
    // carries on without a jump.
    move_->setStartValue(highlight_->geometry());
    move_->setEndValue(entryRect(index));
    move_->start();
}

QRect SettingsNavigation::entryRect(int index) const {
    const QPushButton* entry = entries_.value(index);
    return entry ? entry->geometry() : QRect();
}

// Only observes: the event is passed on, so the list still handles it.
bool SettingsNavigation::eventFilter(QObject* watched, QEvent* event) {
    // The entries move when the list is laid out: the tint follows at once.
    if (watched == list_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                             event->type() == QEvent::LayoutRequest)) {
        if (move_->state() == QAbstractAnimation::Running) {
            // A running slide gets a new end point instead of being cut short; it then arrives at
            // the entry's new place.
            move_->setEndValue(entryRect(current_));
        } else {
            highlight_->setGeometry(entryRect(current_));
        }
        // Keeps the tint beneath the entries, whose text and icons it would otherwise cover.
        highlight_->lower();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dovrel
