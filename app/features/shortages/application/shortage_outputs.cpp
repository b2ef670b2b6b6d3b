/*
 * Turns shortage entries into printed documents, CSV rows and WhatsApp messages. Printing builds
 * an A4ReportContent and sends it through print, which maps the dialog's outcome to a result and
 * notice; sharing builds a message and sends it through openChat. The long report is not loaded at
 * once: reportEntries and csvBatches each keep a cursor, below, that moves down the store one page
 * per read. The first reads through the views controller, the second through a database connection
 * handed to it, using values captured beforehand.
 */
#include "features/shortages/application/shortage_outputs.h"

#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/printing/application/a4_report_documents.h"
#include "features/shortages/application/shortage_views_controller.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/data/stored_shortages.h"
#include "features/shortages/domain/shortage_csv.h"
#include "features/shortages/domain/shortage_share.h"
#include "core/utils/shown_time.h"

#include <QHash>

#include <limits>
#include <memory>

namespace dovrel {

namespace {

const QString printFailedNotice = QStringLiteral("تعذرت طباعة المستند.");

}  // namespace

// Builds the totals and the table's frame at once but leaves the rows to moreRows, so the entries
// need not all be in memory.
A4ReportContent ShortageOutputs::reportDocument(const ShortageReportSummary& s,
                                                EntryBatches entries) {
    A4ReportContent content;
    content.title = QStringLiteral("تقرير النواقص والتجهيز");
    content.gapAfterTitle = 12;
    content.lines = {QStringLiteral("عدد السجلات: ") + QString::number(s.totalEntries),
                     QStringLiteral("إجمالي الكميات: ") + QString::number(s.totalQuantity),
                     QStringLiteral("جديد: ") + QString::number(s.freshCount),
                     QStringLiteral("قيد التجهيز: ") + QString::number(s.preparingCount),
                     QStringLiteral("تم التجهيز: ") + QString::number(s.completedCount),
                     QStringLiteral("ملغي: ") + QString::number(s.cancelledCount)};
    content.gapBeforeTable = 16;
    content.columns = {QStringLiteral("رقم السجل"), QStringLiteral("المادة"),
                       QStringLiteral("الكمية"),    QStringLiteral("الحالة"),
                       QStringLiteral("المورد"),    QStringLiteral("التاريخ")};
    // One width share per column; the three lists, columns, columnFlex and the cells of each row,
    // must keep the same length and order.
    content.columnFlex = {2.2, 1.9, 0.95, 1.2, 1.6, 1.5};
    // An empty function cannot be called, so without a source the document keeps its headings and
    // gets no rows.
    if (!entries) return content;
    // Each call converts one batch, and an empty batch becomes an empty row list, which carries
    // the end of the entries on.
    content.moreRows = [entries = std::move(entries)] {
        QList<QStringList> rows;
        for (const ShortageEntry& e : entries()) {
            rows << QStringList{e.entryNumber,
                                e.itemName,
                                QString::number(e.quantity),
                                shortageStatusLabel(e.status),
                                e.supplierName.value_or(QStringLiteral("-")),
                                shownTime(e.createdAt, ShownForm::day)};
        }
        return rows;
    };
    return content;
}

// Missing values are filled in so that no detail is blank: a dash for the branch or notes, a
// phrase for the supplier.
A4ReportContent ShortageOutputs::entryDocument(const ShortageEntry& e, const QString& branchName) {
    A4ReportContent content;
    content.title = QStringLiteral("سجل نقص / تجهيز");
    content.gapAfterTitle = 16;
    content.details = {
        {QStringLiteral("رقم السجل"), e.entryNumber},
        {QStringLiteral("المادة"), e.itemName},
        {QStringLiteral("الكمية"), QString::number(e.quantity)},
        {QStringLiteral("النوع"), shortageSourceLabel(e)},
        {QStringLiteral("الحالة"), shortageStatusLabel(e.status)},
        {QStringLiteral("الفرع"), branchName.isEmpty() ? QStringLiteral("-") : branchName},
        {QStringLiteral("المورد"), e.supplierName.value_or(QStringLiteral("غير محدد"))},
        {QStringLiteral("التاريخ"), shownTime(e.createdAt, ShownForm::dayAndTime)},
        {QStringLiteral("الملاحظات"), e.notes.isEmpty() ? QStringLiteral("-") : e.notes}};
    content.singlePage = true;
    return content;
}

ShortageOutputs::EntryBatches ShortageOutputs::reportEntries() const {
    const ShortageViewsController& views = container_.read(shortageViewsProvider);
    // The controller is captured by reference, so the function must not outlive it. The cursor
    // sits inside the closure, which makes each function good for one pass.
    return [&views, below = std::optional<std::int64_t>(), started = false]() mutable {
        // Unreadable entries are skipped: a page may hold none and still have more below it.
        QList<ShortageEntry> entries;
        // below is empty both before the first page and after the last; started tells the two
        // apart. If the first page has no readable entry and nextBelow 900, the loop reads again
        // from 900. If that page gives 3 entries and no nextBelow, they are returned, and the next
        // call skips the loop and returns the empty end batch.
        while (entries.isEmpty() && (!started || below)) {
            started = true;
            ShortagePage page = views.readReportPage(below, reportBatchSize);
            below = page.nextBelow;
            entries = std::move(page.entries);
        }
        return entries;
    };
}

ReportCsvExport::Batches ShortageOutputs::csvBatches() const {
    // Query, branch names and time are taken now and captured by value, so the batches never touch
    // the container from the export's worker, and all pages share one set of filters and one
    // moment.
    const ShortageQuery query = container_.read(shortageViewsProvider).reportQuery();
    QHash<QString, QString> names;
    for (const Branch& branch : container_.read(branchesProvider).state()) {
        // insert would overwrite an earlier name, so the check is what keeps the first.
        if (!names.contains(branch.id)) names.insert(branch.id, branch.name);  // the first names it
    }
    const TimePoint now = platform().clock->now();
    // Held by shared pointer because the lambda is not mutable and may be copied: every copy then
    // moves the same cursor instead of starting again at the top.
    auto below = std::make_shared<std::optional<std::int64_t>>();
    return [query, names, now, below](SqliteDatabase& db) {
        const ShortagePage page = readShortagePage(db, query, *below, reportBatchSize, now);
        *below = page.nextBelow;
        QList<QStringList> rows;
        for (const ShortageEntry& entry : page.entries) {
            // A branch id without a name in the table gives an empty string.
            rows << shortageCsvRow(entry, names.value(entry.branchId));
        }
        // The flag comes from the cursor, not the row count: a page with no readable rows but
        // nextBelow 900 gives an empty list and true.
        return CsvExportService::RowBatch{std::move(rows), page.nextBelow.has_value()};
    };
}

QString ShortageOutputs::branchName(const QString& branchId) const {
    if (branchId.isEmpty()) return {};
    const std::optional<Branch>& branch = container_.read(branchByIdProvider(branchId)).state();
    return branch ? branch->name : QString();
}

ShortageOutputResult ShortageOutputs::print(const A4ReportContent& content) {
    // The jobs carry the printing service's own name.
    switch (A4ReportDocuments::printWithDialog(content, PrintingService::defaultJobName)) {
        case A4ReportDocuments::PrintOutcome::printed: return {true, {}};
        case A4ReportDocuments::PrintOutcome::notPrinted: return {false, {}};  // closed quietly
        case A4ReportDocuments::PrintOutcome::failed: return {false, printFailedNotice};
    }
    // Reached only by a value outside the cases above; it counts as a failure.
    return {false, printFailedNotice};
}

ShortageOutputResult ShortageOutputs::printReport() {
    const ShortageViewsController& views = container_.read(shortageViewsProvider);
    // The totals are computed now, while the entries are read as the document is drawn, inside
    // this call.
    return print(reportDocument(views.reportSummary(), reportEntries()));
}

ShortageOutputResult ShortageOutputs::printEntry(const ShortageEntry& entry) {
    return print(entryDocument(entry, branchName(entry.branchId)));
}

// No number is found when no supplier is given, when the id is not in the list, or when
// supplierChatNumber yields none; all three end in the caller's own notice. The search stops at
// the first matching id, with or without a number.
ShortageOutputResult ShortageOutputs::openChat(const std::optional<QString>& supplierId,
                                               const QString& message,
                                               const QString& noNumberNotice) {
    std::optional<QString> digits;
    if (supplierId) {
        for (const Customer& supplier : container_.read(supplierCustomersProvider).state()) {
            if (supplier.id != *supplierId) continue;
            digits = supplierChatNumber(supplier);
            break;
        }
    }
    if (!digits) return {false, noNumberNotice};
    const std::shared_ptr<Shell> shell = platform().shell;
    // A platform without a shell gets the same notice as a link that would not open; the null test
    // must come first.
    if (!shell || !shell->openUrl(whatsAppChatUrl(*digits, message))) {
        return {false, QStringLiteral("تعذر فتح واتساب.")};
    }
    return {true, {}};
}

ShortageOutputResult ShortageOutputs::shareEntry(const ShortageEntry& entry) {
    // The entry's own supplier receives this, whatever the filters say.
    return openChat(entry.supplierId, shortageEntryMessage(entry, branchName(entry.branchId)),
                    QStringLiteral("لا يوجد رقم واتساب صالح للمورد المحدد."));
}

ShortageOutputResult ShortageOutputs::shareReport() {
    const ShortageViewsController& views = container_.read(shortageViewsProvider);
    // The recipient comes from the filters, so with no supplier chosen the notice asks for one.
    // The message is built from the summary alone, without reading the entries here.
    return openChat(container_.read(shortageFiltersProvider).state().supplierId,
                    shortageReportMessage(views.reportSummary()),
                    QStringLiteral("اختر موردًا برقم واتساب صالح لإرسال التقرير مباشرة."));
}

}  // namespace dovrel
