#pragma once

// The four fields of every record of a category, read back through the
// engine, for window tests that check what a command stored.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/database.h"

namespace savorin::testing_ui {

using Record = std::array<std::optional<std::string>, 4>;

inline std::vector<Record> records(const std::filesystem::path& file, const std::string& table,
                                   const std::string& connect) {
  auto db = jet::OpenDatabase(file.string(), false, false, connect);
  auto rs = db->OpenRecordset(table);
  std::vector<Record> out;
  if (rs->RecordCount() > 0) {
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
      Record r;
      for (int i = 0; i < 4; ++i) r[i] = rs->Fields(i).Value();
      out.push_back(r);
    }
  }
  rs->Close();
  db->Close();
  return out;
}

}  // namespace savorin::testing_ui
