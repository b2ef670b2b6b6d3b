/*
 * Shows the voucher form and passes what the user enters to VoucherFormController, whose draft
 * decides what is displayed. Input handlers change the draft, the provider watch then runs
 * showDraft, and that refills the chips, date, branch and one of two panels: the simple one for
 * receipts and payments, or the journal table. Refills block signals or rely on signals that come
 * from the user alone, so they do not count as input. Saving applies the focused field, validates,
 * stores, clears the boxes and then leaves for the vouchers list.
 */
#include "features/vouchers/presentation/voucher_form_screen.h"

#include "core/platform/platform_services.h"
#include "core/utils/shown_time.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/apply_on_submit_or_leave.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/domain/voucher_account_choices.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/half_minute_ticker.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

QString accountText(const Account& a) { return a.code + QStringLiteral(" - ") + a.name; }

// Offers the accounts and shows the chosen id; an id that is not offered shows no choice.
void fillAccounts(QComboBox* combo, const QList<Account>& accounts, const QString& chosen) {
    // Clearing and adding items moves the current index, and the block keeps those steps from
    // reaching listeners.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const Account& a : accounts) combo->addItem(accountText(a), a.id);
    // Adding the first item selects it, so the index is set even when the id is not found:
    // findData then gives -1, which leaves the box empty instead of showing a wrong account.
    combo->setCurrentIndex(combo->findData(chosen));
}

// Gives null for an index outside the lines, as with a draft made from an empty chart, which has
// none. The pointer leads into the draft's own list and is good only until that list changes.
const VoucherLine* lineAt(const VoucherDraftState& draft, int index) {
    return index >= 0 && index < draft.lines.size() ? &draft.lines.at(index) : nullptr;
}

// Hands the caption label back through the reference, because its text depends on the voucher type
// and showSimple sets it later. The control becomes a child of the returned box.
QWidget* captionedWith(QLabel*& caption, const QString& text, QWidget* control) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption = styledLabel(text, AppTypography::labelMedium(), box);
    column->addWidget(caption);
    control->setParent(box);
    control->setMinimumHeight(40);
    column->addWidget(control);
    return box;
}

// The columns of a journal line: the fields take what their values need, the note the rest.
enum LineColumn { AccountColumn, DirectionColumn, AmountColumn, NoteColumn, RemoveColumn };
// Below this a note field is no use; the table scrolls sideways instead.
constexpr int kLeastNoteWidth = 180;
// A figure of the largest amounts a shop enters, with room for its digits to grow.
constexpr int kAmountWidth = 170;
constexpr int kRemoveWidth = 64;
// What a cell leaves around its field.
constexpr int kCellPadding = 12;

QLabel* summaryValue(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    AppTypography::titleSmall().withWeight(QFont::Bold).applyTo(label);
    return label;
}

}  // namespace

// Builds all widgets first and sets up the watches after them, since showDraft writes to the
// chips, boxes and panels. The whole page sits in one scroll area, so a low window still reaches
// the buttons at the end.
VoucherFormScreen::VoucherFormScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    auto* scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildTop());
    // Both panels exist from the start and showDraft merely switches between them.
    modes_ = new QStackedWidget;
    modes_->addWidget(buildSimple());
    modes_->addWidget(buildJournal());
    page->addWidget(modes_);
    page->addStretch(1);
    scroller->setWidget(body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    snackBar_ = new SnackBar(this);
    snackBar_->setObjectName(QStringLiteral("voucherFormSnackBar"));

    form_ = ProviderWatch<VoucherFormController>(container_, voucherFormProvider, this,
                                                 [this](VoucherFormController&) { showDraft(); });
    accounts_ = ProviderWatch<AccountsController>(container_, accountsProvider, this,
                                                  [this](AccountsController&) {
                                                      // The account boxes of the journal rows are filled
                                                      // when the rows are built, and showJournal does
                                                      // nothing for unchanged lines. Dropping the flag
                                                      // forces new rows that offer the new accounts.
                                                      linesShown_ = false;
                                                      showDraft();
                                                  });
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { showDraft(); });
    // Without a picked date the button shows the current day, so it has to be refreshed while the
    // form stays open past midnight.
    showEveryHalfMinute(date_, [this] { showDate(); });
    showDraft();
}

