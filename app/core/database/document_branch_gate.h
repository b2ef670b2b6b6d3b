#pragma once

namespace dovrel {

class SqliteDatabase;

// The store's own check of the branch of every new document row, whatever code writes it: a
// row of a document table that comes to name a branch the store's branch list lacks is refused
// with UnlistedBranchError and the statement writes nothing. A stored row that keeps its branch
// (a draft stored again, a shift closed) passes; so does what a download writes, which is the
// server's record, not a document written here. While the store lists no branch, the main
// branch the screens then show stands for the list. Made on the given connection alone, which
// every connection of the program that writes documents calls once it is open.
void keepDocumentBranchGate(SqliteDatabase& db);

// The rows the connection writes while it lives are a download's, or records the store already
// holds that its open moves, which the gate lets through.
class DownloadWrites {
public:
    explicit DownloadWrites(SqliteDatabase* db);
    ~DownloadWrites();
    DownloadWrites(const DownloadWrites&) = delete;
    DownloadWrites& operator=(const DownloadWrites&) = delete;

private:
    SqliteDatabase* db_;
    bool before_ = false;
};

}  // namespace dovrel
