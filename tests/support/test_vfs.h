// SQLite's file system as a test wants it: while it lives, it is SQLite's default and passes
// everything to the real one, except that every write fails as on a full disk (SQLITE_FULL)
// while `full` is set, and SQLite's own sleeps (its waits for a lock) are counted in
// `sleptMicroseconds` instead of slept. Reads, locks and the WAL index work as usual.
#pragma once

#include <sqlite3.h>

namespace thumparo::testing {

// SQLite holds a pointer to `vfs_`, and each open file points back to this object, so it must
// outlive the connections opened through it.
class TestVfs {
 public:
  TestVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the real functions for whatever isn't overridden below.
    vfs_ = *real_;
    vfs_.zName = "thumparo-test";
    // SQLite allocates this many bytes per open file: our header first, then room for the real
    // file's own structure.
    vfs_.szOsFile = static_cast<int>(sizeof(Wrapped)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xSleep = [](sqlite3_vfs* vfs, int microseconds) {
      static_cast<TestVfs*>(vfs->pAppData)->sleptMicroseconds += microseconds;
      // Reports the whole wait as done, so SQLite's retry loops go on without real time passing.
      return microseconds;
    };
    // The 1 makes it the default, so connections that name no file system get it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~TestVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real one again makes it the default once more.
    sqlite3_vfs_register(real_, 1);
  }
  // A copy would leave `pAppData` and SQLite's registration pointing at the original.
  TestVfs(const TestVfs&) = delete;
  TestVfs& operator=(const TestVfs&) = delete;

  bool full = false;
  long sleptMicroseconds = 0;

 private:
  struct Wrapped {
    sqlite3_file file;  // first, so SQLite's pointer is ours
    sqlite3_file* real;
    TestVfs* owner;
  };

  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<Wrapped*>(file)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* self = static_cast<TestVfs*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<Wrapped*>(file);
    // The real file's structure begins right after the header, in the extra space asked for
    // through `szOsFile`.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->owner = self;
    // The real open gets its own vfs, not ours, because `pAppData` in ours points to this object.
    const int code = self->real_->xOpen(self->real_, name, wrapped->real, flags, out);
    // SQLite calls xClose on a file whose `pMethods` is set, even after a failed open, so a
    // failure must leave it null.
    wrapped->file.pMethods = code == SQLITE_OK ? &Methods() : nullptr;
    return code;
  }

  // One table serves all instances: each function finds its state through the file pointer it's
  // given. The entries follow the field order of sqlite3_io_methods, and version 3 tells SQLite
  // that the shared-memory and fetch entries are present.
  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
          return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
          // Fails before the real file is touched, so the data on disk stays as it was. The flag
          // is read at each write, so a test can fill and empty the disk while a connection is
          // open.
          if (reinterpret_cast<Wrapped*>(f)->owner->full) return SQLITE_FULL;
          return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
          return Real(f)->pMethods->xTruncate(Real(f), size);
        },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
          return Real(f)->pMethods->xFileSize(Real(f), size);
        },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) {
          return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
          return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
          return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
          return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
          return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
          return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
        },
    };
    return methods;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
};

}  // namespace thumparo::testing
