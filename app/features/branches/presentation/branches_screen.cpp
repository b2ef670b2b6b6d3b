/*
 * Shows the branches as three summary cards over a table and turns clicks on row icons into branch
 * operations. The constructor builds the widgets, then watches three providers and the activity
 * object, whose changes all lead back to refresh(). A click travels from the delegate through
 * runAction() to a short-lived BranchesAdministration, and a refusal it returns ends up in the
 * snack bar. The cards and the table must exist before the first refresh(), because that call
 * writes to the cards and to delegate_.
 */
#include "features/branches/presentation/branches_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "features/branches/application/branch_activity.h"
#include "features/branches/application/branches_administration.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/presentation/branch_dialog.h"
#include "features/branches/presentation/branches_table_delegate.h"
#include "features/branches/presentation/branches_table_model.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dovrel {

BranchesScreen::BranchesScreen(ProviderContainer& container, BranchActivity* activity,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      activity_(activity),
      model_(new BranchesTableModel(this)),
      snackBar_(new SnackBar(this)) {
    // From here on the activity object is deleted together with the screen's other children, so
    // the caller must not delete it.
    activity_->setParent(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    count_ = new MiniSummaryCard(QStringLiteral("عدد الفروع"), QString(), AppColors::brandOrange(),
                                 this);
    count_->setObjectName(QStringLiteral("branchesCount"));
    current_ = new MiniSummaryCard(QStringLiteral("الفرع الحالي"), QString(), AppColors::blue(), this);
    current_->setObjectName(QStringLiteral("branchesCurrent"));
    active_ = new MiniSummaryCard(QStringLiteral("الفروع المفعلة"), QString(), AppColors::green(),
                                  this);
    active_->setObjectName(QStringLiteral("branchesActive"));
    // Equal stretch gives the three cards the same share of the width.
    for (MiniSummaryCard* card : {count_, current_, active_}) cards->addWidget(card, 1);
    page->addLayout(cards);

    auto* header = new QHBoxLayout;
    header->addWidget(styledLabel(QStringLiteral("الفروع"), AppTypography::headlineSmall(), this));
    header->addStretch(1);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("add_business"), AppColors::white()),
                                QStringLiteral("إضافة فرع"), this);
    add->setObjectName(QStringLiteral("addBranch"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    connect(add, &QPushButton::clicked, this, [this] { addBranch(); });
    header->addWidget(add);
    page->addLayout(header);
    page->addWidget(buildTable(), 1);

    // The generic parameter lets one lambda serve three controller types. No method here reads
    // selected_; it is watched so that a new selection rebuilds the rows.
    const auto onChange = [this](auto&) { refresh(); };
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this, onChange);
    selected_ = ProviderWatch<SelectedBranchNotifier>(container_, selectedBranchProvider, this,
                                                      onChange);
    currentBranch_ =
        ProviderWatch<CurrentBranchController>(container_, currentBranchProvider, this, onChange);
    connect(activity_, &BranchActivity::changed, this, [this] { refresh(); });
    refresh();
}

// Sets table_ and delegate_, which refresh() relies on. The width list follows the order of
// BranchesTableModel::Column with the actions last, so a new column needs its width at the same
// position.
QWidget* BranchesScreen::buildTable() {
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("branchesTable"));
    table_->setModel(model_);
    delegate_ = new BranchesTableDelegate(table_);
    // At least 1450 wide: narrower windows scroll sideways the name and contact columns beside
    // the figures, the state and the actions, which stay in sight; the manager and the address
    // give way first.
    RowActionsDelegate::setUpTable(table_, delegate_,
                                   {160, 80, 120, 160, 330, 110, 90, 95, 135,
                                    TableCellPainter::actionsWidth(branchRowActionCount)});
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // ItemsColumn is 5, so columns 5 to 9 are the pinned ones and 0 to 4 scroll.
    new PinnedEndColumns(table_, BranchesTableModel::ItemsColumn);
    GivingWayColumns::set(table_, {BranchesTableModel::ManagerColumn,
                                   BranchesTableModel::AddressColumn});
    connect(delegate_, &RowActionsDelegate::actionTriggered, this,
            [this](int row, int action) { runAction(row, static_cast<BranchRowAction>(action)); });
    return new AppSurface(table_, QMargins(8, 8, 8, 8), this);
}

// Replaces all rows instead of patching them, which also clears the view's selection.
// setDeleteEnabled() only stores a flag; the model reset just before it is what gets the icons
// repainted, and that painting comes later, when the new flag is in place.
void BranchesScreen::refresh() {
    const BranchesAdministration admin(container_, *activity_);
    model_->setRows(admin.rows());
    delegate_->setDeleteEnabled(admin.canDelete());
    const QList<Branch>& branches = branches_.current().state();
    const BranchesSummary summary = summarizeBranches(branches);
    count_->valueLabel()->setText(QString::number(summary.total));
    current_->valueLabel()->setText(currentBranch_.current().state().name);
    active_->valueLabel()->setText(QString::number(summary.active));
}

// An empty optional means the operation went through, and nothing is shown.
void BranchesScreen::report(const std::optional<QString>& refusal) {
    if (refusal) snackBar_->showMessage(*refusal);
}

void BranchesScreen::addBranch() { openDialog(std::nullopt); }

// Serves both adding, with no branch given, and editing. open() returns at once, so the accepted
// handler runs after the `branch` reference may have died; that is why it captures only the
// `adding` flag and builds its own administration. The result is dereferenced unchecked because
// the dialog sets it before it closes with Accepted.
void BranchesScreen::openDialog(const std::optional<Branch>& branch) {
    const QString newId = BranchesAdministration(container_, *activity_).newBranchId();
    auto* dialog = new BranchDialog(branch, newId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, adding = !branch] {
        BranchesAdministration admin(container_, *activity_);
        report(adding ? admin.addBranch(*dialog->result()) : admin.updateBranch(*dialog->result()));
    });
    dialog->open();
}

// A row outside the model is ignored. The row is copied, not referenced, because an operation can
// trigger refresh(), which replaces the model's rows while `target` is still in use.
void BranchesScreen::runAction(int row, BranchRowAction action) {
    if (row < 0 || row >= model_->rowCount()) return;
    const BranchRow target = model_->row(row);
    BranchesAdministration admin(container_, *activity_);
    switch (action) {
        case BranchRowAction::Select: admin.select(target.branch.id); break;
        case BranchRowAction::Edit: openDialog(target.branch); break;
        case BranchRowAction::MakePrimary: report(admin.makePrimary(target.branch.id)); break;
        case BranchRowAction::Toggle:
            // Asks for the opposite of the state in the row: an active branch sends false.
            report(admin.toggleBranch(target.branch.id, !target.branch.isActive));
            break;
        case BranchRowAction::Delete: report(admin.deleteBranch(target)); break;
    }
}

}  // namespace dovrel
