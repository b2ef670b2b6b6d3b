#pragma once

#include "core/state/provider_watch.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/branches/application/branches_controller.h"
#include "features/vouchers/application/voucher_form_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace dovrel {

class SnackBar;

// Enters a receipt, payment or journal voucher on the one shared draft and saves it. Receipts
// and payments show one amount between a cash box or the bank and a counterparty; a journal
// voucher shows its free lines as a table. The typed texts belong to the screen, everything
// else is read from the draft, which outlives the screen.
class VoucherFormScreen final : public QWidget {
public:
    explicit VoucherFormScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // Runs validate and saveVoucher: a refusal or a failed save is shown and the form kept; a
    // saved voucher empties the inputs and goes back to the list.
    void save();

    SnackBar* snackBar() const { return snackBar_; }

private:
    QWidget* buildTop();
    QWidget* buildSimple();
    QWidget* buildJournal();
    void showDraft();
    void showDate();
    void showSimple(const VoucherDraftState& draft);
    void showJournal(const VoucherDraftState& draft);
    void buildJournalRow(int row, const QList<Account>& accounts);
    // Sizes the line columns to their fields; the note takes what the card has left.
    void fitLineColumns();
    // The row's controls show its line as the draft holds it, but for a field being typed into.
    void showJournalRow(int row);
    void fillInputsFromDraft();
    // The first line's amount at the currency's digits, empty for 0.
    void showAmount();
    void clearInputs();
    void pickDate();
    VoucherFormController& form() { return form_.current(); }

    ProviderContainer& container_;
    QList<QPushButton*> typeChips_;
    QPushButton* date_ = nullptr;
    QComboBox* branch_ = nullptr;
    QStackedWidget* modes_ = nullptr;
    QWidget* simple_ = nullptr;
    QWidget* journal_ = nullptr;
    QLabel* simpleTitle_ = nullptr;
    QLabel* simpleHint_ = nullptr;
    QLabel* cashCaption_ = nullptr;
    QLabel* counterpartyCaption_ = nullptr;
    QLabel* partyCaption_ = nullptr;
    QComboBox* cash_ = nullptr;
    QComboBox* counterparty_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* party_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* summaryAmount_ = nullptr;
    QLabel* summaryCounterparty_ = nullptr;
    QLabel* summaryCash_ = nullptr;
    QTableWidget* lines_ = nullptr;
    QList<VoucherLine> shownLines_;
    bool linesShown_ = false;
    SnackBar* snackBar_ = nullptr;
    ProviderWatch<VoucherFormController> form_;
    ProviderWatch<AccountsController> accounts_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
