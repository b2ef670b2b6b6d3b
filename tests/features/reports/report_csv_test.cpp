/*
 * Runs report lines through the background CSV export and compares the written files byte for byte
 * with the expected text. ReportCsv builds the headers and cells; a ReportCsvExport job, given the
 * path of the store, asks a reader callback for one RowBatch after another until a batch says that
 * nothing follows, then hands over a Result with its finished signal. The tests wait for that
 * signal before they look at the file. What a reader must remember between calls lives in shared
 * pointers that its callback captures.
 */
#include "core/database/local_database_provider.h"
#include "core/services/report_csv_export.h"
#include "features/reports/data/sales_report_query.h"
#include "features/reports/domain/report_csv.h"
#include "features/reports/reports_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <string>

namespace dovrel::test {
namespace {

class ReportCsvTest : public ReportsStoreTest {
protected:
    // Writes the lines through the export job and waits for it.
    CsvExportService::Result write(const QString& path, const QStringList& headers,
                                   ReportCsvExport::Batches batches) {
        ReportCsvExport job(db->operationalDatabase()->path());
        // The spy is connected before start(), so a job that ends at once is still seen. Its
        // wait() also runs the event loop, which a signal sent from another thread needs to
        // arrive.
        QSignalSpy finished(&job, &ReportCsvExport::finished);
        job.start(path, headers, std::move(batches));
        EXPECT_TRUE(finished.wait(10000));
        // After a timeout the spy holds nothing and first() would read past an empty list, so a
        // default Result goes back and the expectation above reports the failure.
        return finished.isEmpty() ? CsvExportService::Result{}
                                  : finished.first().first().value<CsvExportService::Result>();
    }
    // The lines are captured by value because the job calls the reader after this function has
    // returned. The false marks the batch as the last one.
    static ReportCsvExport::Batches once(QList<QStringList> lines) {
        return [lines](SqliteDatabase&) { return CsvExportService::RowBatch{lines, false}; };
    }
    // As a std::string, so a mismatch prints as text.
    std::string bytesOf(const QString& path) {
        // Opened without the Text flag, so line ends are compared as they stand in the file.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
};

// With 0 decimals the halves go up: the discount 99.5 reads 100, the total 2500.5 reads 2501 and
// the remainder 2500.5 - 1000 = 1500.5 reads 1501. The quotes inside the customer's name come out
// doubled, and 14:05 reads 02:05 PM.
TEST_F(ReportCsvTest, SalesLinesRoundAmountsAtTheCurrencyAndReadTheStoreOffTheWindowThread) {
    addSale({.id = QStringLiteral("1"), .createdAt = QStringLiteral("2026-04-18T14:05:00.000"),
             .total = 2500.5, .paid = 1000, .customerName = QStringLiteral("علي \"الكبير\""),
             .type = QStringLiteral("delivery"), .subtotal = 2600, .discount = 99.5, .tax = 0});
    const QString path = env.path(QStringLiteral("sales.csv"));
    // The key of the last page read, empty before the first. It is shared because the callback
    // outlives the call that made it and has to find here, at its next call, where it stopped.
    auto after = std::make_shared<std::optional<ReportRowKey>>();
    const CsvExportService::Result result =
        write(path, ReportCsv::salesHeaders(), [after](SqliteDatabase& d) {
            QList<QStringList> lines;
            // Reads through the database the job passes in rather than the fixture's own, since
            // the reader runs on the job's side.
            const SalesReportPage page = readSalesReportPage(d, ReportFiltersState{}, *after, 1);
            for (const SalesReportRow& sale : page.rows) {
                lines.append(ReportCsv::saleCells(sale, QStringLiteral("الفرع الرئيسي"), 0));
            }
            *after = page.next;
            // A next key means that more pages follow, so the same value that moves the reader on
            // also keeps the export asking.
            return CsvExportService::RowBatch{lines, page.next.has_value()};
        });
    ASSERT_TRUE(result.isWritten()) << result.error.toStdString();
    // Numbers are quoted like texts, the last line ends with a newline too, and the file starts
    // straight with the first quote, without a byte order mark.
    EXPECT_EQ(bytesOf(path),
              QStringLiteral("\"رقم الفاتورة\",\"العميل\",\"الفرع\",\"النوع\",\"طريقة الدفع\","
                             "\"التاريخ\",\"المجموع الفرعي\",\"الخصم\",\"الضريبة\",\"المدفوع\","
                             "\"المتبقي\",\"الإجمالي\"\n"
                             "\"INV-1\",\"علي \"\"الكبير\"\"\",\"الفرع الرئيسي\",\"delivery\","
                             "\"نقدي\",\"2026/04/18 02:05 PM\",\"2600\",\"100\",\"0\",\"1000\","
                             "\"1501\",\"2501\"\n")
                  .toStdString());
}

TEST_F(ReportCsvTest, PurchaseBalanceAndDebtLines) {
    PurchasesReportRow purchase;
    purchase.number = QStringLiteral("PUR-7");
    purchase.supplierName = QStringLiteral("شركة النور");
    purchase.createdAt = localTime(2026, 4, 1, 9, 30, 0);
    purchase.quantity = 7;
    // At two digits 10.005 goes up to 10.01, while 12.5 is filled out to 12.50.
    purchase.subtotal = 10.005;
    purchase.total = 12.5;
    ProductBalanceRow balance;
    balance.nameAr = QStringLiteral("شاي");
    balance.categoryName = QStringLiteral("مشروبات");
    balance.barcode = QStringLiteral("0123");
    // A negative stock carries its sign into both values: -3 * 2.5 = -7.5 reads -8, away from
    // zero, and -3 * 4.125 = -12.375 reads -12.
    balance.stock = -3;
    balance.cost = 2.5;
    balance.price = 4.125;
    balance.movementCount = 12;
    CustomerDebtRow debt;
    debt.name = QStringLiteral("علي");
    debt.phone = QStringLiteral("07701234567");
    debt.branchName = QStringLiteral("-");
    debt.paid = 2500.5;
    debt.balance = 100;
    // This copy is the row that carries a last invoice and a count of 3. The plain debt has no
    // date, so its last cell is empty and its count reads 0.
    CustomerDebtRow undated = debt;
    undated.lastInvoiceAt = QDate(2026, 4, 15);
    undated.invoiceCount = 3;

    const struct {
        const char* name;
        QStringList headers;
        QStringList cells;
        int decimals;
        const char* expected;
    } cases[] = {
        {"purchase, two digits", ReportCsv::purchasesHeaders(),
         ReportCsv::purchaseCells(purchase, QString(), 2), 2,
         "\"رقم الفاتورة\",\"المورد\",\"الفرع\",\"التاريخ\",\"المجموع الفرعي\",\"الإجمالي\"\n"
         "\"PUR-7\",\"شركة النور\",\"\",\"2026/04/01 09:30 AM\",\"10.01\",\"12.50\"\n"},
        {"balance, whole numbers", ReportCsv::productBalancesHeaders(),
         ReportCsv::productBalanceCells(balance, QStringLiteral("فرع الشرق"), 0), 0,
         "\"المنتج\",\"التصنيف\",\"الفرع\",\"الباركود\",\"الكمية\",\"قيمة المخزون\",\"قيمة "
         "البيع\",\"عدد الحركات\"\n"
         "\"شاي\",\"مشروبات\",\"فرع الشرق\",\"0123\",\"-3\",\"-8\",\"-12\",\"12\"\n"},
        {"debt without invoices", ReportCsv::customerDebtsHeaders(),
         ReportCsv::customerDebtCells(debt, 0), 0,
         "\"العميل\",\"الهاتف\",\"الفرع\",\"المدفوع\",\"المتبقي\",\"عدد الفواتير\",\"آخر "
         "فاتورة\"\n"
         "\"علي\",\"07701234567\",\"-\",\"2501\",\"100\",\"0\",\"\"\n"},
        {"debt with its last invoice", ReportCsv::customerDebtsHeaders(),
         ReportCsv::customerDebtCells(undated, 0), 0,
         "\"العميل\",\"الهاتف\",\"الفرع\",\"المدفوع\",\"المتبقي\",\"عدد الفواتير\",\"آخر "
         "فاتورة\"\n"
         "\"علي\",\"07701234567\",\"-\",\"2501\",\"100\",\"3\",\"2026/04/15\"\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case, so no case can pass on the bytes of the one before.
        const QString path = env.path(QStringLiteral("report-%1.csv").arg(++n));
        const CsvExportService::Result result = write(path, c.headers, once({c.cells}));
        ASSERT_TRUE(result.isWritten());
        EXPECT_EQ(bytesOf(path), std::string(c.expected));
    }
}

TEST_F(ReportCsvTest, EmptyReportWritesTheHeaderAlone) {
    const QString path = env.path(QStringLiteral("empty.csv"));
    // No rows is a written report, not a failed one: the single batch is empty and also the last.
    ASSERT_TRUE(write(path, ReportCsv::purchasesHeaders(), once({})).isWritten());
    const std::string bytes = bytesOf(path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
}

// A reader that skips unreadable rows may give a whole batch of none with more after it: the file
// goes on to the end the reader names.
TEST_F(ReportCsvTest, AnEmptyBatchEndsTheFileOnlyWhenTheReaderSaysSo) {
    const QList<CsvExportService::RowBatch> batches = {
        {{{QStringLiteral("1")}}, true}, {{}, true}, {{}, true}, {{{QStringLiteral("2")}}, false}};
    // Counts the calls. The file must hold both lines despite the two empty batches between them,
    // and the count of 4 at the end shows that the export stopped asking at the first false.
    auto given = std::make_shared<qsizetype>(0);
    const QString path = env.path(QStringLiteral("gaps.csv"));
    ASSERT_TRUE(write(path, {QStringLiteral("h")}, [batches, given](SqliteDatabase&) {
                    return batches.at((*given)++);
                }).isWritten());
    EXPECT_EQ(bytesOf(path), "\"h\"\n\"1\"\n\"2\"\n");
    EXPECT_EQ(*given, batches.size());
}

TEST_F(ReportCsvTest, AFailedOrCancelledExportLeavesNoFileAndSaysSo) {
    // The parent folder does not exist, so the file cannot be created there even though the store
    // itself opens.
    const QString missing = env.path(QStringLiteral("no-such-folder/sales.csv"));
    const CsvExportService::Result failed =
        write(missing, ReportCsv::salesHeaders(), once({{QStringLiteral("x")}}));
    EXPECT_EQ(failed.status, CsvExportService::Result::Status::failed);
    EXPECT_FALSE(failed.error.isEmpty());

    // A store that cannot be opened is said in Arabic; the database's own words go to the log.
    {
        const QString target = env.path(QStringLiteral("unopened.csv"));
        // Here the target could be written but the store cannot be opened, because its folder is
        // missing. The check on the target shows that no empty file stays behind.
        ReportCsvExport job(env.path(QStringLiteral("no-such-folder/store.sqlite")));
        QSignalSpy finished(&job, &ReportCsvExport::finished);
        job.start(target, ReportCsv::salesHeaders(), once({{QStringLiteral("x")}}));
        ASSERT_TRUE(finished.wait(10000));
        const auto result = finished.first().first().value<CsvExportService::Result>();
        EXPECT_EQ(result.status, CsvExportService::Result::Status::failed);
        EXPECT_EQ(result.error, QStringLiteral("تعذر فتح قاعدة بيانات المتجر."));
        EXPECT_FALSE(QFile::exists(target));
    }

    const QString path = env.path(QStringLiteral("cancelled.csv"));
    ReportCsvExport job(db->operationalDatabase()->path());
    QSignalSpy finished(&job, &ReportCsvExport::finished);
    // Cancelled before the start, so the outcome does not hang on timing. The request must survive
    // start(), and finished must still be sent for the waiting side to go on.
    job.cancel();
    job.start(path, ReportCsv::salesHeaders(), once({{QStringLiteral("x")}}));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().first().value<CsvExportService::Result>().status,
              CsvExportService::Result::Status::cancelled);
    EXPECT_FALSE(QFile::exists(path));
}

// The painter hands large fills and scaled pictures to Qt's shared threads and waits for them: an
// export, however long, must leave those free, on a machine of one core too.
TEST_F(ReportCsvTest, ALongExportLeavesTheThreadsThePainterWaitsOnFree) {
    QThreadPool& shared = *QThreadPool::globalInstance();
    const int threads = shared.maxThreadCount();
    // With one shared thread, an export running on the pool would take the whole of it, and the
    // tryStart() below would be refused.
    shared.setMaxThreadCount(1);
    // The first semaphore tells that the reader has begun, the second keeps it inside its batch.
    // Both waits end after 10 seconds, so a failure cannot hang the test.
    auto reading = std::make_shared<std::binary_semaphore>(0);
    auto release = std::make_shared<std::binary_semaphore>(0);
    const QString path = env.path(QStringLiteral("held.csv"));
    ReportCsvExport job(db->operationalDatabase()->path());
    QSignalSpy finished(&job, &ReportCsvExport::finished);
    job.start(path, ReportCsv::salesHeaders(), [reading, release](SqliteDatabase&) {
        reading->release();
        (void)release->try_acquire_for(std::chrono::seconds(10));
        return CsvExportService::RowBatch{{{QStringLiteral("x")}}, false};
    });
    // The pool is tried only once the reader is known to be running; before that it could be free
    // simply because the export had not begun.
    const bool held = reading->try_acquire_for(std::chrono::seconds(10));
    std::atomic<bool> painted = false;
    // tryStart() returns false when no thread is free, where start() would queue the work and hide
    // the difference.
    const bool free = shared.tryStart([&painted] { painted = true; });
    release->release();
    ASSERT_TRUE(finished.wait(10000));
    // The task writes to a local variable by reference, so it must be over before the test returns
    // and before painted is read.
    shared.waitForDone();
    shared.setMaxThreadCount(threads);

    // Checked after the thread count is put back, so a failure here does not leave later tests
    // with a pool of one.
    ASSERT_TRUE(held);
    EXPECT_TRUE(free);
    EXPECT_EQ(painted.load(), free);
    EXPECT_EQ(finished.first().first().value<CsvExportService::Result>().status,
              CsvExportService::Result::Status::written);
}

TEST(ReportCsvNameTest, PrefixAndDay) {
    // The day is the local one, with month and day padded to two digits: 23:00 on 9 April 2026
    // gives 20260409.
    EXPECT_EQ(ReportCsv::fileName(QStringLiteral("sales_report_"), localTime(2026, 4, 9, 23, 0, 0)),
              QStringLiteral("sales_report_20260409.csv"));
}

}  // namespace
}  // namespace dovrel::test
