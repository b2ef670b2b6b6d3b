/*
 * Joins the customer debt report to its filters, its payment and statement dialogs and its CSV
 * export. The constructor builds the widgets first, then the provider watches, and then fills the
 * choices and the report. Afterwards a filter edit, the balance switch or a change in branches,
 * customers or payments leads to showReport, which reads the rows afresh, sets the cards and hands
 * the rows to the model. Statements, the payment button of a card and the export then work from
 * the rows the model holds.
 */
#include "features/reports/presentation/customer_debts_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/domain/customer_debt_rules.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/presentation/customer_debts_list_model.h"
#include "features/reports/presentation/customer_statement_dialog.h"
#include "features/reports/presentation/debt_settlement_dialog.h"
#include "shared/widgets/report_export_flow.h"
#include "features/reports/presentation/report_layout.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace dovrel {

namespace {

// The customers a payment or the customer filter offers: every one that is not the cash
// customer kind, in list order.
QList<Customer> offeredCustomers(ProviderContainer& c) {
    QList<Customer> offered;
    for (const Customer& customer : c.read(salesCustomersProvider).state()) {
        if (customer.type != CustomerType::cash) offered.append(customer);
    }
    return offered;
}

}  // namespace

// The model gets a function that makes a StoreMoney for each sum it formats, so no formatter is
// kept from construction time. The function refers to the container, which must therefore outlive
// the model.
CustomerDebtsScreen::CustomerDebtsScreen(ProviderContainer& container, QWidget* parent)
    : ListReportScreen(container, customerDebtsFiltersProvider, parent),
      model_(new CustomerDebtsListModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    setObjectName(QStringLiteral("customerDebtsScreen"));
    // No preset here, so the dialog opens without a chosen customer; the button on a row passes
    // that row's customer instead.
    pay_ = new MiniIconButton(QStringLiteral("payments"), [this] { openSettlement(std::nullopt); },
                              QStringLiteral("تسجيل تسديد"));
    pay_->setObjectName(QStringLiteral("debtsPayButton"));
    customer_ = new QComboBox;
    customer_->setObjectName(QStringLiteral("debtsCustomer"));
    // activated reports a choice made by the user, not an index set by code, so refilling the box
    // does not come back here as a filter edit.
    connect(customer_, &QComboBox::activated, this, [this](int index) {
        const std::optional<QString> id = ReportLayout::chosenId(customer_, index);
        editFilters([&id](ReportFiltersState& f) { f.customerId = id; });
    });
    customer_->setMinimumWidth(160);
    balanceOnly_ = ReportLayout::filterChip(QStringLiteral("فقط عملاء لديهم رصيد"),
                                            QStringLiteral("debtsBalanceChip"));
    // Checked before toggled is connected: showReport would otherwise run before build has made
    // the cards and the list it writes to.
    balanceOnly_->setChecked(true);
    // The switch lives in the button and not in the stored filters, so it redraws directly instead
    // of going through editFilters.
    connect(balanceOnly_, &QPushButton::toggled, this, [this] { showReport(); });
    // The cards are later filled by position: 0 the count, 1 the remaining sum, 2 the overdue sum.
    // Reordering them here means changing showReport as well. The delegate and the branch box used
    // further down exist only after this call.
    build({.title = QStringLiteral("ديون العملاء"),
           .csvButtonName = QStringLiteral("debtsCsvButton"),
           .searchName = QStringLiteral("debtsSearch"),
           .searchPlaceholder = QStringLiteral("البحث عن عميل أو هاتف أو فرع..."),
           .searchWidth = 260,
           .branchName = QStringLiteral("debtsBranch"),
           .branchWidth = 160,
           .cards = {{QStringLiteral("عدد الحسابات"), AppColors::darkOrange(), "debtsCount"},
                     {QStringLiteral("إجمالي الرصيد"), AppColors::errorRed(), "debtsRemaining"},
                     {QStringLiteral("إجمالي المتأخر"), AppColors::amber(), "debtsOverdue"}},
           .listName = QStringLiteral("customerDebtsList"),
           .emptyText = QStringLiteral("لا توجد ديون مطابقة."),
           .emptyName = QStringLiteral("customerDebtsEmpty")},
          model_, {pay_}, {customer_, balanceOnly_});

    connect(delegate(), &RecordRowDelegate::actionClicked, this, [this](const QModelIndex& index) {
        // The row is looked up when the click arrives, so an index beyond the present rows is
        // ignored.
        if (index.row() < model_->rows().size()) {
            openSettlement(model_->rows().at(index.row()).customerId);
        }
    });
    connect(delegate(), &RecordRowDelegate::secondActionClicked, this,
            [this](const QModelIndex& index) { openStatement(index.row()); });
    connect(delegate(), &RecordRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { openStatement(index.row()); });

    // The watches are set up after build because their callbacks reach for the boxes, cards and
    // list it creates.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillChoices();
                                                      showReport();
                                                  });
    customers_ = ProviderWatch<CustomersController>(container_, customersProvider, this,
                                                    [this](CustomersController&) {
                                                        fillChoices();
                                                        showReport();
                                                    });
    // A payment changes sums but neither list of choices, so only the report is redrawn.
    payments_ = ProviderWatch<CustomerDebtPaymentsController>(
        container_, customerDebtPaymentsProvider, this,
        [this](CustomerDebtPaymentsController&) { showReport(); });
    // A payment being entered shows the balances as they are now.
    offered_ = ProviderWatch<CustomerListController>(
        container_, salesCustomersProvider, this, [this](CustomerListController&) {
            // settlement_ is null unless a payment dialog is running, and then there is nothing to
            // update here.
            if (settlement_) settlement_->showCustomers(offeredCustomers(container_));
        });
    fillChoices();
    showReport();
}

