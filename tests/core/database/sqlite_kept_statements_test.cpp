/*
 * Checks that reusing prepared statements between calls on one SqliteDatabase never shows in the
 * results. Each test starts from a new three-row table in a temporary directory. The tests then
 * repeat SQL texts with something disruptive in between, such as a failed call, fewer values, a
 * schema change or a rollback. A text must be repeated unchanged for its kept statement to be used
 * again, which is why many are held in variables.
 */
#include "core/database/database_error.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dovrel {
namespace {

// execute, query and queryFirst keep their statements between calls; these are the ways a kept
// statement could carry one call's state into the next.
class KeptStatements : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        db_ = SqliteDatabase::open(dir_.filePath(QStringLiteral("kept.db")));
        db_->exec(QStringLiteral("CREATE TABLE t (id TEXT PRIMARY KEY, n INTEGER NOT NULL);"
                                 "INSERT INTO t VALUES ('a', 1), ('b', 2), ('c', 3);"));
    }

    // Declared before db_ so that it is destroyed after it: the database object is gone before its
    // directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<SqliteDatabase> db_;
};

TEST_F(KeptStatements, ACallAfterAFailedOneRunsWithItsOwnValues) {
    const QString insert = QStringLiteral("INSERT INTO t (id, n) VALUES (?, ?)");
    // Refused by the primary key on step, by NOT NULL, then by a malformed JSON read.
    EXPECT_THROW(db_->execute(insert, {QStringLiteral("a"), std::int64_t{9}}), DatabaseError);
    // Only the id is given, so n stays NULL and the insert is refused. If the 9 from the call
    // above were still bound, the row ('z', 9) would go in and nothing would be thrown.
    EXPECT_THROW(db_->execute(insert, {QStringLiteral("z")}), DatabaseError);
    db_->execute(insert, {QStringLiteral("d"), std::int64_t{4}});
    // Three seeded rows plus d; neither refused insert may leave a row behind.
    EXPECT_EQ(db_->countRows(QStringLiteral("t")), 4);
    EXPECT_EQ(db_->queryFirst(QStringLiteral("SELECT n FROM t WHERE id = 'a'"))
                  ->requiredInt(QStringLiteral("n")),
              1);

    const QString read = QStringLiteral("SELECT json_extract(?, '$.k') AS k");
    EXPECT_THROW(db_->queryFirst(read, {QStringLiteral("{not json")}), DatabaseError);
    EXPECT_EQ(db_->queryFirst(read, {QStringLiteral(R"({"k":"v"})")})->requiredText(
                  QStringLiteral("k")),
              QStringLiteral("v"));
}

TEST_F(KeptStatements, ValuesOfOneCallAreNotBoundInTheNext) {
    // SQLite reads a parameter with no value as NULL, so each column gives 1 when its parameter is
    // unbound and 0 when something is bound to it.
    const QString probe = QStringLiteral("SELECT ?1 IS NULL AS unbound, ?2 IS NULL AS second");
    const auto bound = db_->queryFirst(probe, {QStringLiteral("x"), std::int64_t{2}});
    EXPECT_EQ(bound->requiredInt(QStringLiteral("unbound")), 0);
    // Gives ?1 only. A 2 left over from the call before would turn second into 0.
    const auto fewer = db_->queryFirst(probe, {QStringLiteral("x")});
    EXPECT_EQ(fewer->requiredInt(QStringLiteral("second")), 1);
    const auto none = db_->queryFirst(probe);
    EXPECT_EQ(none->requiredInt(QStringLiteral("unbound")), 1);
}

TEST_F(KeptStatements, AStatementAtRestHoldsNoTableAndFollowsSchemaChanges) {
    const QString all = QStringLiteral("SELECT * FROM t ORDER BY id");
    // queryFirst reads one of three rows: the rest must not keep the table in use.
    ASSERT_TRUE(db_->queryFirst(all).has_value());
    ASSERT_EQ(db_->query(all).size(), 3);

    db_->exec(QStringLiteral("ALTER TABLE t ADD COLUMN label TEXT DEFAULT 'new'"));
    // SQLite expands the * when it prepares a statement, so the same text can show label only if
    // it is prepared again after the ALTER. The existing rows read the column's default.
    const auto widened = db_->queryFirst(all);
    ASSERT_TRUE(widened.has_value());
    EXPECT_EQ(widened->requiredText(QStringLiteral("label")), QStringLiteral("new"));

    db_->exec(QStringLiteral("ALTER TABLE t RENAME COLUMN n TO amount"));
    const QList<DbRow> renamed = db_->query(all);
    ASSERT_EQ(renamed.size(), 3);
    EXPECT_TRUE(renamed[0].has(QStringLiteral("amount")));
    EXPECT_FALSE(renamed[0].has(QStringLiteral("n")));

    // SQLite refuses to drop a table while a read of it on the same connection is unfinished, so
    // this also fails if an earlier call left its statement open.
    db_->exec(QStringLiteral("DROP TABLE t"));
    EXPECT_THROW(db_->query(all), DatabaseError);
    db_->exec(QStringLiteral("CREATE TABLE t (id TEXT PRIMARY KEY); INSERT INTO t VALUES ('z')"));
    // The same text has just failed for want of the table, and must now work on a new one with a
    // single column.
    const QList<DbRow> again = db_->query(all);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].requiredText(QStringLiteral("id")), QStringLiteral("z"));
    EXPECT_EQ(again[0].columns().size(), 1);
}

