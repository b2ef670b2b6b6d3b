/*
 * Covers what happens when stored branch rows are damaged. Text that was decoded with the wrong
 * encoding is repaired on restore and written back once. Rows that cannot be restored are left out
 * of the list, and from then on changes stay in memory so that those rows survive. The first test
 * calls the repair functions directly; the others put bad rows or a refusing trigger into the
 * store and watch the controller.
 */
#include "features/branches/domain/branch_seeds.h"
#include "features/branches/data/branch_table.h"
#include "features/branches/domain/branch_text_repair.h"

#include "branches_fixture.h"

namespace dovrel {
namespace {

using test::BranchesTest;

// The UTF-8 bytes of the text read back one byte per character.
QString mojibake(const QString& text) { return QString::fromLatin1(text.toUtf8()); }

TEST(BranchTextRepair, RepairsNameAddressAndManagerOnly) {
    struct Case {
        const char* name;
        Branch stored;
        Branch expected;
        bool corrupted;
    };
    // One branch mixes the treatments: name and address are decoded back, the manager's name is
    // trimmed, and the garbled code must come out untouched.
    Branch garbled = test::branch(QStringLiteral("b-1"), mojibake(QStringLiteral("فرع المنصور")));
    garbled.code = mojibake(QStringLiteral("كود"));  // not a text that is repaired
    garbled.address = mojibake(QStringLiteral("بغداد"));
    garbled.managerName = QStringLiteral("  علي  ");
    Branch repaired = garbled;
    repaired.name = QStringLiteral("فرع المنصور");
    repaired.address = QStringLiteral("بغداد");
    repaired.managerName = QStringLiteral("علي");

    Branch blanks = test::branch(QStringLiteral("b-2"), QStringLiteral("فرع"));
    blanks.address = QStringLiteral("   ");
    Branch emptied = blanks;
    emptied.address = QStringLiteral("");
    // Question marks hold nothing of the original letters, so the name is returned as it is and
    // the branch is reported as corrupted.
    Branch lost = test::branch(QStringLiteral("b-3"), QStringLiteral("????"));
    Branch lostManager = test::branch(QStringLiteral("b-4"), QStringLiteral("فرع"));
    // As single bytes this is D8 78. D8 opens a two-byte UTF-8 character, but 78 cannot continue
    // it, so there is no text to decode back.
    lostManager.managerName = QStringLiteral("Øx");

    const Case cases[] = {
        {"garbled texts", garbled, repaired, false},
        {"blank address", blanks, emptied, false},
        {"name lost to question marks", lost, lost, true},
        {"manager beyond repair", lostManager, lostManager, true},
    };
    for (const Case& c : cases) {
        const Branch result = repairBranch(c.stored);
        EXPECT_EQ(result, c.expected) << c.name;
        // The check runs on the repaired branch: garbled text that could be decoded no longer
        // counts as corrupted, and neither does the code that is still garbled.
        EXPECT_EQ(hasCorruptedBranchContent(result), c.corrupted) << c.name;
    }
}

TEST_F(BranchesTest, GarbledStoredTextsAreRepairedAndStoredOnce) {
    signIn(test::sessionForStore());
    Branch stored = test::branch(QStringLiteral("b-1"), mojibake(QStringLiteral("فرع الكرادة")));
    stored.address = mojibake(QStringLiteral("بغداد - الكرادة"));
    stored.managerName = mojibake(QStringLiteral("مسؤول الكرادة"));
    // Stored past the controller, so the garbled text reaches the table exactly as an earlier bad
    // write would have left it.
    replaceBranches(*db, {stored, test::branch(QStringLiteral("b-2"), QStringLiteral("فرع زيونة"))});

    // The garbled name begins with U+00D9, which sorts before the Arabic letter U+0641 that begins
    // the other name, so "b-1" comes first.
    const QList<Branch> restored = rebuilt().state();
    // In the order of the stored (garbled) names.
    ASSERT_EQ(test::idsOf(restored), (QStringList{QStringLiteral("b-1"), QStringLiteral("b-2")}));
    EXPECT_EQ(restored[0].name, QStringLiteral("فرع الكرادة"));
    EXPECT_EQ(restored[0].address, QStringLiteral("بغداد - الكرادة"));
    EXPECT_EQ(restored[0].managerName, QStringLiteral("مسؤول الكرادة"));
    // The repair must reach the table as well, not just the list in memory.
    EXPECT_EQ(loadBranches(*db), test::byName(restored));

    // With the table already repaired, another start has nothing to fix and must not write at all.
    countTableWrites();
    EXPECT_EQ(rebuilt().state(), restored);
    EXPECT_EQ(tableWrites(), 0);
}

// Rows that cannot be restored are skipped, and the controller never rewrites the table over
// them: changes stay in memory.
TEST_F(BranchesTest, RowsThatCannotBeRestoredAreNeverOverwritten) {
    struct Case {
        const char* name;
        AuthSession session;
        QString badRow;  // SQL values of (id, name, address)
        QStringList restoredIds;
    };
    // X'00FF' is a blob where text is expected, so the name cannot be read; the '? ? ?' address
    // can be read but not repaired. With no good row left, a demo store falls back to its seed
    // branches and a real store to the main branch.
    const Case cases[] = {
        {"unmappable name beside a good row", test::sessionForStore(),
         QStringLiteral("('b-bad', X'00FF', NULL)"), {QStringLiteral("b-good")}},
        {"address beyond repair beside a good row", test::sessionForStore(),
         QStringLiteral("('b-bad', 'فرع', '? ? ?')"), {QStringLiteral("b-good")}},
        {"demo store whose only row is unmappable", test::demoUserSession(),
         QStringLiteral("('b-bad', X'00FF', NULL)"), test::idsOf(seedBranches())},
        {"real store whose only row is beyond repair", test::sessionForStore(),
         QStringLiteral("('b-bad', 'فرع', '? ? ?')"), {Branch::mainBranchId}},
    };
    int store = 0;
    for (const Case& c : cases) {
        AuthSession session = c.session;
        // A real session gets a new store for each case; the demo session keeps the store it has.
        if (session.isRealApiSession()) session.storeUuid = QStringLiteral("store-%1").arg(++store);
        signIn(session);
        // Clears whatever signing in has stored, so that the table holds just the rows of this
        // case.
        execInStore(QStringLiteral("DELETE FROM branches"));
        execInStore(QStringLiteral("INSERT INTO branches (id, name, address) VALUES ") +
                    c.badRow);
        // The good row is inserted exactly where the case expects it back, so the expected ids
        // also decide the setup.
        const bool withGoodRow = c.restoredIds == QStringList{QStringLiteral("b-good")};
        if (withGoodRow) {
            execInStore(QStringLiteral(
                "INSERT INTO branches (id, name) VALUES ('b-good', 'فرع سليم')"));
        }
        // Includes the id of the bad row, which the restored list leaves out; comparing against
        // that list would hide its loss.
        const QStringList before = storedIds();

        BranchesController& controller = rebuilt();
        EXPECT_EQ(test::idsOf(controller.state()), c.restoredIds) << c.name;

        // Two different kinds of change are tried, as either one could trigger a rewrite of the
        // table.
        controller.addBranch(test::branch(QStringLiteral("b-new"), QStringLiteral("فرع جديد")));
        controller.setPrimaryBranch(QStringLiteral("b-new"));
        EXPECT_EQ(controller.state().last().id, QStringLiteral("b-new")) << c.name;
        // The new branch is in the list but not in the table, and the bad row is still there.
        EXPECT_EQ(storedIds(), before) << c.name;
    }
}

TEST_F(BranchesTest, FailedWriteKeepsTheChangeInMemory) {
    signIn(test::sessionForStore());
    // Created after signing in, because the trigger belongs to the open store. It makes every
    // insert into the table fail.
    execInStore(QStringLiteral("CREATE TRIGGER refuse_branches BEFORE INSERT ON branches "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    BranchesController& controller = branches();

    controller.addBranch(test::branch(QStringLiteral("b-1"), QStringLiteral("فرع")));

    EXPECT_EQ(test::idsOf(controller.state()),
              (QStringList{Branch::mainBranchId, QStringLiteral("b-1")}));
    // Not even the main branch was stored: the failed write leaves the table empty, while the list
    // above holds both branches.
    EXPECT_EQ(storedIds(), QStringList{});
}

}  // namespace
}  // namespace dovrel