// Rebuilds both boxes from the providers and then selects the stored filter again, so a refill
// does not lose the user's choice. The first entry of each box carries no id and stands for no
// restriction.
void CustomerDebtsScreen::fillChoices() {
    const ReportFiltersState& filters = this->filters();
    QComboBox* branch = branchBox();
    {
        // Clearing and adding move the current index; with signals blocked, listeners do not see
        // those passing values.
        const QSignalBlocker block(branch);
        branch->clear();
        branch->addItem(QStringLiteral("كل الفروع"));
        for (const Branch& b : container_.read(branchesProvider).state()) branch->addItem(b.name, b.id);
        selectFilterValue(branch, filters.branchId);
    }
    const QList<Customer> offered = offeredCustomers(container_);
    {
        const QSignalBlocker block(customer_);
        customer_->clear();
        customer_->addItem(QStringLiteral("كل العملاء"));
        for (const Customer& c : offered) customer_->addItem(c.name, c.id);
        selectFilterValue(customer_, filters.customerId);
    }
    // Payments are for the offered customers alone: with nobody but cash customers in the list,
    // the button is off.
    pay_->setEnabled(!offered.isEmpty());
}

// The figures are taken from the rows left after the filters and the balance switch, so the cards
// sum up what the list shows rather than all debts.
void CustomerDebtsScreen::showReport() {
    const ReportFiltersState filters = this->filters();
    const StoreMoney money(container_);
    QList<CustomerDebtRow> rows = shownDebtRows(ReportReading::customerDebts(container_, filters),
                                                balanceOnly_->isChecked(), money.decimals());
    // Must come before the rows are moved into the model below, which leaves this list without its
    // contents.
    const CustomerDebtFigures figures = customerDebtFigures(rows);
    setCard(0, QString::number(figures.count));
    setCard(1, money.format(figures.remaining));
    setCard(2, money.format(figures.overdue));
    model_->setRows(std::move(rows));
    // Reads the model's row count, so it has to follow setRows.
    showRowsOrEmpty();
}

// Runs the payment dialog and, once it is accepted, records the payment. Cancelling records
// nothing. The list needs no refresh here, since the payments watch redraws the report.
void CustomerDebtsScreen::openSettlement(const std::optional<QString>& presetCustomerId) {
    const QList<Customer> offered = offeredCustomers(container_);
    const StoreMoney money(container_);
    DebtSettlementDialog dialog(offered, presetCustomerId, money.decimals(),
                                [money](double amount) { return money.format(amount); }, this);
    // Lets the watch on the offered customers reach the dialog while exec is running its own event
    // loop.
    settlement_ = &dialog;
    const QPointer<CustomerDebtsScreen> self(this);
    const int answer = dialog.exec();
    if (!self) return;
    settlement_ = nullptr;
    if (answer != QDialog::Accepted) return;
    const std::optional<Customer> customer = dialog.customer();
    if (!customer || !dialog.amount()) return;
    // Read now, not before the dialog: a download meanwhile may have moved the selection. The
    // payment is weighed against the balance stored now, whatever the dialog last showed.
    const DebtPaymentResult result = container_.read(customerDebtPaymentsProvider)
                                         .recordPayment(documentBranchId(container_), *customer,
                                                        dialog.note(), *dialog.amount());
    // The dialog has already closed by the time recording can refuse, so the reason appears on the
    // screen itself.
    if (!result.recorded()) snackBar()->showMessage(result.refusal);
}

DebtSettlementDialog* CustomerDebtsScreen::settlementDialog() const { return settlement_; }

void CustomerDebtsScreen::openStatement(int row) {
    // The method is public and takes a plain row number, so both ends are checked: with 3 rows, 2
    // opens a statement while -1 and 3 do nothing.
    if (row < 0 || row >= model_->rows().size()) return;
    const CustomerDebtRow debt = model_->rows().at(row);
    const StoreMoney money(container_);
    // Sales and payments are both read by the row's customer id before the dialog opens; the row
    // supplies just the name for the title.
    CustomerStatementDialog dialog(
        debt.name, ReportReading::customerSales(container_, debt.customerId),
        container_.read(customerDebtPaymentsProvider).paymentsOf(debt.customerId),
        [money](double amount) { return money.format(amount); }, this);
    dialog.exec();
}

// Exports the rows as last shown, without reading the report again, so the file matches the
// filters and the switch on the page.
void CustomerDebtsScreen::exportCsv() {
    const int decimals = StoreMoney(container_).decimals();
    // A copy, so a later setRows does not alter an export under way. The shared pointer lets the
    // callback empty the list through its constant capture, and copies of the callback share that
    // one list.
    auto rows = std::make_shared<QList<CustomerDebtRow>>(model_->rows());
    exportReport(container_, this, snackBar(),
                 ReportCsv::fileName(QStringLiteral("customer_debts_"), platform().clock->now()),
                 ReportCsv::customerDebtsHeaders(), [rows, decimals](SqliteDatabase&) {
                     QList<QStringList> lines;
                     for (const CustomerDebtRow& row : *rows) {
                         lines.append(ReportCsv::customerDebtCells(row, decimals));
                     }
                     // Everything goes out in the first batch. With 3 rows the first call returns
                     // 3 lines and, the list now being empty, a further call would return none.
                     rows->clear();
                     return CsvExportService::RowBatch{std::move(lines), false};
                 });
}

}  // namespace dovrel
