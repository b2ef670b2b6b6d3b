/*
 * Checks what leaves the shortages feature: the CSV file, the printed PDF and the chat links to
 * suppliers. A fake printing service records the jobs, and the fake dialogs and shell in env give
 * the save path and collect the opened links. Long reports are read from the store in batches, so
 * several tests place rows around the batch borders or damage one batch. The PDF tests render
 * pages to images and measure how much of a band is drawn on.
 */
#include "core/platform/pdf_page_renderer.h"
#include "core/platform/platform_services.h"
#include "features/printing/application/a4_report_documents.h"
#include "features/shortages/application/shortage_outputs.h"
#include "features/shortages/data/stored_shortages.h"
#include "features/shortages/domain/shortage_share.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/shortages/shortages_fixture.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_printing_service.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::shortage;

class ShortageOutputsTest : public test::ShortagesTest {
protected:
    void SetUp() override {
        // The platform services are shared by the whole process, so the printing service found
        // here is kept and put back in TearDown for the tests that follow.
        previous_ = platform().printing;
        platform().printing = printing;
    }
    void TearDown() override { platform().printing = previous_; }

    ShortageOutputs outputs() { return ShortageOutputs(*container); }
    // The report's CSV file as the screen's button saves it, to the path the save dialog gives
    // (none: cancelled), and what the screen said at the end.
    QString exported(const std::optional<QString>& path) {
        env.fileDialogs().nextPath = path;
        ShortagesScreen screen(*container);
        // The dialog's answer has to be set before this call, which asks for the path.
        screen.exportCsv();
        if (path) {
            // Runs the event loop until the snack bar has a text, for 20 seconds at most; that
            // text is the sign that the export has ended, well or badly.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.snackBar()->text().isEmpty(); }, 20000));
        }
        // A cancelled export has no message to wait for, so this short wait gives an unwanted one
        // the chance to appear.
        QTest::qWait(50);
        return screen.snackBar()->text();
    }
    // Entry i gets the id s-i, the number N-i and the quantity i. The creation times lie 0 to 6
    // seconds back and repeat, so they do not follow the order of insertion, and sorting by time
    // would give another order. One transaction covers all the rows.
    void addEntries(int count) {
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (int i = 1; i <= count; ++i) {
                insertShortageEntry(sql, shortage(u"s-%1"_s.arg(i), u"N-%1"_s.arg(i), u"مادة"_s, i,
                                                  env.clock().now() - std::chrono::seconds(i % 7)));
            }
        });
    }
    void addSupplier(const Customer& supplier) {
        container->read(customersProvider).addCustomer(supplier);
    }
    // How much of a band of the page is drawn on, 0 to 1.
    static double inkIn(const QImage& page, const QRect& band) {
        int dark = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            // A pixel counts as drawn when its gray is below 250 of 255, so near-white passes as
            // paper. QRect's right() and bottom() are its last pixels, hence the inclusive loops.
            // The band must not be empty, or the division below is by zero, and it must lie within
            // the image.
            for (int x = band.left(); x <= band.right(); ++x) dark += qGray(page.pixel(x, y)) < 250;
        }
        return double(dark) / (band.width() * band.height());
    }

    // Shared with the platform services, so a test can still read the jobs and set failures after
    // the platform has let go of it.
    std::shared_ptr<test::FakePrintingService> printing =
        std::make_shared<test::FakePrintingService>();
    std::shared_ptr<PrintingService> previous_;
};

