/*
 * Builds a panel with two stacked pages, a hint for when no account is chosen and a details page
 * for one account, and fills it on demand. The constructor creates the labels, lines and buttons
 * once; display() then picks the page and writes the new values into them. Only the type badge is
 * rebuilt for each account shown. Button clicks leave the panel as plain signals, so whoever owns
 * it does the editing, adding, toggling and deleting.
 */
#include "features/accounts/presentation/account_quick_details.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "features/accounts/domain/account_type.h"
#include "features/accounts/presentation/account_type_colors.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/detail_line.h"
#include "shared/widgets/mini_badge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace dovrel {

AccountQuickDetails::AccountQuickDetails(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountQuickDetails"));
    // The order in which pages are added matters: the hint becomes index 0 and the details index
    // 1, the numbers display() switches between.
    stack_ = new QStackedLayout(this);

    auto* empty = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(empty);
    QLabel* none = styledLabel(QStringLiteral("اختر حسابا"),
                               AppTypography::bodyLarge().withColor(AppColors::muted()), empty);
    none->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(none);
    stack_->addWidget(empty);

    auto* shown = new QWidget(this);
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    name_ = styledLabel(QString(), AppTypography::titleLarge().withWeight(QFont::ExtraBold), shown);
    name_->setObjectName(QStringLiteral("accountDetailsName"));
    name_->setWordWrap(true);
    head->addWidget(name_, 1);
    // An empty holder keeps the badge's place at the end of the heading row, so display() can
    // replace the badge without touching the rest of the row.
    badgeSlot_ = new QWidget(shown);
    new QHBoxLayout(badgeSlot_);
    badgeSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    head->addWidget(badgeSlot_);
    column->addLayout(head);
    code_ = new DetailLine(QStringLiteral("الكود"), QString(), 0, shown);
    balance_ = new DetailLine(QStringLiteral("الرصيد"), QString(), 0, shown);
    balance_->setObjectName(QStringLiteral("accountDetailsBalance"));
    branch_ = new DetailLine(QStringLiteral("الفرع"), QString(), 0, shown);
    branch_->setObjectName(QStringLiteral("accountDetailsBranch"));
    state_ = new DetailLine(QStringLiteral("الحالة"), QString(), 0, shown);
    for (DetailLine* line : {code_, balance_, branch_, state_}) column->addWidget(line);
    column->addStretch(1);

    // Makes the three orange buttons. The delete button is built separately below because its icon
    // is red.
    const auto button = [shown](const char* name, const QString& text, const QString& icon) {
        auto* b = new QPushButton(MaterialIcon::icon(icon, AppColors::darkOrange()), text, shown);
        b->setObjectName(QString::fromLatin1(name));
        AppStyleSheet::setVariant(b, ButtonVariant::Outlined);
        return b;
    };
    edit_ = button("accountEdit", QStringLiteral("تعديل"), QStringLiteral("edit"));
    child_ = button("accountAddChild", QStringLiteral("فرعي"), QStringLiteral("account_tree"));
    // The text stays empty here because it depends on whether the account is active; display()
    // sets both text and icon.
    toggle_ = button("accountToggle", QString(), QStringLiteral("pause"));
    delete_ = new QPushButton(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()),
                              QStringLiteral("حذف"), shown);
    delete_->setObjectName(QStringLiteral("accountDelete"));
    AppStyleSheet::setVariant(delete_, ButtonVariant::Outlined);
    // Two rows: the panel is too narrow for four labelled buttons in one.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(edit_, 0, 0);
    buttons->addWidget(child_, 0, 1);
    buttons->addWidget(toggle_, 1, 0);
    buttons->addWidget(delete_, 1, 1);
    column->addLayout(buttons);
    stack_->addWidget(shown);

    // Each click is forwarded signal to signal with no account attached, so the receiver must know
    // which account is on display.
    connect(edit_, &QPushButton::clicked, this, &AccountQuickDetails::editRequested);
    connect(child_, &QPushButton::clicked, this, &AccountQuickDetails::addChildRequested);
    connect(toggle_, &QPushButton::clicked, this, &AccountQuickDetails::toggleRequested);
    connect(delete_, &QPushButton::clicked, this, &AccountQuickDetails::deleteRequested);
}

void AccountQuickDetails::display(const std::optional<Account>& account, const QString& balanceText,
                               const QString& branchName, bool deletable) {
    stack_->setCurrentIndex(account ? 1 : 0);
    // With no account the other arguments are ignored and the hidden details page keeps its
    // previous values, which the next account overwrites before they matter.
    if (!account) return;
    name_->setText(account->name);
    // Deleting the old badge also takes it out of the slot's layout, so badges never pile up. On
    // the first account the pointer is null and the delete does nothing.
    delete badge_;
    badge_ = new MiniBadge(accountTypeLabel(account->type), accountTypeColor(account->type),
                           badgeSlot_);
    badgeSlot_->layout()->addWidget(badge_);
    code_->setValue(account->code);
    balance_->setValue(balanceText);
    branch_->setValue(branchName);
    state_->setValue(account->isActive ? QStringLiteral("نشط") : QStringLiteral("معطل"));
    // The button names the action and the line above names the state: an active account reads
    // "نشط" beside a button "إيقاف" with the pause icon, an inactive one "معطل" beside "تفعيل"
    // with the play icon.
    toggle_->setText(account->isActive ? QStringLiteral("إيقاف") : QStringLiteral("تفعيل"));
    toggle_->setIcon(MaterialIcon::icon(
        account->isActive ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
        AppColors::darkOrange()));
    // The caller decides whether deletion is allowed; the panel applies no rule of its own.
    delete_->setEnabled(deletable);
}

}  // namespace dovrel
