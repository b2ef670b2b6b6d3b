#pragma once

#include "features/excel_import/data/parsed_excel_sheet.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace dovrel {

// A workbook that cannot be read, or one past the reader's limits. Its text is for the log.
class XlsxReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the first sheet of an .xlsx workbook held in memory: cells as text (shared and inline
// strings, numbers as written, dates as serial numbers, booleans as نعم/لا), nothing of styles
// or formulas. Files from outside are untrusted: the archive's entries, each part's size and
// compression ratio, the rows, the columns (up to XFD) and the cells held (rows x columns, every
// row padded to the widest) are capped, and a part that declares a DTD is refused, so that no
// entity is ever expanded. Throws XlsxReadError; safe on any thread.
class XlsxReader {
public:
    struct Limits {
        std::int64_t maxEntries = 10'000;
        std::int64_t maxPartBytes = 200LL * 1024 * 1024;
        // Past this size a part must not have grown more than maxRatio times in the archive.
        std::int64_t ratioCheckedFrom = 1024 * 1024;
        double maxRatio = 200;
        int maxColumns = 16'384;  // A..XFD
        int maxRows = 1'048'576;
        // The rows as returned, each as wide as the widest: a cell far to the right stretches
        // every row, so a small file can otherwise ask for gigabytes of empty cells.
        std::int64_t maxCells = 2'000'000;
    };

    static ParsedExcelSheet read(const QByteArray& content, const Limits& limits);
    static ParsedExcelSheet read(const QByteArray& content) { return read(content, Limits{}); }

    // "A" 0, "Z" 25, "AA" 26; only upper-case letters count; -1 when none.
    static int columnIndexFromReference(const QString& reference);
};

}  // namespace dovrel