TEST_F(ShortageOutputsTest, TheCsvHoldsTheHeaderAndTheReportsEntriesAsStored) {
    // The demo store's first entry is of today.
    signIn(test::localDemoSession());
    restart();
    // The chosen path has no extension, and the export adds .csv to it.
    EXPECT_EQ(exported(env.path(u"report"_s)), u"تم حفظ الملف: "_s + env.path(u"report.csv"_s));
    // The suggested name holds the clock's day and time, 2026-04-19 10:30.
    EXPECT_EQ(env.fileDialogs().lastSuggestedName, u"shortages_20260419_1030.csv"_s);
    QFile file(env.path(u"report.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every field is quoted, the quantity too, and the last row also ends in a line feed.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"\"رقم السجل\",\"المادة\",\"الكمية\",\"النوع\",\"الحالة\",\"المورد\",\"الفرع\","
              u"\"التاريخ\"\n"
              u"\"SHR-20260419-0001\",\"عصير مانجو\",\"6\",\"منتج\",\"جديد\",\"مورد بغداد\","
              u"\"الفرع الرئيسي\",\"2026/04/19 09:40\"\n"_s);

    EXPECT_EQ(exported(std::nullopt), QString());  // a cancelled dialog says nothing
    // The folder is not created for the user: the export fails and says so.
    EXPECT_TRUE(
        exported(env.path(u"missing/folder/report.csv"_s)).startsWith(u"تعذر حفظ الملف: "_s));
}

TEST_F(ShortageOutputsTest, ALongReportIsWrittenWholeInItsOrderAcrossTheStorePages) {
    // Two full batches and one entry more, so the export has to cross two borders and then read a
    // batch of a single row.
    constexpr int count = 2 * ShortageOutputs::reportBatchSize + 1;
    addEntries(count);
    QStringList expected;
    // The expected order comes from the same view read 300 at a time. The export uses its own
    // batch size, so the borders fall in other places, and a row lost or repeated at a border of
    // either would make the lists differ.
    for (const QString& id : ids([this](auto below, int limit) {
             return views().reportPage(below, limit);
         }, 300)) {
        // The id s-17 becomes the quoted number "N-17", as the first column of the file has it.
        expected << u"\"N-"_s + id.mid(2) + u"\""_s;
    }
    ASSERT_EQ(expected.size(), count);

    ASSERT_EQ(exported(env.path(u"long.csv"_s)), u"تم حفظ الملف: "_s + env.path(u"long.csv"_s));
    QFile file(env.path(u"long.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_EQ(lines.size(), count + 2);  // header, rows, and nothing after the last line feed
    EXPECT_TRUE(lines.takeLast().isEmpty());
    lines.removeFirst();
    QStringList numbers;
    // The first column, still in its quotes; the numbers hold no comma, so the plain split is
    // enough.
    for (const QString& line : lines) numbers << line.section(u',', 0, 0);
    EXPECT_EQ(numbers, expected);

    // The printed report reads the same pages: one row per entry over as many A4 pages.
    ASSERT_TRUE(outputs().printReport().done);
    const PdfPageRenderer pages(printing->dialogJobs().last().pdf);
    // With 1001 entries this asks for more than 25 pages. A report that stopped after its first
    // 500 entries would get there only with fewer than 20 rows a page.
    EXPECT_GT(pages.pageCount(), count / 40);
}

// A page the store cannot read fails the file and the print, and leaves no file; a page whose
// every entry is unreadable (skipped) ends neither: the entries below it follow.
TEST_F(ShortageOutputsTest, AReportIsSavedOrPrintedWholeOrNotAtAll) {
    constexpr int count = 2 * ShortageOutputs::reportBatchSize + 1;
    // The first damage gives one row a sequence number that is not whole, and the page holding it
    // cannot be read. The second replaces the data of the whole second page by text that is no
    // entry, which leaves entries 1001 to 502 and entry 1, together 501 rows.
    const struct {
        const char* name;
        QString damage;
        int rows;  // none when the file and the print fail
    } cases[] = {
        // Newest first: the second page holds seq 501 down to 2.
        {"a page that cannot be read", u"UPDATE shortage_entries SET seq = 300.5 WHERE seq = 300"_s,
         0},
        {"a page of unreadable entries",
         u"UPDATE shortage_entries SET data = 'x' WHERE seq BETWEEN 2 AND 501"_s,
         count - ShortageOutputs::reportBatchSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damage picks its rows by seq, so the table is emptied first and the new entries are
        // numbered from 1 again.
        db->runInOperationalTransaction(
            [](SqliteDatabase& sql) { sql.execute(u"DELETE FROM shortage_entries"_s); });
        addEntries(count);
        db->runInOperationalTransaction([&](SqliteDatabase& sql) { sql.execute(c.damage); });
        const QString path = env.path(u"whole.csv"_s);
        // A file left by the case before would hide whether this one wrote any.
        QFile::remove(path);
        // The fake keeps its jobs from case to case, so a failed print is seen by the count not
        // growing.
        const qsizetype printed = printing->dialogJobs().size();
        const QString said = exported(path);
        const ShortageOutputResult print = outputs().printReport();
        if (c.rows == 0) {
            EXPECT_TRUE(said.startsWith(u"تعذر حفظ الملف: "_s)) << said.toStdString();
            EXPECT_FALSE(QFile::exists(path));
            // The wildcard also finds a partly written file under a longer name beside the target.
            EXPECT_EQ(QDir(env.path(QString())).entryList({u"whole*"_s}, QDir::Files), QStringList());
            EXPECT_EQ(print.notice, u"تعذرت طباعة المستند."_s);
            EXPECT_EQ(printing->dialogJobs().size(), printed);
            continue;
        }
        EXPECT_EQ(said, u"تم حفظ الملف: "_s + path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        EXPECT_EQ(lines.size(), c.rows + 2);  // the header, the rows and the last line feed
        // The last item is the empty text after the final line feed, so the last row is the one
        // before it. N-1 is the oldest entry and lies below the unreadable page, which shows that
        // reading went on past it.
        EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(u"\"N-1\","_s));
        EXPECT_TRUE(print.done);
    }
}

// A missing WhatsApp number and an empty one are different cases here; missing digits mean that
// there is no number to open a chat with.
struct PhoneCase {
    const char* name;
    QString phone;
    std::optional<QString> whatsapp;
    std::optional<QString> digits;
};

// Digits are taken in their order and everything else is dropped: +964 (770) 123.4567 gives
// 9647701234567. No country code is added and no leading zero removed. The phone counts only when
// the WhatsApp number is missing; an empty one gives no number at all.
TEST(ShortageShareTest, TheChatNumberIsTheDigitsOfTheWhatsAppNumberElseOfThePhone) {
    const QList<PhoneCase> cases = {
        {"written with dashes", u"0780"_s, u"0770-000-0001"_s, u"07700000001"_s},
        {"the phone without a WhatsApp number", u"+964 (770) 123.4567"_s, {}, u"9647701234567"_s},
        {"an empty WhatsApp number does not fall back", u"07701234567"_s, u""_s, {}},
        {"words around the number are dropped", u"call 07701234567 now"_s, {}, u"07701234567"_s},
        {"nothing but the digits reaches the link", u"0770; rm -rf /?a=b&c"_s, {}, u"0770"_s},
        {"short numbers are kept", u"12-34"_s, {}, u"1234"_s},
        {"long numbers are kept", u"1234567890123456"_s, {}, u"1234567890123456"_s},
        {"Arabic-Indic digits read as Latin", u"\u0660\u0667\u0667\u0660-\u0661\u0662\u0663"_s, {},
         u"0770123"_s},
        {"Persian digits read as Latin", u"\u06F0\u06F7\u06F8\u06F0"_s, {}, u"0780"_s},
        {"no digit at all", u"\u0644\u0627 \u064A\u0648\u062C\u062F"_s, {}, {}},
    };
    for (const PhoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(supplierChatNumber(test::supplierCustomer(u"s"_s, u"مورد"_s, c.phone, c.whatsapp)),
                  c.digits);
    }
}

TEST_F(ShortageOutputsTest, AnEntryGoesToItsSuppliersChatAsAnEncodedLink) {
    // The two numbers differ, so the link below shows that the WhatsApp number was taken.
    addSupplier(test::supplierCustomer(u"sup-1"_s, u"مورد بغداد"_s, u"0780"_s, u"0770-000-0001"_s));
    ShortageEntry entry = shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"عصير (مانجو)! & كولا"_s, 6,
                                   env.clock().now());
    entry.supplierId = u"sup-1"_s;
    entry.supplierName = u"مورد بغداد"_s;

    EXPECT_TRUE(outputs().shareEntry(entry).done);
    ASSERT_EQ(env.shell().openedUrls.size(), 1);
    const QUrl url = env.shell().openedUrls.first();
    const QString message =
        u"نقص مادة: عصير (مانجو)! & كولا، الكمية: 6، الحالة: جديد، الفرع: الفرع الرئيسي، المورد: "
        u"مورد بغداد"_s;
    // The characters ! * ' ( ) are left as they are, which together with Qt's own unreserved set
    // matches JavaScript's encodeURIComponent.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              u"https://wa.me/07700000001?text="_s +
                  QString::fromLatin1(QUrl::toPercentEncoding(message, "!*'()")));
    const QString encoded = url.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(encoded.contains(u"%20(%D9%85"_s));
    // An & left plain would end the text parameter in the middle of the item's name, so it must
    // appear as %26, and blanks as %20.
    EXPECT_TRUE(encoded.contains(u")!%20%26%20"_s));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded), message);

    // Without a supplier, or with one whose number has no digit, nothing is opened.
    entry.supplierId.reset();
    EXPECT_EQ(outputs().shareEntry(entry).notice, u"لا يوجد رقم واتساب صالح للمورد المحدد."_s);
    // This supplier exists and has a phone text, but no digit in it, so it is turned down like a
    // missing supplier.
    addSupplier(test::supplierCustomer(u"sup-2"_s, u"مورد"_s, u"& calc.exe"_s));
    entry.supplierId = u"sup-2"_s;
    EXPECT_EQ(outputs().shareEntry(entry).notice, u"لا يوجد رقم واتساب صالح للمورد المحدد."_s);
    // Still the one link from the first share: neither refusal opened another.
    EXPECT_EQ(env.shell().openedUrls.size(), 1);
}