// Uses the same voucherDate rule as voucherFromDraft, so the button shows the day the voucher
// would get if saved now.
void VoucherFormScreen::showDate() {
    date_->setText(shownTime(voucherDate(form().state(), platform().clock->now()), ShownForm::day));
}

// Builds the bar with back, save, the type chips, the date and the branch. The last three get no
// state here; showDraft gives it to them.
QWidget* VoucherFormScreen::buildTop() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    auto* back = new QPushButton(MaterialIcon::icon(QStringLiteral("arrow_forward"), AppColors::ink()),
                                 QStringLiteral("رجوع"), content);
    back->setObjectName(QStringLiteral("voucherBack"));
    AppStyleSheet::setVariant(back, ButtonVariant::Outlined);
    // Leaves without saving, and without touching the draft.
    connect(back, &QPushButton::clicked, this, [this] {
        container_.read(navigatorProvider).go(QStringLiteral("/dashboard/vouchers"));
    });
    row->addWidget(back);
    // Back and save stand together at the start of the panel.
    auto* saveButton = new QPushButton(MaterialIcon::icon(QStringLiteral("save"), AppColors::white()),
                                       QStringLiteral("حفظ"), content);
    saveButton->setObjectName(QStringLiteral("voucherSaveTop"));
    AppStyleSheet::setVariant(saveButton, ButtonVariant::Elevated);
    connect(saveButton, &QPushButton::clicked, this, &VoucherFormScreen::save);
    row->addWidget(saveButton);

    // typeChips_ must keep the order of allVoucherTypes, because showDraft matches a chip to its
    // type by position.
    for (VoucherType type : allVoucherTypes) {
        auto* chip = new QPushButton(voucherTypeLabel(type), content);
        chip->setObjectName(QStringLiteral("voucherTypeChip_") + voucherTypeName(type));
        chip->setCheckable(true);
        AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
        // Wide enough for the bolder text of the chosen chip.
        const QFont chosen = AppTypography::labelLarge().withSize(12).withWeight(QFont::Bold).font;
        // Measured with the bold font plus 32 pixels around the text, so the row does not shift
        // when another chip is chosen.
        chip->setMinimumWidth(QFontMetrics(chosen).horizontalAdvance(chip->text()) + 2 * 12 + 8);
        // type is captured by value, since the loop variable is gone when the click comes.
        connect(chip, &QPushButton::clicked, this, [this, type] { form().setType(type); });
        typeChips_ << chip;
        row->addWidget(chip);
    }
    row->addStretch(1);

    // Starts without text; showDate writes it.
    date_ = new QPushButton(MaterialIcon::icon(QStringLiteral("calendar_month"), AppColors::ink()),
                            QString(), content);
    date_->setObjectName(QStringLiteral("voucherDate"));
    AppStyleSheet::setVariant(date_, ButtonVariant::Outlined);
    connect(date_, &QPushButton::clicked, this, &VoucherFormScreen::pickDate);
    row->addWidget(date_);

    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("voucherBranch"));
    branch_->setMinimumWidth(180);
    // activated comes from a choice by the user and not from setCurrentIndex, so refilling the box
    // in showDraft does not write a branch back. The item data is the branch id.
    connect(branch_, &QComboBox::activated, this,
            [this](int index) { form().setBranch(branch_->itemData(index).toString()); });
    row->addWidget(captioned(QStringLiteral("الفرع"), branch_, content));
    return new AppSurface(content, QMargins(20, 16, 20, 16), this);
}

