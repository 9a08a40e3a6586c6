#pragma once
// A SQLite VFS over the system's own that can be told to fail, the way SQLite's own tests
// inject faults: every write can be made to fail with a chosen result code (SQLITE_FULL for a
// full disk, SQLITE_IOERR_WRITE for a failing card), and files can be opened read-only as a
// write-protected file would be. Unarmed, it passes every call straight through.
//
// Used by the record store's tests and by the record store's fault-injection setting
// (WEX_RECORDS_FAIL_WRITES, see record_store.h); nothing else opens files through it.
#include <string_view>

namespace wex::fault_vfs {

// The VFS's registered name ("wex-faults"); registers it on first use.
const char* name();

// From now on every write through the VFS fails with `code` (0: writes work again).
void failWrites(int code);
// Database files opened from now on are opened read-only, as a write-protected file in a
// writable folder would be (false: read-write again).
void openReadOnly(bool on);
// Writes refused so far, for tests that check a fault was hit.
long refusedWrites();
// Disarms everything.
void reset();

}  // namespace wex::fault_vfs
