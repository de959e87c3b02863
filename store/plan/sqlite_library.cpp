/*
 * Fills a table of SQLite entry points from the shared library on first use and hands every later
 * caller the same table.
 */
#include "store/plan/sqlite_library.h"

#include "store/shared_library.h"

namespace savorin::plan {

namespace {

// Each field takes its type from sqlite3.h, so a new function needs both a field and a line here;
// `s{}` leaves a field without one null.
SqliteLibrary load() {
  const SharedLibrary lib("libsqlite3.so.0", "The meal plan cannot be used", "libsqlite3-0");
  SqliteLibrary s{};
  lib.bind(s.open_v2, "sqlite3_open_v2");
  lib.bind(s.close, "sqlite3_close");
  lib.bind(s.busy_timeout, "sqlite3_busy_timeout");
  lib.bind(s.errmsg, "sqlite3_errmsg");
  lib.bind(s.errstr, "sqlite3_errstr");
  lib.bind(s.exec, "sqlite3_exec");
  lib.bind(s.free, "sqlite3_free");
  lib.bind(s.changes, "sqlite3_changes");
  lib.bind(s.last_insert_rowid, "sqlite3_last_insert_rowid");
  lib.bind(s.prepare_v2, "sqlite3_prepare_v2");
  lib.bind(s.finalize, "sqlite3_finalize");
  lib.bind(s.step, "sqlite3_step");
  lib.bind(s.bind_text, "sqlite3_bind_text");
  lib.bind(s.bind_int64, "sqlite3_bind_int64");
  lib.bind(s.bind_double, "sqlite3_bind_double");
  lib.bind(s.bind_null, "sqlite3_bind_null");
  lib.bind(s.column_text, "sqlite3_column_text");
  lib.bind(s.column_bytes, "sqlite3_column_bytes");
  lib.bind(s.column_int64, "sqlite3_column_int64");
  lib.bind(s.column_double, "sqlite3_column_double");
  lib.bind(s.column_type, "sqlite3_column_type");
  return s;
}

}  // namespace

const SqliteLibrary& sqlite() {
  // A local static is set up once even when several threads arrive together; if load() throws, it
  // stays unset and the next call tries again.
  static const SqliteLibrary library = load();
  return library;
}

}  // namespace savorin::plan