// One panel serves receipts and payments. The title, the hint and three captions start empty
// because their wording depends on the type, and showSimple fills them in.
QWidget* VoucherFormScreen::buildSimple() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    simpleTitle_ = styledLabel(QString(), AppTypography::titleLarge(), content);
    simpleTitle_->setObjectName(QStringLiteral("voucherSimpleTitle"));
    simpleHint_ = styledLabel(QString(), AppTypography::bodyMedium().withColor(AppColors::muted()),
                              content);
    column->addWidget(simpleTitle_);
    column->addWidget(simpleHint_);

    cash_ = new QComboBox;
    cash_->setObjectName(QStringLiteral("voucherCashAccount"));
    connect(cash_, &QComboBox::activated, this,
            [this](int index) { form().setSimpleCashAccount(cash_->itemData(index).toString()); });
    counterparty_ = new QComboBox;
    counterparty_->setObjectName(QStringLiteral("voucherCounterpartyAccount"));
    connect(counterparty_, &QComboBox::activated, this, [this](int index) {
        form().setSimpleCounterpartyAccount(counterparty_->itemData(index).toString());
    });
    auto* accounts = new QHBoxLayout;
    accounts->setSpacing(12);
    accounts->addWidget(captionedWith(cashCaption_, QString(), cash_), 1);
    accounts->addWidget(captionedWith(counterpartyCaption_, QString(), counterparty_), 1);
    column->addLayout(accounts);

    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("voucherAmount"));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for typing and not for setText, so showAmount can fill the box without
    // feeding it back. Text that is not a number becomes 0, which validateVoucherDraft refuses, so
    // a garbled figure does not leave an older amount standing.
    connect(amount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form().setSimpleAmount(parseFiniteNumber(text.trimmed()).value_or(0));
    });
    party_ = new QLineEdit;
    party_->setObjectName(QStringLiteral("voucherParty"));
    connect(party_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form().setPartyName(text); });
    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(12);
    amounts->addWidget(captioned(QStringLiteral("المبلغ"), amount_, content), 1);
    amounts->addWidget(captionedWith(partyCaption_, QString(), party_), 1);
    column->addLayout(amounts);

    description_ = new QLineEdit;
    description_->setObjectName(QStringLiteral("voucherDescription"));
    connect(description_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form().setDescription(text); });
    column->addWidget(captioned(QStringLiteral("البيان"), description_, content));
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("voucherNotes"));
    // Room for two lines of text, plus 20 pixels.
    notes_->setFixedHeight(QFontMetrics(notes_->font()).lineSpacing() * 2 + 20);
    // A plain text edit has no signal for typing alone: textChanged also fires when code sets the
    // text. fillInputsFromDraft and clearInputs therefore block it, or they would write to the
    // draft.
    connect(notes_, &QPlainTextEdit::textChanged, this,
            [this] { form().setNotes(notes_->toPlainText()); });
    column->addWidget(captioned(QStringLiteral("ملاحظات"), notes_, content));

    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("voucherSummary"));
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 12, 16, 12);
    // These three labels repeat what the draft holds and are filled by showSimple, not by the
    // input handlers.
    summaryAmount_ = summaryValue("voucherSummaryAmount");
    summaryCounterparty_ = summaryValue("voucherSummaryCounterparty");
    summaryCash_ = summaryValue("voucherSummaryCash");
    summaryRow->addWidget(captioned(QStringLiteral("الصندوق / البنك"), summaryCash_, summary), 1);
    summaryRow->addWidget(captioned(QStringLiteral("المبلغ"), summaryAmount_, summary), 1);
    summaryRow->addWidget(captioned(QStringLiteral("الحساب المقابل"), summaryCounterparty_, summary),
                          1);
    column->addWidget(summary);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* fresh = new QPushButton(QStringLiteral("جديد"), content);
    fresh->setObjectName(QStringLiteral("voucherNew"));
    AppStyleSheet::setVariant(fresh, ButtonVariant::Outlined);
    connect(fresh, &QPushButton::clicked, this, [this] {
        // The redraw after a reset lets a box with the focus keep its text; clearInputs then
        // empties that one too.
        form().reset();
        clearInputs();
    });
    auto* saveButton = new QPushButton(QStringLiteral("حفظ السند"), content);
    saveButton->setObjectName(QStringLiteral("voucherSave"));
    AppStyleSheet::setVariant(saveButton, ButtonVariant::Elevated);
    connect(saveButton, &QPushButton::clicked, this, &VoucherFormScreen::save);
    buttons->addWidget(fresh);
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    simple_ = new AppSurface(content, QMargins(20, 20, 20, 20));
    return simple_;
}

