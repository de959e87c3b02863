// savorin-db recover: what can be read of a damaged book, saved row by row
// into a new one. The damaged file is only read.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "store/category_schema.h"
#include "store/jet/database.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/format.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/usage_map.h"
#include "store/tree_read.h"
#include "tools/savorin-db/recover_command.h"

namespace savorin_db {

namespace {

struct Salvage {
  std::string name;
  std::vector<jet::ColumnInfo> columns;  // empty: the definition cannot be read
  std::vector<std::vector<std::optional<std::string>>> rows;
  std::uint64_t lost = 0;
  std::string why;       // what stopped the reading, when something did
  std::string not_made;  // why the new book lacks the table, when it does
};

// Every slot the table's usage map gives its pages, in the order a scan
// takes them; when the map cannot be read, every slot of the file's pages
// that say they are the table's.
std::vector<jet::Bookmark> slots_of(jet::DatabaseImpl& impl, const jet::TableDefinition& def) {
  jet::Pager& pager = impl.pager();
  std::vector<std::uint32_t> pages;
  try {
    pages = jet::UsageMap::read(pager, def.usage_map).pages(pager);
  } catch (const jet::Error& e) {
    if (e.code() != jet::ErrorCode::kDamaged) throw;
    for (std::uint32_t p = 1; p < pager.page_count(); ++p) pages.push_back(p);
  }
  std::vector<jet::Bookmark> out;
  for (std::uint32_t p : pages) {
    try {
      jet::PageRef page = pager.page(p);
      if ((*page)[0] != jet::kPageData || jet::data_page_tdef(*page) != def.page) continue;
      const int rows = jet::data_page_row_count(impl.format(), *page);
      for (int r = 0; r < rows; ++r) {
        out.push_back(jet::RowPointer{p, static_cast<std::uint8_t>(r)}.encode());
      }
    } catch (const jet::Error&) {
      // A page that cannot be read holds no row that can.
    }
  }
  return out;
}

Salvage salvage(jet::Database& db, const jet::CatalogEntry& table) {
  Salvage s;
  s.name = table.name;
  jet::DatabaseImpl& impl = db.impl();
  jet::TableDefinition def;
  std::unique_ptr<jet::Recordset> rs;
  std::vector<jet::Bookmark> slots;
  try {
    def = jet::read_table_def(impl.pager(), table.tdef_page);
    rs = db.OpenRecordset(table.name);
    s.columns = rs->columns();
    slots = slots_of(impl, def);
  } catch (const jet::Error& e) {
    s.columns.clear();
    s.why = e.what();
    s.lost = def.row_count;
    return s;
  }
  for (jet::Bookmark slot : slots) {
    std::vector<std::optional<std::string>> row;
    try {
      rs->SetBookmark(slot);
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        row.push_back(rs->Fields(static_cast<int>(c)).Value());
      }
    } catch (const jet::Error& e) {
      // A deleted row, or the second half of a moved one, is no loss.
      if (e.code() == jet::ErrorCode::kNoCurrentRecord) continue;
      ++s.lost;
      if (s.why.empty()) s.why = e.what();
      continue;
    }
    s.rows.push_back(std::move(row));
  }
  // Rows the definition counts that are not there at all (a file cut short).
  const std::uint64_t seen = s.rows.size() + s.lost;
  if (def.row_count > seen) s.lost += def.row_count - seen;
  return s;
}

jet::TableDef definition_of(const jet::Database& db, const Salvage& s) {
  if (s.columns.empty()) return savorin::category_table_def(db, s.name);
  jet::TableDef def = db.CreateTableDef(s.name);
  // Fields of other kinds (not in books this program makes) keep their
  // values as text: numbers and dates in a text field, the rest in a memo.
  for (const auto& c : s.columns) {
    switch (c.type) {
      case jet::ColumnType::kText:
        def.Fields().Append(def.CreateField(c.name, c.type, c.max_chars));
        break;
      case jet::ColumnType::kMemo:
      case jet::ColumnType::kOle:
      case jet::ColumnType::kBinary:
      case jet::ColumnType::kComplex:
        def.Fields().Append(def.CreateField(c.name, jet::ColumnType::kMemo));
        break;
      default:
        def.Fields().Append(def.CreateField(c.name, jet::ColumnType::kText, 255));
    }
  }
  return def;
}

// Rows the new book cannot hold as they were read count as lost.
void write_book(const std::string& path, const std::string& password, std::vector<Salvage>& saved) {
  jet::CreateDatabase(path, password);
  auto db = jet::OpenDatabase(path, true, false, password.empty() ? "" : ";Pwd=" + password);
  for (Salvage& s : saved) {
    try {
      db->TableDefs().Append(definition_of(*db, s));
    } catch (const jet::Error& e) {
      // A table wider than this engine makes (not one of a recipe book).
      if (e.code() == jet::ErrorCode::kIoError) throw;
      s.not_made = engine_text(e);
      s.lost += s.rows.size();
      s.rows.clear();
    }
  }
  db->BeginTrans();
  for (Salvage& s : saved) {
    if (!s.not_made.empty()) continue;
    auto rs = db->OpenRecordset(s.name);
    std::erase_if(s.rows, [&](const std::vector<std::optional<std::string>>& row) {
      try {
        for (std::size_t c = 0; c < row.size(); ++c) rs->Fields(static_cast<int>(c)).Check(row[c]);
        return false;
      } catch (const jet::Error& e) {
        ++s.lost;
        if (s.why.empty()) s.why = e.what();
        return true;
      }
    });
    for (const auto& row : s.rows) {
      rs->AddNew();
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (row[c]) rs->Fields(static_cast<int>(c)).SetValue(row[c]);
      }
      rs->Update();
    }
  }
  db->CommitTrans();
  db->Close();
}

}  // namespace