TEST_F(ShortageOutputsTest, TheReportGoesOnlyToTheSupplierChosenInTheFilters) {
    addSupplier(test::supplierCustomer(u"sup-1"_s, u"مورد بغداد"_s, u"07700000001"_s));
    ShortageEntry entry = shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 6,
                                   env.clock().now(), ShortageStatus::completed);
    entry.supplierId = u"sup-1"_s;
    ASSERT_TRUE(shortages().addEntry(entry));

    // The only entry has a supplier with a good number, yet the report is refused: its receiver
    // comes from the filter, not from the entries.
    EXPECT_EQ(outputs().shareReport().notice,
              u"اختر موردًا برقم واتساب صالح لإرسال التقرير مباشرة."_s);
    // The fields are the search text, the branch, the status and the supplier, in that order.
    setFilters({{}, {}, {}, u"sup-1"_s});
    EXPECT_TRUE(outputs().shareReport().done);
    ASSERT_EQ(env.shell().openedUrls.size(), 1);
    EXPECT_EQ(QUrlQuery(env.shell().openedUrls.first()).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              u"تقرير نواقص: عدد السجلات 1، إجمالي الكميات 6، تم التجهيز 1، قيد التجهيز 0، "
              u"الجديد 0، الملغي 0."_s);
}

