/*
 * Sits between SQLite and its default VFS, passing calls on but refusing writes and truncations
 * while a fault is armed. name() must run first: it finds the base VFS and registers this one.
 * xOpen() then gives each file a FaultFile whose method table leads to the wrappers here, and
 * these reach the real file through realOf(). The switches are process-wide: a write fault also
 * hits files that are already open, while the read-only switch is looked at only in xOpen().
 */
#include "platform/storage/fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <mutex>

namespace wex::fault_vfs {
namespace {

// Both the switch and the result code: 0 lets writes through, anything else is what a refused
// write returns. Atomic because a test may arm it while another thread writes.
std::atomic<int> g_writeFault{0};
std::atomic<bool> g_readOnly{false};
std::atomic<long> g_refused{0};
// Static because SQLite keeps the pointer after registration.
sqlite3_vfs g_vfs{};
sqlite3_vfs* g_base = nullptr;

// Our file record first, the real file's record right behind it.
struct FaultFile {
    // Has to stay the first member: SQLite only knows the sqlite3_file at this address, and
    // realOf() casts it back to the FaultFile.
    sqlite3_file base;
    // Points into the same block of memory, so it is not freed separately.
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int refuse() {
    g_refused.fetch_add(1);
    return g_writeFault.load();
}

// Closes only the real file; the memory of both records belongs to SQLite.
int xClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (g_writeFault.load() != 0) return refuse();
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
// Truncation changes the file as well, so it fails and counts like a write.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_writeFault.load() != 0) return refuse();
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
// Syncs, locks and reads keep working under a write fault, so what is already stored stays
// readable.
int xSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int xUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
// The shared-memory methods serve WAL mode and are entered only in the tables for version 2 and
// up.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), off, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), off, p); }

// One table per method version, so SQLite never calls a method the real file lacks.
sqlite3_io_methods methodsFor(int version) {
    // Zeroed first, so methods beyond the version stay null.
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = xClose, m.xRead = xRead, m.xWrite = xWrite, m.xTruncate = xTruncate, m.xSync = xSync;
    m.xFileSize = xFileSize, m.xLock = xLock, m.xUnlock = xUnlock, m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl, m.xSectorSize = xSectorSize, m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 2) m.xShmMap = xShmMap, m.xShmLock = xShmLock, m.xShmBarrier = xShmBarrier, m.xShmUnmap = xShmUnmap;
    if (version >= 3) m.xFetch = xFetch, m.xUnfetch = xUnfetch;
    return m;
}
const sqlite3_io_methods kMethods[3] = {methodsFor(1), methodsFor(2), methodsFor(3)};

// Rounded up to a multiple of 16 so that the real file's record behind it stays aligned: a 16-byte
// FaultFile gives 16, a 24-byte one would give 32.
constexpr int kHeader = static_cast<int>((sizeof(FaultFile) + 15) / 16 * 16);

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(f);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it stays
    // null until the real open has succeeded.
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kHeader);
    // Only the main database is downgraded; journals and WAL files open as asked.
    // SQLITE_OPEN_CREATE goes too, since it is valid only together with read-write.
    if (g_readOnly.load() && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = g_base->xOpen(g_base, name, ours->real, flags, outFlags);
    if (rc != SQLITE_OK || !ours->real->pMethods) return rc;
    int version = ours->real->pMethods->iVersion;
    // Clamps the version to 1..3 and picks the table at version - 1, so a real file of version 4
    // gets the version 3 table.
    ours->base.pMethods = &kMethods[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    return SQLITE_OK;
}

// The calls that are not tied to an open file pass g_base in place of this VFS, because the base
// may need its own record. Deleting is not refused by a write fault.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return g_base->xDelete(g_base, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_base->xFullPathname(g_base, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void xDlError(sqlite3_vfs*, int n, char* msg) { g_base->xDlError(g_base, n, msg); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_base->xDlSym(g_base, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int xSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_base->xGetLastError(g_base, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_base->xCurrentTimeInt64(g_base, out); }

}  // namespace

const char* name() {
    static std::once_flag once;
    // Connections may be opened from several threads, and the table has to be filled in and
    // registered exactly once.
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        // Version 2 is the one that adds xCurrentTimeInt64.
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per open file, which must hold our header and the real
        // record behind it.
        g_vfs.szOsFile = kHeader + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = "wex-faults";
        g_vfs.xOpen = xOpen, g_vfs.xDelete = xDelete, g_vfs.xAccess = xAccess, g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen, g_vfs.xDlError = xDlError, g_vfs.xDlSym = xDlSym, g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness, g_vfs.xSleep = xSleep, g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError, g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the system's VFS as the default; only connections that ask for this name
        // come here.
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return g_vfs.zName;
}

void failWrites(int code) { g_writeFault.store(code); }
// Files that are already open keep the mode they were opened with.
void openReadOnly(bool on) { g_readOnly.store(on); }
long refusedWrites() { return g_refused.load(); }
// The VFS stays registered; only the switches and the counter go back to zero.
void reset() {
    g_writeFault.store(0);
    g_readOnly.store(false);
    g_refused.store(0);
}

}  // namespace wex::fault_vfs