int cmd_recover(const Args& args) {
  if (args.positional.size() != 2) {
    throw UsageError{i18n("expected the damaged database file and the new file to make")};
  }
  const std::string& damaged = args.positional[0];
  const std::string& made = args.positional[1];
  std::error_code ec;
  if (std::filesystem::exists(made, ec)) {
    throw jet::Error(jet::ErrorCode::kNameTaken,
                     i18n("%1 already exists; name a new file to save the recipes in.", {made}));
  }
  auto db = jet::OpenDatabase(damaged, false, true, connect_string(args));
  const std::string password = db->impl().header().password;
  std::vector<Salvage> saved;
  for (const jet::CatalogEntry& t : db->impl().tables()) {
    if (t.is_system() || !savorin::is_category_table(t.name)) continue;
    saved.push_back(salvage(*db, t));
  }
  db->Close();

  try {
    write_book(made, password, saved);
  } catch (...) {
    // Half a book would look like a whole one.
    std::filesystem::remove(made, ec);
    throw;
  }

  std::uint64_t total_saved = 0, total_lost = 0;
  for (const Salvage& s : saved) {
    std::cout << s.name << ": "
              << i18np("%1 recipe saved, %2 lost", "%1 recipes saved, %2 lost", s.rows.size(),
                       {std::to_string(s.lost)});
    if (s.columns.empty()) std::cout << " " << i18n("(the category's definition cannot be read)");
    if (!s.not_made.empty())
      std::cout << " " << i18n("(it cannot be made in the new file: %1)", {s.not_made});
    std::cout << "\n";
    total_saved += s.rows.size();
    total_lost += s.lost;
  }
  std::cout << i18np("Saved %1 recipe of %2 into %3;", "Saved %1 recipes of %2 into %3;",
                     total_saved, {i18np("%1 category", "%1 categories", saved.size()), made})
            << " "
            << i18np("%1 recipe could not be read.", "%1 recipes could not be read.", total_lost)
            << "\n";
  return 0;
}

}  // namespace savorin_db
