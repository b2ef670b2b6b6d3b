#include "features/reports/presentation/customer_debts_screen.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/select_filter_value.h"
#include "features/branches/application/branches_providers.h"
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
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_section_header.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/mini_toolbar.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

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

CustomerDebtsScreen::CustomerDebtsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new CustomerDebtsListModel(
          [&container](double amount) { return StoreMoney(container).format(amount); }, this)) {
    setObjectName(QStringLiteral("customerDebtsScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(buildHeader());
    page->addWidget(buildToolbar());

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    const auto card = [&](const QString& title, const QColor& colour, const char* name) {
        auto* c = new MiniSummaryCard(title, QStringLiteral("0"), colour, this);
        c->setObjectName(QString::fromLatin1(name));
        cards->addWidget(c);
        cards_.append(c);
    };
    card(QStringLiteral("عدد الحسابات"), AppColors::darkOrange(), "debtsCount");
    card(QStringLiteral("إجمالي الرصيد"), AppColors::errorRed(), "debtsRemaining");
    card(QStringLiteral("إجمالي المتأخر"), AppColors::amber(), "debtsOverdue");
    page->addLayout(cards);

    pages_ = new QStackedWidget(this);
    auto* delegate = new RecordRowDelegate(2);
    list_ = recordListView(QStringLiteral("customerDebtsList"), model_, delegate, 4, pages_);
    connect(delegate, &RecordRowDelegate::actionClicked, this, [this](const QModelIndex& index) {
        if (index.row() < model_->rows().size()) {
            openSettlement(model_->rows().at(index.row()).customerId);
        }
    });
    connect(delegate, &RecordRowDelegate::secondActionClicked, this,
            [this](const QModelIndex& index) { openStatement(index.row()); });
    connect(delegate, &RecordRowDelegate::rowClicked, this,
            [this](const QModelIndex& index) { openStatement(index.row()); });
    empty_ = emptyStateLabel(QStringLiteral("لا توجد ديون مطابقة."),
                             QStringLiteral("customerDebtsEmpty"), pages_);
    pages_->addWidget(list_);
    pages_->addWidget(empty_);
    page->addWidget(new AppSurface(pages_, QMargins(12, 12, 12, 12), this), 1);
    snackBar_ = new SnackBar(this);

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
    payments_ = ProviderWatch<CustomerDebtPaymentsController>(
        container_, customerDebtPaymentsProvider, this,
        [this](CustomerDebtPaymentsController&) { showReport(); });
    fillChoices();
    showReport();
}

MiniSummaryCard* CustomerDebtsScreen::card(int index) const { return cards_.value(index); }

QWidget* CustomerDebtsScreen::buildHeader() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(styledLabel(QStringLiteral("ديون العملاء"), AppTypography::titleLarge(), content));
    row->addStretch(1);
    // Printing is not offered yet; the button stays as the other report screens have it.
    auto* print = new MiniIconButton(QStringLiteral("print"), [] {}, QStringLiteral("طباعة"), content);
    pay_ = new MiniIconButton(QStringLiteral("payments"), [this] { openSettlement(std::nullopt); },
                              QStringLiteral("تسجيل تسديد"), content);
    pay_->setObjectName(QStringLiteral("debtsPayButton"));
    auto* csv = new MiniIconButton(QStringLiteral("download"), [this] { exportCsv(); },
                                   QStringLiteral("تصدير CSV"), content);
    csv->setObjectName(QStringLiteral("debtsCsvButton"));
    row->addWidget(print);
    row->addWidget(pay_);
    row->addWidget(csv);
    return new MiniSectionHeader(content, this);
}

QWidget* CustomerDebtsScreen::buildToolbar() {
    const ReportFiltersState& current = container_.read(customerDebtsFiltersProvider).state();
    search_ = searchField(QStringLiteral("debtsSearch"));
    search_->setPlaceholderText(QStringLiteral("البحث عن عميل أو هاتف أو فرع..."));
    search_->setText(current.query);
    ReportLayout::onSearchPause(search_, searchDelayMs, [this](const QString& text) {
        editFilters([&text](ReportFiltersState& f) { f.query = text; });
    });
    branch_ = new QComboBox;
    branch_->setObjectName(QStringLiteral("debtsBranch"));
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        const std::optional<QString> id = ReportLayout::chosenId(branch_, index);
        editFilters([&id](ReportFiltersState& f) { f.branchId = id; });
    });
    customer_ = new QComboBox;
    customer_->setObjectName(QStringLiteral("debtsCustomer"));
    connect(customer_, &QComboBox::activated, this, [this](int index) {
        const std::optional<QString> id = ReportLayout::chosenId(customer_, index);
        editFilters([&id](ReportFiltersState& f) { f.customerId = id; });
    });
    balanceOnly_ = ReportLayout::filterChip(QStringLiteral("فقط عملاء لديهم رصيد"),
                                            QStringLiteral("debtsBalanceChip"));
    balanceOnly_->setChecked(true);
    connect(balanceOnly_, &QPushButton::toggled, this, [this] { showReport(); });
    search_->setMinimumWidth(260);
    branch_->setMinimumWidth(160);
    customer_->setMinimumWidth(160);
    return new MiniToolbar({search_, branch_, customer_, balanceOnly_}, this);
}

