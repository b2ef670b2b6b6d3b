/*
 * Shows one journal entry, found by its id, as a head with cards above a table of its lines. The
 * constructor sets up a watch on the journal and one on the branches, and both lead to rebuild(),
 * which makes the content again from current data instead of updating single widgets. No entry is
 * kept between rebuilds, only the id, so an entry that appears or vanishes later is picked up by
 * the next one.
 */
#include "features/accounts/presentation/journal_entry_details_screen.h"

#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/journal_listing.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/info_box.h"
#include "shared/widgets/details_page.h"
#include "shared/widgets/lines_table.h"
#include "shared/widgets/meta_card.h"
#include "shared/widgets/page_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

JournalEntryDetailsScreen::JournalEntryDetailsScreen(ProviderContainer& container,
                                                     QString entryId, QWidget* parent)
    : QWidget(parent), container_(container), entryId_(std::move(entryId)) {
    // The outer layout is made once and outlives the rebuilds; only the content inside it is
    // replaced.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    journal_ = ProviderWatch<JournalEntriesController>(
        container_, journalEntriesProvider, this, [this](JournalEntriesController&) { rebuild(); });
    // Branches are watched as well because the branch card shows a name, while the entry itself
    // holds only the id.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { rebuild(); });
    // Draws the first content, once both watches are in place.
    rebuild();
}

void JournalEntryDetailsScreen::rebuild() {
    // Has to come first: the widgets below are added to the column it returns and take content_ as
    // their parent.
    QVBoxLayout* column = freshDetailsContent(this, content_);

    // An empty id skips the lookup and counts as missing, the same as an id that matches no entry.
    const std::optional<JournalEntry> entry =
        entryId_.isEmpty() ? std::nullopt : journalEntryById(container_, entryId_);
    if (!entry) {
        // The card replaces the whole page content, so the code below can rely on the entry being
        // there.
        addMissingRecordCard(column, content_, QStringLiteral("القيد غير موجود"),
                             QStringLiteral("journalEntryMissing"));
        return;
    }
    const StoreMoney money(container_);

    const DetailsHead details = makeDetailsHead(QStringLiteral("journalEntryBack"));
    QWidget* head = details.widget;
    QVBoxLayout* headColumn = details.column;
    QHBoxLayout* top = details.top;
    // Leads to the movements page by a fixed route, whatever page the user came from.
    connect(details.back, &QPushButton::clicked, this, [this] {
        container_.read(navigatorProvider).go(QStringLiteral("/dashboard/movements"));
    });
    auto* number = new AppBadge(entry->number, AppBadgeTone::Accent, head);
    number->setObjectName(QStringLiteral("journalEntryNumber"));
    top->addWidget(number);

    FlowLayout* cards = details.cards;
    // Captures the locals by reference, so it may only be called inside this function and must not
    // be stored or connected to a signal.
    const auto card = [&](const char* icon, const QString& label, const QString& value,
                          const char* name) { addMetaCard(cards, head, icon, label, value, name); };
    card("calendar_month", QStringLiteral("التاريخ"),
         dateTimeText(entry->date),
         "journalEntryDateCard");
    card("store", QStringLiteral("الفرع"), shownBranchName(container_, entry->branchId),
         "journalEntryBranchCard");
    card("category", QStringLiteral("نوع المرجع"), journalReferenceTypeLabel(entry->referenceType),
         "journalEntryTypeCard");
    // Unlike the short values above, the description gets a box of its own in the head column,
    // below the cards.
    auto* description = new InfoBox(QStringLiteral("البيان"), entry->description, head);
    description->setObjectName(QStringLiteral("journalEntryDescription"));
    headColumn->addWidget(description);
    column->addWidget(new AppSurface(head, QMargins(20, 20, 20, 20), content_));

    // The cells of each row must keep the order of the column titles passed to linesTable() below:
    // account, debit, credit, note.
    QList<QStringList> rows;
    for (const JournalEntryLine& line : entry->lines) {
        // Both amounts are formatted, also the side that is zero. A line without a note shows "-",
        // but a note that is present and empty stays an empty cell.
        rows << QStringList{line.accountName, money.format(line.debit), money.format(line.credit),
                            line.note.value_or(QStringLiteral("-"))};
    }
    // The stretch of 1 gives the spare height to the lines table, while the head keeps the height
    // it needs.
    column->addWidget(
        new AppSurface(linesTable(QStringLiteral("journalEntryLines"),
                                  {QStringLiteral("الحساب"), QStringLiteral("مدين"),
                                   QStringLiteral("دائن"), QStringLiteral("ملاحظة")},
                                  rows, {0, 3}, 720),
                       QMargins(12, 12, 12, 12), content_),
        1);
}

}  // namespace dovrel
