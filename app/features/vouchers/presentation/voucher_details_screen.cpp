/*
 * Shows one stored voucher: a head with its type, number, date, branch, amount and texts, and
 * below it a table of its lines. The constructor and each change of the branches run rebuild,
 * which looks the voucher up again through the container and makes the widgets anew. The container
 * is held by reference and must outlive the screen.
 */
#include "features/vouchers/presentation/voucher_details_screen.h"

#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/branches_providers.h"
#include "features/settings/application/store_money.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/presentation/voucher_type_style.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/info_box.h"
#include "shared/widgets/details_page.h"
#include "shared/widgets/lines_table.h"
#include "shared/widgets/meta_card.h"
#include "shared/widgets/mini_badge.h"
#include "shared/widgets/page_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

VoucherDetailsScreen::VoucherDetailsScreen(ProviderContainer& container, QString voucherId,
                                           QWidget* parent)
    : QWidget(parent), container_(container), voucherId_(std::move(voucherId)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    // The branch card shows a name looked up from the branch id, so a change in the branches calls
    // for a rebuild. The screen sets no watch on the vouchers themselves.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) { rebuild(); });
    rebuild();
}

void VoucherDetailsScreen::rebuild() {
    // Each run starts from a fresh column, so widgets of an earlier run do not pile up. content_
    // then serves as the parent of the cards added below.
    QVBoxLayout* column = freshDetailsContent(this, content_);

    // An empty id skips the lookup and leads to the same card as an unknown one.
    const std::optional<Voucher> voucher =
        voucherId_.isEmpty() ? std::nullopt : voucherById(container_, voucherId_);
    if (!voucher) {
        addMissingRecordCard(column, content_, QStringLiteral("السند غير موجود"),
                             QStringLiteral("voucherMissing"));
        // Nothing below may run without a voucher, since it is dereferenced from here on.
        return;
    }
    // One StoreMoney formats the total and the line amounts, so both are written in the same way.
    const StoreMoney money(container_);

    const DetailsHead details = makeDetailsHead(QStringLiteral("voucherDetailsBack"));
    QWidget* head = details.widget;
    QVBoxLayout* headColumn = details.column;
    QHBoxLayout* top = details.top;
    // The screen is the context of the connection, so the handler goes when the screen does.
    connect(details.back, &QPushButton::clicked, this, [this] {
        container_.read(navigatorProvider).go(QStringLiteral("/dashboard/vouchers"));
    });
    auto* badge = new MiniBadge(voucherTypeLabel(voucher->type), voucherTypeColor(voucher->type), head);
    badge->setObjectName(QStringLiteral("voucherTypeBadge"));
    top->addWidget(badge);

    FlowLayout* cards = details.cards;
    // Captures by reference, which is fine because it is called only within this run of rebuild.
    const auto card = [&](const char* icon, const QString& label, const QString& value,
                          const char* name) { addMetaCard(cards, head, icon, label, value, name); };
    card("tag", QStringLiteral("رقم السند"), voucher->number, "voucherNumberCard");
    card("calendar_month", QStringLiteral("التاريخ"),
         dateTimeText(voucher->date),
         "voucherDateCard");
    card("store", QStringLiteral("الفرع"), shownBranchName(container_, voucher->branchId),
         "voucherBranchCard");
    card("payments", QStringLiteral("المبلغ"), money.format(voucher->totalAmount),
         "voucherAmountCard");

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    // A missing text and an empty one both show as "-" here, unlike the line notes in the table.
    const auto orDash = [](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? *text : QStringLiteral("-");
    };
    const auto box = [&](const QString& label, const QString& value, const char* name) {
        auto* b = new InfoBox(label, value, head);
        b->setObjectName(QString::fromLatin1(name));
        // Equal stretch gives the three boxes the same share of the width.
        boxes->addWidget(b, 1);
    };
    // The description is not optional in a voucher and is passed on as it is, empty or not.
    box(QStringLiteral("البيان"), voucher->description, "voucherDescriptionBox");
    box(QStringLiteral("المستفيد / المصدر"), orDash(voucher->partyName), "voucherPartyBox");
    box(QStringLiteral("ملاحظات"), orDash(voucher->notes), "voucherNotesBox");
    headColumn->addLayout(boxes);
    column->addWidget(new AppSurface(head, QMargins(20, 20, 20, 20), content_));

    // The cells must follow the order of the headings passed to linesTable: account, direction,
    // amount, note.
    QList<QStringList> rows;
    for (const VoucherLine& line : voucher->lines) {
        // A note typed empty stays empty; only a line without one shows "-".
        rows << QStringList{line.accountName, voucherLineDirectionLabel(line.direction),
                            money.format(line.amount), line.note.value_or(QStringLiteral("-"))};
    }
    // The stretch of 1 gives the table card the height that the head leaves over.
    column->addWidget(
        new AppSurface(linesTable(QStringLiteral("voucherLinesTable"),
                                  {QStringLiteral("الحساب"), QStringLiteral("الاتجاه"),
                                   QStringLiteral("المبلغ"), QStringLiteral("ملاحظة")},
                                  rows, {0, 3}, 980),
                       QMargins(12, 12, 12, 12), content_),
        1);
}

}  // namespace dovrel