void CustomerDebtsScreen::fillChoices() {
    const ReportFiltersState& filters = container_.read(customerDebtsFiltersProvider).state();
    {
        const QSignalBlocker block(branch_);
        branch_->clear();
        branch_->addItem(QStringLiteral("كل الفروع"));
        for (const Branch& b : container_.read(branchesProvider).state()) branch_->addItem(b.name, b.id);
        selectFilterValue(branch_, filters.branchId);
    }
    const QList<Customer> offered = offeredCustomers(container_);
    {
        const QSignalBlocker block(customer_);
        customer_->clear();
        customer_->addItem(QStringLiteral("كل العملاء"));
        for (const Customer& c : offered) customer_->addItem(c.name, c.id);
        selectFilterValue(customer_, filters.customerId);
    }
    pay_->setEnabled(!offered.isEmpty());
}

void CustomerDebtsScreen::editFilters(const std::function<void(ReportFiltersState&)>& edit) {
    ReportFiltersController& controller = container_.read(customerDebtsFiltersProvider);
    ReportFiltersState next = controller.state();
    edit(next);
    controller.set(next);
    showReport();
}

void CustomerDebtsScreen::showReport() {
    const ReportFiltersState filters = container_.read(customerDebtsFiltersProvider).state();
    const StoreMoney money(container_);
    QList<CustomerDebtRow> rows = shownDebtRows(ReportReading::customerDebts(container_, filters),
                                                balanceOnly_->isChecked(), money.decimals());
    const CustomerDebtFigures figures = customerDebtFigures(rows);
    cards_[0]->valueLabel()->setText(QString::number(figures.count));
    cards_[1]->valueLabel()->setText(money.format(figures.remaining));
    cards_[2]->valueLabel()->setText(money.format(figures.overdue));
    model_->setRows(std::move(rows));
    pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

void CustomerDebtsScreen::openSettlement(const std::optional<QString>& presetCustomerId) {
    const QList<Customer> offered = offeredCustomers(container_);
    const QString branchId = container_.read(selectedBranchProvider).state();
    const StoreMoney money(container_);
    DebtSettlementDialog dialog(offered, presetCustomerId, money.decimals(),
                                [money](double amount) { return money.format(amount); }, this);
    const QPointer<CustomerDebtsScreen> self(this);
    if (dialog.exec() != QDialog::Accepted || !self) return;
    const std::optional<Customer> customer = dialog.customer();
    if (!customer || !dialog.amount()) return;
    const DebtPaymentResult result = container_.read(customerDebtPaymentsProvider)
                                         .recordPayment(branchId, *customer, dialog.note(),
                                                        *dialog.amount());
    if (!result.recorded()) snackBar_->showMessage(result.refusal);
}

void CustomerDebtsScreen::openStatement(int row) {
    if (row < 0 || row >= model_->rows().size()) return;
    const CustomerDebtRow debt = model_->rows().at(row);
    const StoreMoney money(container_);
    CustomerStatementDialog dialog(
        debt.name, ReportReading::customerSales(container_, debt.customerId),
        container_.read(customerDebtPaymentsProvider).paymentsOf(debt.customerId),
        [money](double amount) { return money.format(amount); }, this);
    dialog.exec();
}

void CustomerDebtsScreen::exportCsv() {
    const int decimals = StoreMoney(container_).decimals();
    auto rows = std::make_shared<QList<CustomerDebtRow>>(model_->rows());
    exportReport(container_, this, snackBar_,
                 ReportCsv::fileName(QStringLiteral("customer_debts_"), platform().clock->now()),
                 ReportCsv::customerDebtsHeaders(), [rows, decimals](SqliteDatabase&) {
                     QList<QStringList> lines;
                     for (const CustomerDebtRow& row : *rows) {
                         lines.append(ReportCsv::customerDebtCells(row, decimals));
                     }
                     rows->clear();
                     return CsvExportService::RowBatch{std::move(lines), false};
                 });
}

}  // namespace dovrel