// Builds the journal panel with an empty table; showJournal adds the rows when a journal draft is
// shown.
QWidget* VoucherFormScreen::buildJournal() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->addWidget(styledLabel(QStringLiteral("وضع القيد اليومي المتقدم"),
                               AppTypography::titleLarge(), content));
    top->addStretch(1);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add"), AppColors::brandOrange()),
                                QStringLiteral("إضافة سطر"), content);
    add->setObjectName(QStringLiteral("voucherAddLine"));
    AppStyleSheet::setVariant(add, ButtonVariant::Outlined);
    connect(add, &QPushButton::clicked, this, [this] { form().addLine(); });
    top->addWidget(add);
    column->addLayout(top);

    // Five columns, matching LineColumn, whose values serve as the column numbers.
    lines_ = new QTableWidget(0, 5);
    lines_->setObjectName(QStringLiteral("voucherLines"));
    lines_->setHorizontalHeaderLabels({QStringLiteral("الحساب"), QStringLiteral("الاتجاه"),
                                       QStringLiteral("المبلغ"), QStringLiteral("ملاحظة"),
                                       QString()});
    lines_->verticalHeader()->hide();
    lines_->verticalHeader()->setDefaultSectionSize(52);
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->setMinimumHeight(320);
    QHeaderView* header = lines_->horizontalHeader();
    // The call without a column sets all of them, so it must come before the one that lets the
    // note stretch. The fixed columns get their widths from fitLineColumns.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);
    auto* scroller = new QScrollArea;
    scroller->setWidget(lines_);
    // The table fills the scroll area but does not shrink below its own minimum width, which
    // fitLineColumns sets; from there on the area scrolls.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setMinimumHeight(340);
    column->addWidget(scroller);
    journal_ = new AppSurface(content, QMargins(20, 20, 20, 20));
    return journal_;
}

// Brings the whole form in line with the draft. It runs once from the constructor and then from
// the three watches, so it has to be repeatable and must not change the draft itself.
void VoucherFormScreen::showDraft() {
    const VoucherDraftState& draft = form().state();
    for (int i = 0; i < typeChips_.size(); ++i) {
        typeChips_.at(i)->setChecked(allVoucherTypes.at(static_cast<std::size_t>(i)) == draft.type);
    }
    showDate();
    {
        // Refilling the box moves its index. A branch id that is not in the list gives -1 and
        // shows no choice.
        const QSignalBlocker block(branch_);
        branch_->clear();
        for (const Branch& b : container_.read(branchesProvider).state()) {
            branch_->addItem(b.name, b.id);
        }
        branch_->setCurrentIndex(branch_->findData(draft.branchId));
    }
    if (draft.type == VoucherType::journal) {
        modes_->setCurrentWidget(journal_);
        showJournal(draft);
    } else {
        modes_->setCurrentWidget(simple_);
        // Rows left from an earlier journal draft must not count as shown, so the next journal
        // draft builds them again.
        linesShown_ = false;
        showSimple(draft);
    }
    // Runs for journal drafts too, so the boxes of the simple panel are already right when the
    // user switches back to it.
    fillInputsFromDraft();
}

