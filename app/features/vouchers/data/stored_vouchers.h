#pragma once

namespace dovrel {

class LocalDatabaseService;

// The highest sequence any stored voucher takes, readable or not: by its id, by its number's
// last part, and at least the number of rows, so that no id or number is given twice. 0
// without an open store. Throws what the database throws when the table cannot be read.
int lastStoredVoucherSequence(LocalDatabaseService& db);

}  // namespace dovrel
