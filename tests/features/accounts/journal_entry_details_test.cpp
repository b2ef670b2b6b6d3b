/*
 * Checks how posted journal entries reach the user: paging through the filtered list, the texts of
 * a list row, and the details screen opened by entry id. Entries are posted through the journal
 * controller and then read back from the same container, so each test posts before it builds a
 * screen. SetUp points the navigator at a recorder, which lets the back button be checked by the
 * location it asks for.
 */
#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/elided_label.h"
#include "features/accounts/presentation/journal_entry_details_screen.h"
#include "features/accounts/presentation/journal_entry_list_model.h"
#include "features/accounts/accounting_store_fixture.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/journal_listing.h"
#include "shared/widgets/meta_card.h"
#include "shared/widgets/record_row_delegate.h"
#include "support/screen_setup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class JournalEntryDetails : public test::AccountingStoreTest {
protected:
    void SetUp() override {
        test::prepareScreens(*container, translator);
        // The target only notes the location, so a click can be checked without another screen
        // being opened.
        read(navigatorProvider).setTarget([this](const QString& location, const QVariant&) {
            visited << location;
            return true;
        });
    }

    // A cash sale of the total on the main branch, posted as the sale save posts it.
    JournalEntry postSale(const QString& id, double total) {
        const auto entry = read(journalEntriesProvider)
                               .recordSale(test::postedSale(id, u"branch-main"_s, total, total,
                                                            u"cash"_s));
        // A refused post is reported here and the caller gets an empty entry. A fatal assertion
        // would not compile in a function that returns a value.
        EXPECT_TRUE(entry);
        return entry.value_or(JournalEntry{});
    }

    QStringList visited;
    Translator translator{env.path(u"lang.ini"_s)};
};

TEST_F(JournalEntryDetails, PagesRunInPostingOrderAndEnd) {
    QStringList posted;
    // Each id goes to the front, so the list ends up newest first, the order in which the pages
    // give the entries.
    for (int i = 1; i <= 5; ++i) posted.prepend(postSale(QString::number(i), 100.0 * i).id);
    QStringList listed;
    std::optional<JournalPageKey> after;
    int pages = 0;
    do {
        // An empty key asks for the first page; later rounds pass the key that the page before
        // returned.
        const JournalEntriesPage page = read(filteredJournalEntriesProvider).page(after, 2);
        for (const JournalEntry& e : page.entries) listed << e.id;
        after = page.next;
        ++pages;
    } while (after && pages < 10);
    // Equal lists mean that no entry is skipped or repeated where one page ends and the next
    // begins.
    EXPECT_EQ(listed, posted);
    // Five entries at two a page make 2, 2 and 1. The bound of 10 in the loop only stops a key
    // that never runs out from looping forever.
    EXPECT_EQ(pages, 3);
}