void VoucherFormScreen::showSimple(const VoucherDraftState& draft) {
    const bool receipt = draft.type == VoucherType::receipt;
    simpleTitle_->setText(voucherTypeLabel(draft.type));
    simpleHint_->setText(receipt ? QStringLiteral("استلام مبلغ من حساب مقابل إلى الصندوق أو البنك.")
                                 : QStringLiteral("صرف مبلغ من الصندوق أو البنك إلى حساب مقابل."));
    cashCaption_->setText(receipt ? QStringLiteral("إلى الصندوق / البنك")
                                  : QStringLiteral("من الصندوق / البنك"));
    counterpartyCaption_->setText(receipt ? QStringLiteral("من حساب") : QStringLiteral("إلى حساب"));
    partyCaption_->setText(receipt ? QStringLiteral("اسم الدافع / المصدر")
                                   : QStringLiteral("اسم المستفيد"));

    // Inactive accounts are left out, so a line on one of them shows no choice in its box.
    const VoucherAccountChoices choices =
        voucherAccountChoices(container_.read(accountsProvider).state());
    // The places depend on the type: a payment has the counterparty at 0 and cash at 1, a receipt
    // the other way round. Both pointers are null when the draft has no lines.
    const VoucherLine* cashLine = lineAt(draft, voucherCashLineIndex(draft.type));
    const VoucherLine* counterLine = lineAt(draft, voucherCounterpartyLineIndex(draft.type));
    fillAccounts(cash_, choices.cashOrBank, cashLine ? cashLine->accountId : QString());
    fillAccounts(counterparty_, choices.counterparty,
                 counterLine ? counterLine->accountId : QString());

    // Both lines of a receipt or payment carry the same amount, so the first one speaks for the
    // voucher.
    const double amount = draft.lines.isEmpty() ? 0 : draft.lines.first().amount;
    summaryAmount_->setText(StoreMoney(container_).format(amount));
    // Tests the account id and not the name, so a line still without an account shows "-", as a
    // missing line does.
    const auto nameOf = [](const VoucherLine* line) {
        return line && !line->accountId.isEmpty() ? line->accountName : QStringLiteral("-");
    };
    summaryCounterparty_->setText(nameOf(counterLine));
    summaryCash_->setText(nameOf(cashLine));
}

void VoucherFormScreen::showJournal(const VoucherDraftState& draft) {
    // Skips the work when the table already shows these lines, as after a change of the date
    // alone.
    if (linesShown_ && shownLines_ == draft.lines) return;
    // The same rows take the new values where they stand, so the field just reached with Tab
    // keeps the focus (leaving a field applies it and redraws the lines).
    const bool sameRows = linesShown_ && shownLines_.size() == draft.lines.size();
    // The flag and the copy are set before the table is touched, so a nested call with the same
    // lines returns at the check above.
    linesShown_ = true;
    shownLines_ = draft.lines;
    if (!sameRows) {
        // A journal line may use any active account, cash and bank included.
        const QList<Account> accounts =
            voucherAccountChoices(container_.read(accountsProvider).state()).all;
        lines_->setRowCount(static_cast<int>(draft.lines.size()));
        // The fields capture their row number, so when the number of lines changes all rows are
        // built again and not just the new one.
        for (int row = 0; row < draft.lines.size(); ++row) buildJournalRow(row, accounts);
        // Measures the fields, so the rows must be in place by now.
        fitLineColumns();
    }
    // Values are set in this second pass for new and kept rows alike, since buildJournalRow leaves
    // them out.
    for (int row = 0; row < draft.lines.size(); ++row) showJournalRow(row);
}

void VoucherFormScreen::buildJournalRow(int row, const QList<Account>& accounts) {
    auto* account = new QComboBox;
    account->setObjectName(QStringLiteral("voucherLineAccount"));
    // No account is chosen yet; showJournalRow picks the line's own.
    fillAccounts(account, accounts, QString());
    connect(account, &QComboBox::activated, this, [this, row, account](int index) {
        form().updateLineAccount(row, account->itemData(index).toString());
    });
    auto* direction = new QComboBox;
    direction->setObjectName(QStringLiteral("voucherLineDirection"));
    // showJournalRow relies on this order: debit is item 0 and credit is item 1.
    for (VoucherLineDirection d : {VoucherLineDirection::debit, VoucherLineDirection::credit}) {
        direction->addItem(voucherLineDirectionLabel(d), static_cast<int>(d));
    }
    connect(direction, &QComboBox::activated, this, [this, row, direction](int index) {
        form().updateLineDirection(
            row, static_cast<VoucherLineDirection>(direction->itemData(index).toInt()));
    });
    // Taken on Enter and when left edited; then the field shows what the line holds.
    auto* amount = new QLineEdit;
    amount->setObjectName(QStringLiteral("voucherLineAmount"));
    // The row is shown again even if the amount did not change: with 0 on the line and "abc"
    // typed, the lines stay equal, showJournal would return early and the field would keep the
    // wrong text.
    applyOnSubmitOrLeave(amount, this, [this, row, amount] {
        form().updateLineAmount(row, parseFiniteNumber(amount->text().trimmed()).value_or(0));
        showJournalRow(row);
        return true;
    });
    auto* note = new QLineEdit;
    note->setObjectName(QStringLiteral("voucherLineNote"));
    applyOnSubmitOrLeave(note, this, [this, row, note] {
        // The note goes on untrimmed, and an emptied field sends empty text rather than none.
        form().updateLineNote(row, note->text());
        showJournalRow(row);
        return true;
    });
    auto* remove = new QPushButton(
        MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()), QString());
    remove->setObjectName(QStringLiteral("voucherLineRemove"));
    remove->setToolTip(QStringLiteral("حذف السطر"));
    AppStyleSheet::setVariant(remove, ButtonVariant::Text);
    connect(remove, &QPushButton::clicked, this, [this, row] { form().removeLine(row); });
    // The table takes ownership of the cell widgets, and setting one replaces the widget that
    // stood there before.
    lines_->setCellWidget(row, AccountColumn, account);
    lines_->setCellWidget(row, DirectionColumn, direction);
    lines_->setCellWidget(row, AmountColumn, amount);
    lines_->setCellWidget(row, NoteColumn, note);
    lines_->setCellWidget(row, RemoveColumn, remove);
}

