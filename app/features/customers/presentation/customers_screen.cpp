/*
 * Shows customers and suppliers in a filtered table with four figures above it, and carries out
 * the row actions. The filter widgets write to the customers controller; the filtered list
 * follows, and refresh() then sets the rows, the figures, the type box and the inactive chip from
 * the state. Dialogs open through showDialog(), which keeps the current one in dialog_; while that
 * is set, row actions and the add button do nothing. Their outcome comes back through accepted
 * handlers, and failures are told in the snack bar.
 */
#include "features/customers/presentation/customers_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/accounts/application/store_money_text.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"
#include "features/customers/application/customer_changes.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/domain/customer_form.h"
#include "features/customers/domain/customers_summary.h"
#include "features/customers/presentation/customer_details_dialog.h"
#include "features/customers/presentation/customer_dialog.h"
#include "features/customers/presentation/customers_table_delegate.h"
#include "features/customers/presentation/customers_table_model.h"
#include "features/customers/presentation/debt_payment_dialog.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// The click-to-chat service; the link's path is the cleaned number.
const QString whatsAppChatBase = QStringLiteral("https://wa.me/");

// The label starts without text; refresh() writes the figure, and the object name lets style rules
// and lookups find it.
QLabel* figure(const QString& name, QWidget* parent) {
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    AppTypography::titleLarge().withWeight(QFont::ExtraBold).applyTo(value);
    return value;
}

}  // namespace

