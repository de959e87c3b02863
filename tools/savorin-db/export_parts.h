#pragma once

// Exporting tables in parts read on several threads, each through a
// Database of its own, and written out in table order: the same bytes as
// reading them one after another.

#include <cstddef>
#include <string>
#include <vector>

#include "store/jet/database.h"
#include "tools/savorin-db/csv_out.h"

namespace savorin_db {

struct ExportJob {
  std::string path;
  std::string connect;
  std::vector<std::string> tables;
  bool named = false;
  unsigned threads = 1;
};

// How many threads read an export: the processor's, at most 8; the
// environment's SAVORIN_EXPORT_THREADS when set (1 reads on this thread alone).
unsigned export_threads();

// Writes the first tables of `job` to `out`, read in parts by job.threads
// threads, and returns how many: all of them, or fewer when one cannot be
// planned (the caller reads that one and those after it, which says why).
// None when parts would not pay (one thread, a small table). `db` must hold
// a read transaction: the other Databases see its committed state, as no
// change commits while it lasts. Throws as reading the tables one after
// another would, having written the whole records before the failure.
std::size_t export_in_parts(jet::Database& db, const ExportJob& job, CsvOut& out);

}  // namespace savorin_db
