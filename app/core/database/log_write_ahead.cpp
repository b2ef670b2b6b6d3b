#include "core/database/log_write_ahead.h"

#include "core/database/database_error.h"
#include "core/database/sqlite_database.h"

#include <QFile>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace dovrel {

namespace {

// Bytes of the log sent to the disk at a time: a writer waiting for the lock waits for one piece
// at most, on a slow disk too.
constexpr sqlite3_int64 kWrittenOutPiece = sqlite3_int64{1} << 20;

// One write-ahead on this thread. SQLite writes the pages of sqlite3_db_cacheflush to the log
// one at a time, through the log file's methods; for the time of the flush the log's write goes
// through stoppableWrite, which refuses the next page once asked to stop. A refused write ends
// the flush with SQLITE_BUSY, as sqlite3_db_cacheflush documents, the rest left in the cache.
struct Pass {
    const sqlite3_io_methods* own = nullptr;
    const std::function<bool()>* stop = nullptr;
    int fd = -1;
    sqlite3_int64 writtenOutTo = -1;
    sqlite3_int64 writtenTo = 0;
    bool stopped = false;
};

thread_local Pass* currentPass = nullptr;

// Starts the range's pages on their way to the disk and waits for them, so that the log's sync
// at the end has little left. Not a sync: the disk's own cache and the file's size are left to
// that one.
void writeOut(int fd, [[maybe_unused]] sqlite3_int64 from, [[maybe_unused]] sqlite3_int64 to) {
    if (fd < 0) return;
#if defined(Q_OS_LINUX)
    ::sync_file_range(fd, from, to - from,
                      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                          SYNC_FILE_RANGE_WAIT_AFTER);
#elif defined(Q_OS_UNIX)
    ::fdatasync(fd);
#endif
}

int stoppableWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Pass& pass = *currentPass;
    if (pass.stopped || (*pass.stop)()) {
        pass.stopped = true;
        return SQLITE_BUSY;
    }
    const int rc = pass.own->xWrite(file, data, amount, offset);
    if (rc != SQLITE_OK) return rc;
    if (pass.writtenOutTo < 0) pass.writtenOutTo = offset;
    pass.writtenTo = std::max(pass.writtenTo, offset + amount);
    if (pass.writtenTo - pass.writtenOutTo >= kWrittenOutPiece) {
        writeOut(pass.fd, pass.writtenOutTo, pass.writtenTo);
        pass.writtenOutTo = pass.writtenTo;
    }
    return SQLITE_OK;
}

// The log's own methods back when the flush ends, also by an exception.
class StoppableLog {
public:
    StoppableLog(sqlite3_file* log, Pass& pass) : log_(log), own_(log->pMethods), methods_(*own_) {
        pass.own = own_;
        methods_.xWrite = &stoppableWrite;
        log_->pMethods = &methods_;
        currentPass = &pass;
    }
    ~StoppableLog() {
        log_->pMethods = own_;
        currentPass = nullptr;
    }
    StoppableLog(const StoppableLog&) = delete;
    StoppableLog& operator=(const StoppableLog&) = delete;

private:
    sqlite3_file* log_;
    const sqlite3_io_methods* own_;
    sqlite3_io_methods methods_;
};

// A log written in part holds frames of a transaction that is not whole: committed, it would
// end in a log a crash cannot read back, losing this commit and those of other connections after
// it. The commit hook turns the commit into a rollback; the rollback, either way, lifts both.
int refuseCommit(void*) { return 1; }

void takeCommitsAgain(void* db) {
    auto* handle = static_cast<sqlite3*>(db);
    sqlite3_commit_hook(handle, nullptr, nullptr);
    sqlite3_rollback_hook(handle, nullptr, nullptr);
}

void refuseCommitUntilRolledBack(sqlite3* db) {
    sqlite3_commit_hook(db, &refuseCommit, nullptr);
    sqlite3_rollback_hook(db, &takeCommitsAgain, db);
}

}  // namespace

bool writeLogAhead(sqlite3* db, const QString& logPath, const std::function<bool()>& stop) {
    if (stop()) {
        refuseCommitUntilRolledBack(db);
        return false;
    }
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
        log == nullptr || log->pMethods == nullptr) {
        throw DatabaseError("writing ahead: the store's log is not open");
    }
    // Any descriptor of the file makes its written pages durable.
    QFile file(logPath);
    const bool opened = file.open(QIODevice::ReadOnly);
    Pass pass;
    pass.stop = &stop;
    pass.fd = opened ? file.handle() : -1;
    int rc = SQLITE_OK;
    {
        const StoppableLog stoppable(log, pass);
        rc = sqlite3_db_cacheflush(db);
    }
    if (pass.stopped || rc != SQLITE_OK) refuseCommitUntilRolledBack(db);
    if (pass.stopped) return false;
    if (rc != SQLITE_OK) {
        throw DatabaseError(std::string("writing ahead: ") + sqlite3_errmsg(db), rc);
    }
#ifdef Q_OS_UNIX
    // The last piece, the rest of what was sent and the file's size, on the disk.
    if (opened) ::fdatasync(file.handle());
#endif
    return true;
}

void keepChangesUntilWriteAhead(SqliteDatabase& db) {
    // A threshold no cache reaches, not OFF: turned off, spilling would stop the write-ahead's
    // flush as well.
    db.exec(QStringLiteral("PRAGMA cache_spill=2147483647"));
}

}  // namespace dovrel