CustomersScreen::CustomersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(new CustomersTableModel(this)),
      snackBar_(new SnackBar(this)) {
    setObjectName(QStringLiteral("customersScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(12);
    // The header and the filters come before the watches and the first refresh(), which writes
    // into the labels, the type box and the chip they create.
    page->addWidget(buildHeader());
    page->addWidget(buildFilters());

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("customersTable"));
    table_->setModel(model_);
    auto* delegate = new CustomersTableDelegate(table_);
    // The phone, the branch and the type take what their texts need, so that a supplier's long
    // name stays whole beside them at 1280.
    RowActionsDelegate::setUpTable(
        table_, delegate,
        {230, 120, 120, 90, 90, 150, TableCellPainter::actionsWidth(customerRowActionCount)});
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The name column takes whatever width the others leave, which overrides the fixed width given
    // to it above.
    table_->horizontalHeader()->setSectionResizeMode(CustomersTableModel::NameColumn,
                                                     QHeaderView::Stretch);
    connect(delegate, &RowActionsDelegate::actionTriggered, this, [this](int row, int action) {
        runAction(row, static_cast<CustomerRowAction>(action));
    });
    // A click anywhere else in a row opens the details. The actions column is left out because its
    // buttons report through the delegate, and one click would otherwise run two actions.
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != CustomersTableModel::ActionsColumn) {
            runAction(index.row(), CustomerRowAction::Details);
        }
    });
    empty_ = styledLabel(container_.read(translatorProvider)->tr(QStringLiteral("customers.no_results")),
                         AppTypography::bodyLarge().withColor(AppColors::muted()), this);
    empty_->setObjectName(QStringLiteral("customersEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // The table and the empty notice share this space; refresh() shows exactly one of them.
    listColumn->addWidget(table_, 1);
    listColumn->addWidget(empty_, 1);
    page->addWidget(new AppSurface(list, QMargins(8, 8, 8, 8), this), 1);

    const auto onChange = [this](auto&) { refresh(); };
    // The filtered list follows every change of the customers, so one refresh per change.
    customers_ = ProviderWatch<CustomersController>(
        container_, customersProvider, this, [this](CustomersController& customers) {
            // A payment or an edit open on a customer shows the balance as it is now.
            auto* payment = dynamic_cast<DebtPaymentDialog*>(dialog_);
            auto* edit = dynamic_cast<CustomerDialog*>(dialog_);
            // Only a payment or an edit names a customer. With no dialog, the details dialog or a
            // new customer, the id is none and the search through the list is skipped.
            const std::optional<QString> id =
                payment ? std::optional(payment->customerId()) : edit ? edit->editedId() : std::nullopt;
            if (!id) return;
            for (const Customer& c : customers.state().customers) {
                if (c.id != *id) continue;
                if (payment) payment->showBalance(money(c.balance));
                if (edit) edit->showStored(c);
                return;
            }
        });
    filtered_ = ProviderWatch<ListedCustomersController>(container_, listedCustomersProvider, this,
                                                         onChange);
    // A renamed, added or removed branch changes the names in the table, so it needs the same full
    // refresh.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this, onChange);
    // The search typed earlier in this run is still in force.
    search_->setText(customers_.current().state().searchQuery);
    // The first fill is made directly, because setting the search text emits nothing when the text
    // is the same, for example when both are empty.
    refresh();
}

QWidget* CustomersScreen::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addWidget(styledLabel(QStringLiteral("العملاء والموردين"), AppTypography::headlineSmall(),
                               header));
    row->addStretch(1);
    // Puts each figure above its caption; `header` is captured as the caption's parent and `row`
    // to receive the column.
    const auto cell = [header, row](const QString& label, QLabel* value) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(value);
        column->addWidget(styledLabel(label, AppTypography::labelSmall().withColor(AppColors::muted()),
                                      header));
        row->addLayout(column);
    };
    count_ = figure(QStringLiteral("customersCount"), header);
    active_ = figure(QStringLiteral("customersActive"), header);
    inDebt_ = figure(QStringLiteral("customersInDebt"), header);
    balance_ = figure(QStringLiteral("customersBalance"), header);
    cell(QStringLiteral("السجلات"), count_);
    cell(QStringLiteral("النشطون"), active_);
    cell(QStringLiteral("لديهم دين"), inDebt_);
    cell(QStringLiteral("الرصيد"), balance_);
    auto* reset = new QPushButton(MaterialIcon::icon(QStringLiteral("restart_alt"),
                                                     AppColors::darkOrange()),
                                  QStringLiteral("إعادة ضبط"), header);
    reset->setObjectName(QStringLiteral("customersReset"));
    AppStyleSheet::setVariant(reset, ButtonVariant::Outlined);
    connect(reset, &QPushButton::clicked, this, [this] { resetFilters(); });
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("person_add"), AppColors::white()),
                                QStringLiteral("إضافة عميل"), header);
    add->setObjectName(QStringLiteral("addCustomer"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    // No customer means the dialog adds a new one.
    connect(add, &QPushButton::clicked, this, [this] { openCustomerDialog(std::nullopt); });
    row->addWidget(reset);
    row->addWidget(add);
    return new AppSurface(header, QMargins(16, 12, 16, 12), this);
}

QWidget* CustomersScreen::buildFilters() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    search_ = dovrel::searchField(QStringLiteral("customersSearch"), bar);
    search_->setPlaceholderText(QStringLiteral("بحث بالاسم أو الهاتف أو الملاحظات"));
    // Runs on each change of the text, also when the code sets it, so customers_ must hold its
    // watch before the text is first set.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        customers_.current().setSearchQuery(text);
    });
    type_ = new QComboBox(bar);
    type_->setObjectName(QStringLiteral("customersType"));
    // The invalid value marks "every type". It has to stay at index 0, which refresh() selects
    // when no type filter is set.
    type_->addItem(QStringLiteral("الكل"), QVariant());
    for (CustomerType type : {CustomerType::cash, CustomerType::customer, CustomerType::supplier}) {
        type_->addItem(typeLabel(type), static_cast<int>(type));
    }
    // activated comes only from a user's choice, not from setCurrentIndex(), so refresh() moving
    // the box does not set the filter again.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = type_->itemData(index);
        customers_.current().setFilterType(
            value.isValid() ? std::optional(static_cast<CustomerType>(value.toInt()))
                            : std::nullopt);
    });
    inactive_ = new QPushButton(QStringLiteral("إظهار الموقوفين"), bar);
    inactive_->setObjectName(QStringLiteral("customersShowInactive"));
    inactive_->setCheckable(true);
    AppStyleSheet::setVariant(inactive_, ButtonVariant::Chip);
    // toggled, unlike activated, is also emitted when code changes the state; refresh() therefore
    // blocks it while it sets the chip.
    connect(inactive_, &QPushButton::toggled, this,
            [this](bool on) { customers_.current().setShowInactive(on); });
    row->addWidget(search_, 3);
    row->addWidget(captioned(QStringLiteral("النوع"), type_, bar), 1);
    row->addWidget(inactive_, 0, Qt::AlignBottom);
    return new AppSurface(bar, QMargins(16, 12, 16, 12), this);
}

QString CustomersScreen::typeLabel(CustomerType type) const {
    return container_.read(translatorProvider)->tr(customerTypeLabelKey(type));
}

QString CustomersScreen::money(double amount) const { return storeMoneyText(container_, amount); }

// A customer without a branch shows "-"; for any other, shownBranchName() settles the text from
// the id and the current branch list.
QString CustomersScreen::branchNameOf(const Customer& customer) const {
    if (!customer.branchId) return QStringLiteral("-");
    return shownBranchName(branches_.current().state(), *customer.branchId);
}

