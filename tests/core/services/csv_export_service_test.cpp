/*
 * Runs CSV exports against a fake file dialog and compares the resulting files byte for byte. The
 * fixture's exportTo() plants the dialog's answer, runs the export and returns its Result, whose
 * status, path and error the tests check alongside the file on disk. Between them the cases cover
 * quoting, empty input, the file extension, overwriting, cancelling and a failed write.
 */
#include "core/services/csv_export_service.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using Status = CsvExportService::Result::Status;

QByteArray readAll(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

class CsvExportServiceTest : public testing::Test {
protected:
    CsvExportService::Result exportTo(const std::optional<QString>& chosenPath,
                                      const QStringList& headers, const QList<QStringList>& rows) {
        // The answer must be in place before the export asks for a path. nullopt stands for a
        // dialog the user cancelled.
        env.fileDialogs().nextPath = chosenPath;
        return CsvExportService().exportCsv(headers, rows, QStringLiteral("sales-report.csv"));
    }

    test::TestPlatform env;
};

TEST_F(CsvExportServiceTest, WritesEveryCellQuotedWithALineFeedAfterEachLine) {
    const QString path = env.path(QStringLiteral("report.csv"));
    const auto result = exportTo(path, {QStringLiteral("الصنف"), QStringLiteral("Note")},
                                 {{QStringLiteral("كولا"), QStringLiteral("say \"hi\", then go")},
                                  {QString(), QStringLiteral("two\nlines")}});

    ASSERT_EQ(result.status, Status::written) << result.error.toStdString();
    EXPECT_EQ(result.path, path);
    // The text is UTF-8 with no byte order mark. A quote inside a cell is doubled, a line break
    // inside a cell stays as it is, and a null string still gives a quoted empty cell.
    EXPECT_EQ(readAll(path),
              QByteArray("\"\xD8\xA7\xD9\x84\xD8\xB5\xD9\x86\xD9\x81\",\"Note\"\n"
                         "\"\xD9\x83\xD9\x88\xD9\x84\xD8\xA7\",\"say \"\"hi\"\", then go\"\n"
                         "\"\",\"two\nlines\"\n"));
    EXPECT_EQ(env.fileDialogs().lastTitle, QStringLiteral("حفظ التقرير بصيغة CSV"));
    EXPECT_EQ(env.fileDialogs().lastSuggestedName, QStringLiteral("sales-report.csv"));
    EXPECT_EQ(env.fileDialogs().lastExtensions, QStringList{QStringLiteral("csv")});
}

TEST_F(CsvExportServiceTest, HeaderOnlyAndEmptyHeader) {
    const QString headerOnly = env.path(QStringLiteral("a.csv"));
    ASSERT_TRUE(
        exportTo(headerOnly, {QStringLiteral("id"), QStringLiteral("name")}, {}).isWritten());
    EXPECT_EQ(readAll(headerOnly), QByteArray("\"id\",\"name\"\n"));

    const QString noHeader = env.path(QStringLiteral("b.csv"));
    ASSERT_TRUE(exportTo(noHeader, {}, {{QStringLiteral("1")}}).isWritten());
    // An empty header still takes its line, so the file starts with a bare line feed.
    EXPECT_EQ(readAll(noHeader), QByteArray("\n\"1\"\n"));
}

TEST_F(CsvExportServiceTest, AppendsTheExtensionUnlessThePathEndsInExactlyDotCsv) {
    struct Case {
        QString chosen;
        QString written;
    };
    // The suffix check is case-sensitive: "REPORT.CSV" does not count as having the extension and
    // becomes "REPORT.CSV.csv". Another extension is kept and added to, not replaced.
    const Case cases[] = {
        {QStringLiteral("report"), QStringLiteral("report.csv")},
        {QStringLiteral("report.csv"), QStringLiteral("report.csv")},
        {QStringLiteral("REPORT.CSV"), QStringLiteral("REPORT.CSV.csv")},
        {QStringLiteral("report.txt"), QStringLiteral("report.txt.csv")},
    };
    for (const Case& c : cases) {
        const auto result = exportTo(env.path(c.chosen), {QStringLiteral("h")}, {});
        // The result must name the file really written, not the path chosen in the dialog.
        EXPECT_EQ(result.path, env.path(c.written)) << c.chosen.toStdString();
        EXPECT_EQ(readAll(env.path(c.written)), QByteArray("\"h\"\n")) << c.chosen.toStdString();
    }
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("REPORT.CSV"))));
}

TEST_F(CsvExportServiceTest, ReplacesAnExistingFile) {
    const QString path = env.path(QStringLiteral("old.csv"));
    {
        // The inner block closes the file, so the old content is on disk before the export starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new, so writing over it without truncating would
        // leave a tail that the comparison catches.
        old.write("a much longer content that must not survive the export\n");
    }
    ASSERT_TRUE(exportTo(path, {QStringLiteral("x")}, {}).isWritten());
    EXPECT_EQ(readAll(path), QByteArray("\"x\"\n"));
}

TEST_F(CsvExportServiceTest, CancelWritesNothing) {
    // Comparing the folder listing before and after also catches a stray file under an unexpected
    // name.
    const QStringList before = QDir(env.path(QString())).entryList(QDir::Files);
    const auto result = exportTo(std::nullopt, {QStringLiteral("h")}, {{QStringLiteral("v")}});
    EXPECT_EQ(result.status, Status::cancelled);
    EXPECT_TRUE(result.path.isEmpty());
    EXPECT_EQ(env.fileDialogs().calls, 1);
    EXPECT_EQ(QDir(env.path(QString())).entryList(QDir::Files), before);
}

TEST_F(CsvExportServiceTest, AWriteThatFailsSaysSo) {
    // The parent folder does not exist, so the file cannot be created. The result still carries
    // the attempted path, together with an error text.
    const QString path = env.path(QStringLiteral("no-such-folder/report.csv"));
    const auto result = exportTo(path, {QStringLiteral("h")}, {});
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_FALSE(result.isWritten());
    EXPECT_EQ(result.path, path);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace dovrel