// Gives the account and direction columns the width of their widest field or heading. It runs when
// rows are built and not when values change, because the choices on offer decide the width, not
// the chosen one.
void VoucherFormScreen::fitLineColumns() {
    QHeaderView* header = lines_->horizontalHeader();
    // The width of a heading is its text plus 12 pixels on either side.
    const auto heading = [&](int column) {
        return header->fontMetrics().horizontalAdvance(
                   lines_->horizontalHeaderItem(column)->text()) + 2 * kCellPadding;
    };
    int account = heading(AccountColumn);
    int direction = heading(DirectionColumn);
    for (int row = 0; row < lines_->rowCount(); ++row) {
        // A drop-down asks for its longest choice.
        if (const QWidget* field = lines_->cellWidget(row, AccountColumn)) {
            account = std::max(account, field->sizeHint().width() + kCellPadding);
        }
        if (const QWidget* field = lines_->cellWidget(row, DirectionColumn)) {
            direction = std::max(direction, field->sizeHint().width() + kCellPadding);
        }
    }
    // The size hint of a line edit does not follow its text, so the amount gets a least width of
    // 170 instead of being measured like the drop-downs.
    const int amount = std::max(heading(AmountColumn), kAmountWidth);
    header->resizeSection(AccountColumn, account);
    header->resizeSection(DirectionColumn, direction);
    header->resizeSection(AmountColumn, amount);
    // The note column gets no width here; it stretches over what is left.
    header->resizeSection(RemoveColumn, kRemoveWidth);
    // Narrower than its fields and the least note, the table scrolls sideways in its card.
    lines_->setMinimumWidth(account + direction + amount + kLeastNoteWidth + kRemoveWidth +
                            2 * lines_->frameWidth());
}

// Writes one line's values into the fields already in the table. showJournal calls it for all
// rows, and the amount and note fields call it for their own row once their text is applied.
void VoucherFormScreen::showJournalRow(int row) {
    const VoucherLine* line = lineAt(form().state(), row);
    auto* account = qobject_cast<QComboBox*>(lines_->cellWidget(row, AccountColumn));
    auto* direction = qobject_cast<QComboBox*>(lines_->cellWidget(row, DirectionColumn));
    auto* amount = qobject_cast<QLineEdit*>(lines_->cellWidget(row, AmountColumn));
    auto* note = qobject_cast<QLineEdit*>(lines_->cellWidget(row, NoteColumn));
    // A row without a line in the draft or without its fields is left alone, for instance when the
    // line has gone by the time a field applies its text.
    if (!line || !account || !direction || !amount || !note) return;
    {
        const QSignalBlocker block(account);
        // A line without an account matches no item, and the box then shows no choice.
        account->setCurrentIndex(account->findData(line->accountId));
    }
    {
        const QSignalBlocker block(direction);
        direction->setCurrentIndex(line->direction == VoucherLineDirection::debit ? 0 : 1);
    }
    showUnlessTyping(amount, StoreMoney(container_).fieldText(line->amount));
    // No note and an empty note look the same in the field.
    showUnlessTyping(note, line->note.value_or(QString()));
}

