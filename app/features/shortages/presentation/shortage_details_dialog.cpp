/*
 * Shows one shortage entry as text, with a status box and a row of buttons, and notes which of
 * them the user picked. Nothing is changed or stored here: a pick goes through finish(), which
 * records the action and closes the dialog. The caller then reads action() and, after a status
 * change, chosenStatus(). Closing without a pick leaves the action at none.
 */
#include "features/shortages/presentation/shortage_details_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/widgets/dialog_fit.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/elided_label.h"
#include "core/utils/shown_time.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Without a default in the switch, a compiler that warns about unhandled enumerators can point out
// a status added later. The Neutral return serves a value outside the listed ones.
AppBadgeTone statusTone(ShortageStatus status) {
    switch (status) {
        case ShortageStatus::fresh: return AppBadgeTone::Accent;
        case ShortageStatus::preparing: return AppBadgeTone::Info;
        case ShortageStatus::completed: return AppBadgeTone::Success;
        case ShortageStatus::cancelled: return AppBadgeTone::Danger;
    }
    return AppBadgeTone::Neutral;
}

}  // namespace

ShortageDetailsDialog::ShortageDetailsDialog(const ShortageEntry& entry, const QString& branchName,
                                             QWidget* parent)
    : QDialog(parent), entry_(entry) {
    setObjectName(QStringLiteral("shortageDetailsDialog"));
    const QString title = QStringLiteral("تفاصيل ") + entry.entryNumber;
    setWindowTitle(title);
    setFixedWidth(560);
    keepDialogInWindow(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(10);
    column->addWidget(new ElidedLabel(title, AppTypography::headlineSmall(), this));

    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(new AppBadge(shortageStatusLabel(entry.status), statusTone(entry.status), this));
    badges->addWidget(new AppBadge(shortageSourceLabel(entry),
                                   entry.isManualItem ? AppBadgeTone::Warning
                                                      : AppBadgeTone::Neutral,
                                   this));
    badges->addStretch(1);
    column->addLayout(badges);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(16);
    lines->setVerticalSpacing(8);
    lines->setColumnMinimumWidth(0, 120);
    lines->setColumnStretch(1, 1);
    // An empty branch name or empty notes become a dash so that the row does not look broken.
    // value_or steps in only when the supplier or the creator is absent.
    const QList<std::pair<QString, QString>> details = {
        {QStringLiteral("المادة"), entry.itemName},
        {QStringLiteral("الكمية"), QString::number(entry.quantity)},
        {QStringLiteral("الفرع"), branchName.isEmpty() ? QStringLiteral("-") : branchName},
        {QStringLiteral("الشركة / المورد"), entry.supplierName.value_or(QStringLiteral("غير محدد"))},
        {QStringLiteral("التاريخ"),
         shownTime(entry.createdAt, ShownForm::dayAndTime)},
        {QStringLiteral("أنشئ بواسطة"), entry.createdBy.value_or(QStringLiteral("-"))},
        {QStringLiteral("ملاحظات"), entry.notes.isEmpty() ? QStringLiteral("-") : entry.notes}};
    int row = 0;
    for (const auto& [label, value] : details) {
        auto* caption = new QLabel(label, this);
        AppTypography::bodyMedium().withColor(AppColors::muted()).applyTo(caption);
        auto* text = new QLabel(value, this);
        // QLabel guesses the format by default, so a name or note that looks like markup would be
        // rendered as rich text; here it is shown as typed.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("shortageDetailValue"));
        AppTypography::bodyLarge().withWeight(QFont::DemiBold).applyTo(text);
        lines->addWidget(caption, row, 0, Qt::AlignTop);
        lines->addWidget(text, row, 1);
        ++row;
    }
    column->addLayout(lines);

    status_ = new QComboBox(this);
    status_->setObjectName(QStringLiteral("shortageDetailsStatus"));
    for (ShortageStatus status : allShortageStatuses) {
        status_->addItem(shortageStatusLabel(status), static_cast<int>(status));
    }
    // The row is found by the stored status value, so the order of allShortageStatuses can change
    // without selecting the wrong one.
    status_->setCurrentIndex(status_->findData(static_cast<int>(entry.status)));
    // activated comes only from the user, so the setCurrentIndex above cannot close the dialog. It
    // also comes when the current row is picked again, which the comparison below ignores.
    // chosenStatus_ is set before finish(), because the caller may read it as soon as the dialog
    // closes.
    connect(status_, &QComboBox::activated, this, [this](int index) {
        const auto chosen = static_cast<ShortageStatus>(status_->itemData(index).toInt());
        if (chosen == entry_.status) return;
        chosenStatus_ = chosen;
        finish(Action::status);
    });
    auto* statusRow = new QHBoxLayout;
    auto* statusCaption = new QLabel(QStringLiteral("تغيير الحالة"), this);
    AppTypography::labelLarge().applyTo(statusCaption);
    statusRow->addWidget(statusCaption);
    statusRow->addWidget(status_, 1);
    column->addSpacing(4);
    column->addLayout(statusRow);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The order here is the order of the buttons in the row, and the stretch inserted below counts
    // on it.
    const QList<std::pair<Action, QString>> named = {{Action::remove, QStringLiteral("حذف")},
                                                     {Action::share, QStringLiteral("واتساب")},
                                                     {Action::print, QStringLiteral("طباعة")},
                                                     {Action::edit, QStringLiteral("تعديل")},
                                                     {Action::none, QStringLiteral("إغلاق")}};
    for (const auto& [action, text] : named) {
        auto* button = new QPushButton(text, this);
        button->setCursor(Qt::PointingHandCursor);
        AppStyleSheet::setVariant(button, action == Action::edit ? ButtonVariant::Filled
                                                                 : ButtonVariant::Outlined);
        if (action == Action::remove) button->setProperty("danger", true);
        // The action is copied into the lambda, since the binding refers to an element of a local
        // list that is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, a = action] { finish(a); });
        buttons_.append({action, button});
        actions->addWidget(button);
    }
    // Positions 0 to 3 hold remove, share, print and edit, so the stretch at 4 pushes the close
    // button to the far end. A button added before it moves this number.
    actions->insertStretch(4, 1);
    column->addSpacing(6);
    column->addLayout(actions);
}

// Gives null for an action without a button, such as status, which is picked in the box.
QPushButton* ShortageDetailsDialog::button(Action action) const {
    for (const auto& [a, b] : buttons_) {
        if (a == action) return b;
    }
    return nullptr;
}

// The action is stored first because accept() and reject() emit signals whose receivers may read
// it. Action::none rejects, which gives the close button the same outcome as Escape.
void ShortageDetailsDialog::finish(Action action) {
    action_ = action;
    if (action == Action::none) {
        reject();
    } else {
        accept();
    }
}

}  // namespace dovrel