// Redraws everything from the current state and keeps nothing from the last run, so it can be
// called after any change and in any order of changes.
void CustomersScreen::refresh() {
    const ListedCustomersController& filtered = filtered_.current();
    // These are positions in filtered.customers(), not customers. Both must come from the same
    // controller, or a position could point at a different record.
    const QList<qsizetype>& listed = filtered.state();
    const int decimals = storeCurrencyDecimals(container_);
    CustomersTableModel::Texts texts;
    // Names are gathered by id once per refresh, so that a row can find its branch without a
    // search through the list.
    for (const Branch& b : branches_.current().state()) texts.branchNames.insert(b.id, b.name);
    texts.typeLabels = {typeLabel(CustomerType::cash), typeLabel(CustomerType::customer),
                        typeLabel(CustomerType::supplier)};
    texts.money = [this](double amount) { return money(amount); };
    texts.decimals = decimals;
    model_->setRows(&filtered.customers(), listed, std::move(texts));
    table_->setVisible(!listed.isEmpty());
    empty_->setVisible(listed.isEmpty());

    // Covers only the listed rows, so the figures change with the filters. Using the same decimals
    // as the table keeps the debt count in line with the amounts shown.
    const CustomersSummary summary = summarizeCustomers(filtered.customers(), listed, decimals);
    count_->setText(QString::number(summary.count));
    active_->setText(QString::number(summary.active));
    inDebt_->setText(QString::number(summary.inDebt));
    balance_->setText(money(summary.balance));
    // Qt does not apply style rules again when a property changes, so the tones must be set before
    // the labels are polished again below.
    inDebt_->setProperty("tone", summary.inDebt > 0 ? QStringLiteral("danger") : QStringLiteral("muted"));
    // A total of zero or below counts as success; only a positive total, money owed by the listed
    // customers and suppliers together, is shown as danger.
    balance_->setProperty("tone", summary.balance > 0 ? QStringLiteral("danger") : QStringLiteral("success"));
    for (QLabel* label : {inDebt_, balance_}) {
        // The style sheet colours the figure by its tone.
        label->style()->unpolish(label);
        label->style()->polish(label);
    }

    const CustomersState& state = customers_.current().state();
    // Blocked because the box is only being brought in line with the state here, which is no
    // choice of the user's.
    const QSignalBlocker typeBlock(type_);
    // A set filter is found by the int stored with each entry; without one, index 0 is the entry
    // for every type.
    type_->setCurrentIndex(state.filterType ? type_->findData(static_cast<int>(*state.filterType))
                                            : 0);
    // Without the block, setChecked() would emit toggled and write to the controller in the middle
    // of the refresh.
    const QSignalBlocker chipBlock(inactive_);
    inactive_->setChecked(state.showInactive);
}

// Only the search box is cleared by hand, because refresh() never writes to it. The type box and
// the chip are set from the controller's state at the next refresh.
void CustomersScreen::resetFilters() {
    search_->clear();
    CustomersController& customers = customers_.current();
    // Clearing a box that is already empty emits nothing, so the query is also reset directly.
    customers.setSearchQuery(QString());
    customers.setFilterType(std::nullopt);
    customers.setShowInactive(false);
}

// The widget passed must be a QDialog, as the cast below does not check it. Handlers for accepted
// are connected by the callers before this opens the dialog.
void CustomersScreen::showDialog(QWidget* dialog) {
    dialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The captured pointer is only compared, never followed, since the dialog is being destroyed
    // by then. The comparison keeps a late destruction from clearing a newer dialog.
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (dialog_ == dialog) dialog_ = nullptr;
    });
    // open() returns at once and does not wait for an answer, which is why results are handled in
    // connected signals.
    static_cast<QDialog*>(dialog)->open();
}

void CustomersScreen::openCustomerDialog(const std::optional<Customer>& customer) {
    if (dialog_) return;
    auto* dialog = new CustomerDialog(customer, container_,
                                      storeCurrencyDecimals(container_),
                                      *container_.read(translatorProvider), this);
    // `adding` is worked out now and kept by value, because the referenced customer may be gone
    // when the dialog is accepted. The dialog itself is still there: deletion on close is deferred
    // until control is back in the event loop.
    connect(dialog, &QDialog::accepted, this, [this, dialog, adding = !customer] {
        if (!dialog->result()) return;
        CustomersController& customers = customers_.current();
        // The same dialog result is either added or stored over the existing record; for an edit
        // it carries the original id.
        const bool stored = adding ? customers.addCustomer(*dialog->result())
                                   : customers.updateCustomer(*dialog->result());
        if (!stored) snackBar_->showMessage(QStringLiteral("تعذر حفظ العميل في قاعدة البيانات"));
    });
    showDialog(dialog);
}