TEST_F(JournalEntryDetails, ARowNamesEveryLinesAccountAndTheDetailsListTheLines) {
    // 400 of the 1000 is paid in cash and 600 goes to the customer, which with the sales line
    // makes three lines.
    Sale credit = test::postedSale(u"7"_s, u"branch-gone"_s, 1000, 400, u"cash"_s,
                                   u"customer-1"_s);
    std::optional<JournalEntry> entry;
    // The post runs inside the callback, and its result comes out through the captured optional.
    test::writeOnADroppedBranch(*container, credit.branchId,
                                [&] { entry = read(journalEntriesProvider).recordSale(credit); });
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->lines.size(), 3);

    // Branch ids and amounts pass through unformatted, so the expected columns do not depend on
    // the branch list or the currency format.
    JournalEntryListModel model([](const QString& id) { return id; },
                                [](double amount) { return QString::number(amount); });
    // The model gets its entries through this function, which takes a key and a limit and hands
    // back the next key with the page.
    model.reload([this](std::optional<JournalPageKey> after, int limit) {
        JournalEntriesPage page = read(filteredJournalEntriesProvider).page(after, limit);
        return JournalEntryListModel::Page{std::move(page.entries), page.next};
    });
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0, 0);
    QStringList names;
    for (const JournalEntryLine& line : entry->lines) names << line.accountName;
    EXPECT_EQ(row.data(RecordRowDelegate::DetailRole).toString(), names.join(u" • "_s));
    EXPECT_EQ(row.data(RecordRowDelegate::BadgeTextRole).toString(), u"بيع"_s);
    EXPECT_EQ(row.data(RecordRowDelegate::ColumnsRole).toStringList(),
              (QStringList{u"branch-gone"_s, formatFixed(entry->date, u"yyyy/MM/dd"_s),
                           u"1000"_s, u"1000"_s}));
    // Its details button is tonal, with an eye.
    EXPECT_EQ(row.data(RecordRowDelegate::ActionTextRole).toString(), u"تفاصيل"_s);
    EXPECT_EQ(row.data(RecordRowDelegate::ActionIconRole).toString(), u"visibility"_s);
    EXPECT_TRUE(row.data(RecordRowDelegate::ActionTonalRole).toBool());

    JournalEntryDetailsScreen screen(*container, entry->id);
    screen.resize(1280, 720);
    // The number stands in a tinted chip.
    auto* number = screen.findChild<AppBadge*>(u"journalEntryNumber"_s);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->label(), entry->number);
    EXPECT_EQ(number->tone(), AppBadgeTone::Accent);
    // The screen is given no naming callback and does not find branch-gone, so a fixed text shows
    // where the row above showed the id.
    EXPECT_EQ(screen.findChild<MetaCard*>(u"journalEntryBranchCard"_s)->valueLabel()->text(),
              u"فرع غير معروف"_s);
    EXPECT_EQ(screen.findChild<MetaCard*>(u"journalEntryTypeCard"_s)->valueLabel()->text(),
              u"بيع"_s);
    auto* lines = screen.findChild<QTableWidget*>(u"journalEntryLines"_s);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(lines->item(r, 0)->text(), entry->lines.at(r).accountName);
        EXPECT_EQ(lines->item(r, 3)->text(), u"-"_s);
        // Both sides show, a zero one included.
        EXPECT_FALSE(lines->item(r, 1)->text().isEmpty());
        EXPECT_FALSE(lines->item(r, 2)->text().isEmpty());
    }
    QTest::mouseClick(screen.findChild<QPushButton*>(u"journalEntryBack"_s), Qt::LeftButton);
    EXPECT_EQ(visited, QStringList{u"/dashboard/movements"_s});
}

TEST_F(JournalEntryDetails, TheInformationCardsWrapWhenTheWidthRunsOut) {
    const JournalEntry entry = postSale(u"1"_s, 100);
    JournalEntryDetailsScreen screen(*container, entry.id);
    // Cards are found by object name and used without a null check, so the names here must match
    // those the screen sets.
    const auto card = [&screen](const char* name) {
        return screen.findChild<MetaCard*>(QString::fromLatin1(name));
    };
    QLayout* cards = card("journalEntryDateCard")->parentWidget()->layout();
    ASSERT_NE(cards, nullptr);
    const int oneRow = card("journalEntryDateCard")->sizeHint().height();
    // Room for all three: one line. Room for two: the third goes under them.
    const int wide = 3 * card("journalEntryDateCard")->width() + 2 * 12;
    // Three cards and two gaps of 12: with cards 200 wide that is 624.
    EXPECT_EQ(cards->heightForWidth(wide), oneRow);
    // Taking off 40 leaves 584 in that example, enough for two cards (412) but not three. Setting
    // the layout's geometry places the cards without the screen being shown.
    cards->setGeometry(QRect(0, 0, wide - 40, cards->heightForWidth(wide - 40)));
    EXPECT_EQ(card("journalEntryDateCard")->y(), card("journalEntryBranchCard")->y());
    EXPECT_GT(card("journalEntryTypeCard")->y(), card("journalEntryDateCard")->y());
}

TEST_F(JournalEntryDetails, AnUnknownOrEmptyIdShowsOnlyTheMissingCard) {
    // Stored as journal-sale-1, so the last id below differs from a real one in letter case alone
    // and still must not be found.
    postSale(u"1"_s, 100);
    for (const QString& id : {u"journal-sale-9"_s, QString(), u"JOURNAL-SALE-1"_s}) {
        SCOPED_TRACE(id.toStdString());
        JournalEntryDetailsScreen screen(*container, id);
        auto* missing = screen.findChild<QLabel*>(u"journalEntryMissing"_s);
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->text(), u"القيد غير موجود"_s);
        EXPECT_EQ(screen.findChild<QPushButton*>(u"journalEntryBack"_s), nullptr);
    }
}

}  // namespace
}  // namespace dovrel