TEST_F(ShortageOutputsTest, AClosedPrintDialogIsQuietAndAFailedPrintIsSaid) {
    const ShortageEntry entry =
        shortage(u"s-1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 6, env.clock().now());
    EXPECT_TRUE(outputs().printEntry(entry).done);
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    EXPECT_TRUE(printing->dialogJobs().first().pdf.startsWith("%PDF"));
    // Both documents carry the printing service's own job name.
    EXPECT_TRUE(outputs().printReport().done);
    for (const auto& job : printing->dialogJobs()) {
        EXPECT_EQ(job.jobName, PrintingService::defaultJobName);
    }

    // A closed dialog ends quietly; a print server that refused the job is said.
    printing->dialogPrints = false;
    // Not done and without a notice is how a print closed by the user is told from one that
    // failed.
    const ShortageOutputResult closed = outputs().printReport();
    EXPECT_FALSE(closed.done);
    EXPECT_EQ(closed.notice, QString());
    printing->dialogFailure = "the printer refused the job";
    EXPECT_EQ(outputs().printEntry(entry).notice, u"تعذرت طباعة المستند."_s);
    // Drops only the platform's share of the fake, which the fixture still holds. With no printing
    // service at all the user gets the same notice as for a failed print.
    platform().printing.reset();
    EXPECT_EQ(outputs().printEntry(entry).notice, u"تعذرت طباعة المستند."_s);
}

TEST_F(ShortageOutputsTest, TheReportRunsOverPagesRepeatingItsHeaderAndTheEntryFitsOnePage) {
    QList<ShortageEntry> entries;
    for (int i = 1; i <= 45; ++i) {
        entries << shortage(u"s-%1"_s.arg(i), u"SHR-20260419-%1"_s.arg(i, 4, 10, QChar(u'0')),
                            u"مادة رقم %1"_s.arg(i), i, env.clock().now());
    }
    // Handed over in batches, as the store's pages come.
    qsizetype given = 0;
    // The total 1035 is 1 + 2 + ... + 45. The source hands out 20, 20 and then 5 entries, and
    // empty lists from then on, because mid() past the end gives none.
    const QByteArray report = A4ReportDocuments::render(ShortageOutputs::reportDocument(
        ShortageReportSummary{45, 1035, 45, 0, 0, 0}, [&] {
            const QList<ShortageEntry> batch = entries.mid(given, 20);
            given += batch.size();
            return batch;
        }));
    EXPECT_EQ(given, entries.size());
    const PdfPageRenderer pages(report);
    ASSERT_GE(pages.pageCount(), 2);
    // A4 in points: 210 mm / 25.4 * 72 is 595.28, and 297 mm gives 841.89.
    EXPECT_NEAR(pages.pageSize(0).width(), 595.28, 1);
    EXPECT_NEAR(pages.pageSize(0).height(), 841.89, 1);
    // The second page starts with the header row, shaded, right under its top margin.
    const QImage second = pages.render(1, 72);
    // The shade is darker than gray 250 and so counts as ink over the band.
    EXPECT_GT(inkIn(second, QRect(80, 60, 440, 20)), 0.3);
    // Nothing is drawn in the margins.
    EXPECT_EQ(inkIn(second, QRect(0, 0, 595, 50)), 0);
    EXPECT_EQ(inkIn(second, QRect(0, 0, 50, 841)), 0);

    ShortageEntry longNotes = entries.first();
    // Far more text than a page holds, to show that an entry's document stays on one page whatever
    // the length of its notes.
    longNotes.notes = QString(u"ملاحظة طويلة جدا "_s).repeated(600);
    const QByteArray single = A4ReportDocuments::render(ShortageOutputs::entryDocument(longNotes, {}));
    const PdfPageRenderer one(single);
    EXPECT_EQ(one.pageCount(), 1);
    // The lowest 51 points stay blank, so the long notes end above the bottom margin instead of
    // running into it.
    EXPECT_EQ(inkIn(one.render(0, 72), QRect(0, 790, 595, 51)), 0);

    // An empty report is the title, six zero lines and the header row.
    const PdfPageRenderer empty(
        A4ReportDocuments::render(ShortageOutputs::reportDocument({}, {})));
    EXPECT_EQ(empty.pageCount(), 1);
}

}  // namespace
}  // namespace dovrel