// The new state is the opposite of the one in the copy taken when the menu opened, so the effect
// matches the label the user picked, even if the record has changed since.
void CustomersScreen::toggle(const Customer& customer) {
    if (!setCustomerActive(customers_.current(), customer.id, !customer.isActive)) {
        snackBar_->showMessage(QStringLiteral("تعذر حفظ حالة العميل في قاعدة البيانات"));
    }
}

void CustomersScreen::remove(const Customer& customer) {
    // The permission is checked when the entry is picked, before any attempt to delete, so a
    // refusal and a failed deletion give different messages.
    if (!mayDeleteCustomers(container_)) {
        snackBar_->showMessage(QStringLiteral("لا تملك صلاحية حذف السجلات"));
    } else if (!customers_.current().deleteCustomer(customer.id)) {
        snackBar_->showMessage(QStringLiteral("تعذر حذف العميل من قاعدة البيانات"));
    }
}

void CustomersScreen::openWhatsApp(const Customer& customer) {
    // None means there is nothing to dial, such as the cash customer's "-", so no link is built.
    const std::optional<QString> number = whatsAppNumber(customer);
    if (!number) {
        snackBar_->showMessage(QStringLiteral("رقم الواتساب غير صالح"));
        return;
    }
    if (!platform().shell->openUrl(QUrl(whatsAppChatBase + *number))) {
        snackBar_->showMessage(QStringLiteral("تعذر فتح واتساب"));
    }
}

void CustomersScreen::runAction(int row, CustomerRowAction action) {
    // Row numbers come from the view and are checked against the model before use. An open dialog
    // stops every action here, so a second one cannot replace it in dialog_.
    if (row < 0 || row >= model_->rowCount() || dialog_) return;
    // Copied by value: the handlers below run later, when a refresh may have put another customer
    // in this row.
    const Customer customer = model_->row(row).customer;
    switch (action) {
        case CustomerRowAction::Details: {
            auto* details = new CustomerDetailsDialog(customer, branchNameOf(customer),
                                                      typeLabel(customer.type),
                                                      money(customer.balance), this);
            // The details dialog stays open after this, so the button can be used again if the
            // chat did not open.
            connect(details, &CustomerDetailsDialog::whatsAppRequested, this,
                    [this, customer] { openWhatsApp(customer); });
            showDialog(details);
            break;
        }
        case CustomerRowAction::Edit: openCustomerDialog(customer); break;
        case CustomerRowAction::WhatsApp: openWhatsApp(customer); break;
        case CustomerRowAction::Payment: {
            // The balance text is the one at opening; the customers watch in the constructor
            // updates it while the dialog is up.
            auto* payment = new DebtPaymentDialog(customer, money(customer.balance), this);
            // The payment is booked under the current branch, not the customer's own. amount()
            // must hold a value once the dialog is accepted, since it is dereferenced without a
            // check.
            connect(payment, &QDialog::accepted, this, [this, payment, customer] {
                // Weighed against the balance stored now, which may have changed meanwhile.
                const DebtPaymentResult result =
                    container_.read(customerDebtPaymentsProvider)
                        .recordPayment(container_.read(currentBranchProvider).state().id,
                                       customer, payment->note(), *payment->amount());
                // A refusal carries its own reason, which is shown as it is.
                snackBar_->showMessage(result.recorded() ? QStringLiteral("تم تسجيل الدفعة")
                                                         : result.refusal);
            });
            showDialog(payment);
            break;
        }
        case CustomerRowAction::More: {
            // The cash customer can be neither stopped nor deleted from the list.
            const bool allowed = customer.type != CustomerType::cash;
            // The menu is not kept in dialog_, so it does not block other actions, and an entry
            // picked from it can open a message freely.
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("customerRowMenu"));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            QAction* toggleAction = menu->addAction(
                customer.isActive ? QStringLiteral("إيقاف") : QStringLiteral("تفعيل"));
            // Both entries stay visible for the cash customer but greyed out, so the menu looks
            // the same in every row.
            toggleAction->setEnabled(allowed);
            connect(toggleAction, &QAction::triggered, this, [this, customer] { toggle(customer); });
            QAction* deleteAction = menu->addAction(QStringLiteral("حذف"));
            deleteAction->setEnabled(allowed);
            connect(deleteAction, &QAction::triggered, this, [this, customer] { remove(customer); });
            // popup() returns at once, so the choice arrives through the triggered handlers with
            // their own copies of the customer.
            menu->popup(QCursor::pos());
            break;
        }
    }
}

}  // namespace dovrel
