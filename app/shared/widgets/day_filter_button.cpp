/*
 * Keeps an optional day, shows it as the button's text and lets the user choose another through
 * the shared date picker. A click starts a coroutine that waits for the dialog and then emits
 * dayPicked. The picked day is not stored here, so the text changes only once the owner answers
 * the signal with setDay. A new range counts from the next opening.
 */
#include "shared/widgets/day_filter_button.h"

#include "core/platform/platform_services.h"
#include "core/theme/button_variant.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"
#include "core/utils/ltr_text.h"
#include "core/utils/shown_time.h"
#include "core/widgets/await_dialog.h"
#include "shared/widgets/date_picker_dialog.h"

#include <QPointer>
#include <QToolButton>

namespace dovrel {

QToolButton* dayClearButton(const QString& objectName, QWidget* parent) {
    auto* clear = new QToolButton(parent);
    clear->setObjectName(objectName);
    clear->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppColors::muted()));
    clear->setToolTip(QStringLiteral("كل الأيام"));
    clear->setAutoRaise(true);
    clear->hide();
    return clear;
}

DayFilterButton::DayFilterButton(const QString& label, QWidget* parent, bool labelWhenEmpty)
    : QPushButton(parent), label_(label), labelWhenEmpty_(labelWhenEmpty) {
    setIcon(MaterialIcon::icon(QStringLiteral("calendar_month"), AppColors::brandOrange()));
    AppStyleSheet::setVariant(this, ButtonVariant::Outlined);
    setMinimumHeight(40);
    setDay(std::nullopt);
    connect(this, &QPushButton::clicked, this, [this] { openPicker(); });
}

void DayFilterButton::setDay(const std::optional<QDate>& day) {
    day_ = day;
    if (!day && labelWhenEmpty_) {
        setText(label_);
        return;
    }
    const QString shown = day ? ltrText(shownDay(*day))
                              : QStringLiteral("غير محدد");
    setText(label_ + QStringLiteral(": ") + shown);
}

void DayFilterButton::setRange(const QDate& first, const QDate& last) {
    first_ = first;
    last_ = last;
}

QCoro::Task<> DayFilterButton::openPicker() {
    // The coroutine is suspended while the dialog stands open, and the button or the dialog may be
    // destroyed meanwhile. Both are held by QPointer, which turns null then, and are checked
    // before either is used again.
    QPointer<DayFilterButton> self(this);
    const QDate today = toQDateTime(platform().clock->now()).date();
    QPointer<DatePickerDialog> picker =
        new DatePickerDialog(day_.value_or(today), first_, last_, this);
    picker->setObjectName(QStringLiteral("summaryDatePicker"));
    const int result = co_await awaitDialog(picker);
    if (!self || !picker) co_return;
    const QDate picked = picker->selectedDate();
    // The dialog is released whether it was accepted or dismissed, after its day has been read.
    picker->deleteLater();
    if (result == QDialog::Accepted) Q_EMIT dayPicked(picked);
}

}  // namespace dovrel