TEST_F(KeptStatements, TransactionsCommitAndRollBackAroundKeptStatements) {
    const QString bump = QStringLiteral("UPDATE t SET n = n + ? WHERE id = ?");
    db_->exec(QStringLiteral("BEGIN"));
    db_->execute(bump, {std::int64_t{10}, QStringLiteral("a")});
    // Stops after one of three rows, so a read that was cut short lies inside the transaction when
    // ROLLBACK runs.
    ASSERT_TRUE(db_->queryFirst(QStringLiteral("SELECT n FROM t ORDER BY id")).has_value());
    db_->exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(db_->inTransaction());
    const QString one = QStringLiteral("SELECT n FROM t WHERE id = ?");
    EXPECT_EQ(db_->queryFirst(one, {QStringLiteral("a")})->requiredInt(QStringLiteral("n")), 1);

    db_->exec(QStringLiteral("BEGIN"));
    db_->execute(bump, {std::int64_t{10}, QStringLiteral("b")});
    db_->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(db_->queryFirst(one, {QStringLiteral("b")})->requiredInt(QStringLiteral("n")), 12);
}

TEST_F(KeptStatements, NestedTransactionsKeepOrDropOnlyTheirOwnLevel) {
    // Three levels each add their own row; which levels commit decides what stays. A level that
    // rolls back takes the levels inside it along, committed or not.
    struct Case {
        bool commits[3];  // outermost first
        QStringList kept;
    };
    const Case cases[] = {
        {{true, true, true}, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
        {{true, true, false}, {QStringLiteral("0"), QStringLiteral("1")}},
        {{true, false, true}, {QStringLiteral("0")}},
        {{true, false, false}, {QStringLiteral("0")}},
        {{false, true, true}, {}},
    };
    const QString one = QStringLiteral("INSERT INTO t VALUES (?, 0)");
    for (const Case& c : cases) {
        db_->exec(QStringLiteral("DELETE FROM t"));
        // A std::function, since the lambda has to call itself by name.
        const std::function<void(int)> level = [&](int depth) {
            SqliteTransaction transaction(*db_);
            db_->execute(one, {QString::number(depth)});
            // The inner level runs and ends before this one decides, so levels finish from the
            // inside out.
            if (depth < 2) level(depth + 1);
            // A level that skips this is undone when its transaction object goes out of scope. For
            // {true, false, true}, level 2 commits, level 1 then drops rows 1 and 2, and level 0
            // keeps row 0.
            if (c.commits[depth]) transaction.commit();
        };
        level(0);
        EXPECT_FALSE(db_->inTransaction());
        QStringList kept;
        for (const DbRow& row : db_->query(QStringLiteral("SELECT id FROM t ORDER BY id"))) {
            kept << row.requiredText(QStringLiteral("id"));
        }
        EXPECT_EQ(kept, c.kept) << c.commits[0] << c.commits[1] << c.commits[2];
    }
}

TEST_F(KeptStatements, ManyDifferentTextsEachGiveTheirOwnAnswer) {
    // More texts than are kept: the ones pushed out are prepared again when they come back.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) {
            // The number is written into the text instead of being bound, which makes 300 distinct
            // statements per round. Row c holds 3, so the text for 7 must give 10; an answer from
            // another text's statement would show as a wrong sum.
            const auto row = db_->queryFirst(QStringLiteral("SELECT %1 + n AS v FROM t WHERE id = 'c'").arg(i));
            ASSERT_EQ(row->requiredInt(QStringLiteral("v")), i + 3) << i;
        }
    }
}

}  // namespace
}  // namespace dovrel