void VoucherFormScreen::showAmount() {
    const VoucherDraftState& draft = form().state();
    const QSignalBlocker block(amount_);
    const double amount = draft.lines.isEmpty() ? 0 : draft.lines.first().amount;
    // An amount of 0 leaves the box empty, so the user can type a figure without first deleting a
    // zero.
    showUnlessTyping(amount_, amount == 0 ? QString() : StoreMoney(container_).fieldText(amount));
}

void VoucherFormScreen::fillInputsFromDraft() {
    // Whoever changed the draft (a reset, a branch move, a download), the boxes show it; the
    // box being typed into keeps its text and cursor.
    const VoucherDraftState& draft = form().state();
    showAmount();
    const QSignalBlocker p(party_), d(description_), n(notes_);
    showUnlessTyping(party_, draft.partyName);
    showUnlessTyping(description_, draft.description);
    // setPlainText puts the cursor back at the start and drops the undo history, so it is used
    // only when the text differs and the box does not have the focus.
    if (!notes_->hasFocus() && notes_->toPlainText() != draft.notes) {
        notes_->setPlainText(draft.notes);
    }
}

// Empties the boxes without regard to focus, unlike fillInputsFromDraft. With their signals
// blocked, the draft is left as it is.
void VoucherFormScreen::clearInputs() {
    const QSignalBlocker a(amount_), p(party_), d(description_), n(notes_);
    amount_->clear();
    party_->clear();
    description_->clear();
    notes_->clear();
}

void VoucherFormScreen::pickDate() {
    // Opens on the day the voucher carries at this moment, which is the current day until one is
    // picked.
    auto* picker = new DatePickerDialog(
        toQDateTime(voucherDate(form().state(), platform().clock->now())).date(), firstVoucherDay,
        lastVoucherDay, this);
    picker->setObjectName(QStringLiteral("voucherDatePicker"));
    // The dialog is a child of the screen, so without this each opening would leave a closed one
    // behind until the screen goes.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        const QDate picked = picker->selectedDate();
        // Only a day is picked, so the time is made from year, month and day alone.
        form().setDate(localTime(picked.year(), picked.month(), picked.day()));
    });
    // Shows the dialog without blocking; the answer comes through accepted, and a cancelled dialog
    // leaves the draft unchanged.
    picker->open();
}

// Serves both save buttons. The steps are ordered so that a refusal or a failed save returns
// before the boxes are cleared, which leaves the input in place for another try.
void VoucherFormScreen::save() {
    // A figure typed and not yet left counts, also when the save leaves the focus where it is.
    if (!applyFocusedField(this)) return;
    VoucherFormController& controller = form();
    // Validation comes before the save, so a draft with a message to show is not handed on for
    // storing.
    if (const auto message = controller.validate()) {
        snackBar_->showMessage(*message);
        return;
    }
    if (!controller.saveVoucher()) {
        snackBar_->showMessage(QStringLiteral("تعذر حفظ السند، ولم يتغير شيء. حاول مرة أخرى."));
        return;
    }
    clearInputs();
    // The notice stays over the window while the list replaces this screen.
    QWidget* host = window();
    // Looked up by name among the direct children of the window, so repeated saves reuse one
    // notice instead of stacking them.
    auto* notice = host->findChild<SnackBar*>(QStringLiteral("voucherSavedNotice"),
                                              Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new SnackBar(host);
        notice->setObjectName(QStringLiteral("voucherSavedNotice"));
    }
    notice->showMessage(QStringLiteral("تم حفظ السند وإنشاء الحركة المحاسبية."));
    // Comes last, as navigating may destroy this screen, and none of its members may be used after
    // that.
    container_.read(navigatorProvider).go(QStringLiteral("/dashboard/vouchers"));
}

}  // namespace dovrel
