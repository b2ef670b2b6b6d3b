#pragma once

#include <QStringList>

namespace dovrel {

class SqliteDatabase;

inline constexpr int kOperationalSchemaVersion = 14;
// The version every open brings a store to before the steps taken once above it.
inline constexpr int kOperationalBaseVersion = 6;

// The tables an operational database has had since the first layout, in a fixed order; the
// legacy detection, the emptiness test and the legacy copy walk them in it.
const QStringList& operationalTableList();

// The ten tables of that list, if missing.
void createOperationalSchema(SqliteDatabase& db);
// The tables of the recorded documents (sales, journal, stock and the rest), if missing.
void upgradeOperationalToV3(SqliteDatabase& db);
// The marks of records made on this machine, which a download from the server keeps, and, while
// the queue's jobs still hold their payloads, the index through which the waiting ones are
// found; both if missing.
void createLocalRecordsAndQueueIndex(SqliteDatabase& db);
// Tables of their own for audit entries, work shifts, debt payments and shortage
// entries, and the order columns of sales, movements and journal entries; then
// moveRecordDocuments.
void upgradeOperationalToV4(SqliteDatabase& db);
// Moves the lists still kept as settings documents into their tables, each
// element a row, and removes the documents, in one transaction. Elements that
// cannot be read are kept as text in unread_records. Nothing when no document
// is stored.
void moveRecordDocuments(SqliteDatabase& db);
// The journal's lines, a row each, through which balances and statements are summed in SQL.
// When the table is missing it is made and filled once from the stored entries; an entry that
// cannot be read gets no lines and stays as stored.
void createJournalLines(SqliteDatabase& db);
// The sequence columns of purchases and transfers and the purchases' total, with their indexes;
// rows stored before them are filled once.
void addDocumentSequences(SqliteDatabase& db);
// The indexes through which the vouchers and the work shifts are filtered and the open shift
// and a taken shift number are found, if missing.
void createListFilterIndexes(SqliteDatabase& db);
// The sums and searched texts of sales and vouchers as columns, with the vouchers' type and date
// index; rows stored before them are filled once.
void addRecordFigureColumns(SqliteDatabase& db);
// The amounts of manual income entries and quick deliveries as columns, filled once from their
// data (quick deliveries moved from their old document get theirs after the move).
void addIncomeEntryColumns(SqliteDatabase& db);
// The purchases' supplier name, subtotal, unit count and lower-cased line names, which the
// purchases report sums and searches, and the index through which movements are counted per
// product and branch; rows stored before the columns get them once from their data.
void addReportColumns(SqliteDatabase& db);
// Covering indexes for the sales' sums by period and by customer, fewer movement indexes, and
// confirmed queue jobs without their copy of the sale; run once by prepareOperationalDatabase.
void upgradeOperationalToV7(SqliteDatabase& db);
// The journal's searched text (number and description in lower case) and the sums of each
// entry's lines as columns, filled once from the stored entries and their lines, with the index
// the movements list searches, sums and pages through without reading an entry's JSON.
void addJournalListingColumns(SqliteDatabase& db);
// How many sales, held documents and purchases name each branch, kept in
// branch_document_counts by triggers as those rows come, go and change, and counted once from
// the rows already stored when the table is made.
void keepBranchDocumentCounts(SqliteDatabase& db);
// Both of the above.
void upgradeOperationalToV8(SqliteDatabase& db);
// Quick deliveries moved from their old document before their time was checked: a time that is
// no date, or none, becomes the time of this step, in the row's column and in its data.
void mendQuickDeliveryTimes(SqliteDatabase& db);
// Debt payments' amounts as a column, read from their data once for the stored rows and kept in
// step by triggers, with the customer index the customer debts report sums them through.
void keepDebtPaymentAmounts(SqliteDatabase& db);
// A queued job's copy of its sale in a table of its own (offline_sale_payloads, by job id), so
// that marking a backlog rewrites only the narrow job rows; the copy goes when the server
// confirms the job. The waiting jobs get an index that holds only them. Every job and every
// copy still held moves over, a confirmed job's emptied copy ("{}") excepted.
void keepQueuedSalesApart(SqliteDatabase& db);
// The stock movements as their id, product, branch and kind, keyed by their place in the list:
// without the JSON that repeated the columns, the time nobody read and the index of the
// positions. Existing rows move over in their order.
void keepMovementsNarrow(SqliteDatabase& db);
// Both of the above, once.
void upgradeOperationalToV11(SqliteDatabase& db);
// Without the journal's sequence index, which its listing index makes redundant; once.
void upgradeOperationalToV12(SqliteDatabase& db);
// Barcodes that an import stored with Arabic-Indic digits, in the Latin digits a scanner types
// and the import reads now; once. A product whose barcode in Latin digits another product
// already held keeps its own: a scan still finds the product it found, and both rows stay.
void latinStoredBarcodes(SqliteDatabase& db);
// Opens a store's file at the current version and makes sure every table is
// there.
void prepareOperationalDatabase(SqliteDatabase& db);

}  // namespace dovrel
