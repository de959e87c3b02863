#pragma once

// The inside of Database and Recordset, for the engine's own layers (table
// creation, the checker, tools) that work below the DAO-shaped interface.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/jet/autonumber.h"
#include "store/jet/catalog.h"
#include "store/jet/damage.h"
#include "store/jet/database.h"
#include "store/jet/ddl.h"
#include "store/jet/file.h"
#include "store/jet/file_lock.h"
#include "store/jet/header.h"
#include "store/jet/pager.h"
#include "store/jet/row.h"
#include "store/jet/table_def.h"
#include "store/jet/table_rows.h"
#include "store/jet/text_buffer.h"

namespace jet {

class DatabaseImpl {
 public:
  DatabaseImpl(Env& env, std::string path, bool exclusive, bool read_only,
               const std::string& password);
  ~DatabaseImpl();

  Env& env() { return env_; }
  const std::string& path() const { return path_; }
  bool read_only() const { return read_only_; }
  File& file() { return *file_; }
  Pager& pager() { return *pager_; }
  SharedAccess& access() { return *access_; }
  const Header& header() const { return header_; }
  const Format& format() const { return *header_.format; }

  // The catalog's tables, ordered by name ignoring case.
  const std::vector<CatalogEntry>& tables() const { return tables_; }
  // The table named `name` (ignoring case), or nullptr.
  const CatalogEntry* find_table(const std::string& name) const;
  // Re-reads the catalog (after a change to MSysObjects).
  void reload_catalog();
  // Throws kDamaged when a usage map of `def` (its own, its free-space map,
  // an index's) is also another map of some table, or an index's tree is
  // also another index's: changing one would change the other too.
  // Also throws kDamaged when the file or the table's own structures are
  // damaged in a way a change would make worse: the file is not a whole
  // number of pages, a table points past its end, or a page the table's usage
  // map claims is of another kind. Checked once per table and per state of
  // the file.
  void expect_changeable(const TableDefinition& def);
  // Throws kDamaged when the file as a whole may not be changed (see
  // expect_changeable); called as a change begins.
  void expect_whole_file();
  // What expect_whole_file refuses, as known from the definitions an open
  // reads anyway.
  KnownDamage known_damage();
  // Throws kDamaged when `n`, a page about to be appended to the file, is
  // one a long value already points at (a file cut short).
  void expect_unreferenced_past_end(std::uint32_t n);

  // What the tables' indexes point at, kept up by the recordsets' changes.
  IndexedRows& indexed_rows() { return indexed_rows_; }

  // Bumped whenever cached pages were dropped because the file changed
  // underneath; holders of table definitions re-read them.
  std::uint64_t generation() const { return generation_; }

  // Call at the start of every read; drops caches when another process changed
  // the file since the last scope.
  class Read {
   public:
    explicit Read(DatabaseImpl& db);

   private:
    ReadScope scope_;
  };

  // One atomic change. Nested changes join the outermost one, which commits
  // them together. The destructor of an uncommitted outermost change
  // discards its pages; a failed nested change poisons the outer one.
  class Change {
   public:
    explicit Change(DatabaseImpl& db);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    // Writes everything staged since the outermost Change began (no-op when
    // nested).
    void commit();
    bool outermost() const { return outermost_; }

   private:
    DatabaseImpl& db_;
    bool outermost_;
    bool committed_ = false;
    bool wrote_ = false;
    std::optional<FileStamp> before_;
    std::optional<WriteScope> scope_;
  };

  // DAO's transaction: from BeginTrans to CommitTrans every Update and
  // Delete is staged and then committed as one change; Rollback forgets them.
  void begin_trans();
  void commit_trans();
  void rollback();
  bool in_trans() const { return trans_.has_value(); }
  // Between two changes of a transaction: its pages go to the file when
  // they outgrow their budget (Pager::spill_if_over). A failure ends the
  // transaction's hope of committing.
  void spill_if_over();

  // Long-value page to fill next for the table at `tdef_page` (see
  // write_long_value). Tables never share long-value pages, so the hint is
  // forgotten when another table's values come next.
  std::uint32_t& long_value_hint(std::uint32_t tdef_page) {
    if (lval_hint_table_ != tdef_page) {
      lval_hint_table_ = tdef_page;
      lval_hint_ = 0;
    }
    return lval_hint_;
  }

  // Read transactions alive on this database (see ReadHold).
  int read_holds() const { return read_holds_; }

  // Tables open in recordsets, for TableDefs.Delete's kInUse.
  std::map<std::string, int>& open_tables() { return open_tables_; }
  bool is_table_open(const std::string& name) const;

  // The file's mark as the latest scope saw it (see Database::Mark).
  CommitMark mark();
  const std::optional<Database::ChangeMarks>& last_change() const { return last_change_; }

  bool is_open = true;

 private:
  void on_file_changed();

  Env& env_;
  std::string path_;
  bool read_only_;
  std::unique_ptr<SharedAccess> access_;
  std::unique_ptr<File> file_;
  Header header_;
  std::unique_ptr<Pager> pager_;
  std::vector<CatalogEntry> tables_;
  // Read from the tables' definitions on first use, reset with the catalog;
  // both sorted.
  struct DefinitionFacts {
    // The pages they point at (index roots, usage maps) and those their
    // usage maps claim.
    std::vector<std::uint32_t> pages;
    // Usage-map rows (encoded) that more than one map names.
    std::vector<std::uint32_t> shared_maps;
    // Index roots that more than one index names.
    std::vector<std::uint32_t> shared_roots;
    // Damage any change could make worse (pages it appends would become
    // part of a table that still points past the end): the table, and a
    // sentence naming it.
    std::vector<std::pair<std::string, std::string>> damage;
    // Tables with memo or OLE columns, and the last page of each: where the
    // values that went last to the end of the file are named.
    struct Tail {
      std::string table;
      TableDefinition def;
      std::vector<std::uint32_t> pages;
    };
    std::vector<Tail> tails;
  };
  // Definition pages of tables whose pages were found fit for a change.
  std::vector<std::uint32_t> changeable_;
  // The furthest page a long value of the file points at first, and whose.
  struct LongValueReach {
    std::uint32_t page = 0;
    std::string table;
  };
  std::optional<LongValueReach> long_value_reach_;
  IndexedRows indexed_rows_;
  std::optional<DefinitionFacts> definition_facts_;
  const DefinitionFacts& definition_facts();
  void expect_own_pages_fit(const TableDefinition& def);
  std::uint64_t generation_ = 0;
  int change_depth_ = 0;
  bool change_failed_ = false;
  std::optional<Change> trans_;
  std::uint32_t lval_hint_ = 0;
  std::uint32_t lval_hint_table_ = 0;
  std::map<std::string, int> open_tables_;
  std::optional<Database::ChangeMarks> last_change_;
  int read_holds_ = 0;
  friend class ReadHold;
};

// What a ReadTransaction holds: the database, and one read scope over it from
// the transaction's start to its end.
class ReadHold {
 public:
  explicit ReadHold(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)), read_(*db_) {
    ++db_->read_holds_;
  }
  ~ReadHold() { --db_->read_holds_; }
  ReadHold(const ReadHold&) = delete;
  ReadHold& operator=(const ReadHold&) = delete;

 private:
  std::shared_ptr<DatabaseImpl> db_;
  DatabaseImpl::Read read_;
};

class RecordsetImpl {
 public:
  RecordsetImpl(std::shared_ptr<DatabaseImpl> db, const CatalogEntry& table);
  ~RecordsetImpl();

  DatabaseImpl& db() { return *db_; }
  const TableDefinition& def() const { return def_; }
  const std::string& name() const { return name_; }
  std::vector<ColumnInfo> columns;

  // Current row: its slot, or nullopt before the first / past the last.
  std::optional<RowPointer> current;
  bool at_eof = false;
  bool open = true;

  // Re-reads the definition when the file changed.
  void refresh();
  void move_first();
  void move_next();
  std::vector<Bookmark> part_starts(std::size_t pages);
  void seek(RowPointer at);
  // Makes the live row in `slot` current; kNoCurrentRecord when there is none.
  void go_to(RowPointer slot);
  // The row the latest Update added or changed.
  std::optional<RowPointer> last_modified;
  std::optional<std::string> value(int position);
  // The value decoded into a buffer of this recordset (valid until it moves,
  // changes or closes).
  std::optional<std::string_view> view(int position);
  // The value appended to `out`; false for null.
  bool append_value(int position, TextBuffer& out);
  Digest128 digest();
  std::int64_t scan_field(
      int position, const std::function<void(Bookmark, std::optional<std::string_view>)>& each);

  enum class EditMode { kNone, kAdd, kEdit };
  EditMode mode = EditMode::kNone;
  std::vector<std::optional<std::optional<std::string>>> pending;  // set values by position

  void set_value(int position, const std::optional<std::string>& value);
  // The column at `position`; kInvalidArgument when there is none.
  const ColumnDef& column_at(int position) const;
  // Throws when `value` cannot be stored in `column`: too long, not
  // representable in the file's text encoding, or not a value of its type.
  void check_value(const ColumnDef& column, const std::optional<std::string>& value) const;
  void update();
  void remove();

 private:
  std::vector<FieldValue> build_values(const std::vector<std::uint8_t>* old_row,
                                       std::vector<std::vector<std::uint8_t>>& freed);
  void refuse_if_indexed() const;

  // A field's text as Value() gives it, appended to `out`; false for null.
  bool append_field(const ColumnDef& col, const FieldSpan& s, Bytes row, TextBuffer& out);
  // The current row's columns, cracked once per record.
  const std::vector<FieldSpan>& current_spans();
  void forget_row() { cracked_ = false; }
  // After a change through this recordset: the cursor re-reads its page.
  void reposition_cursor(RowPointer at, bool keep_current);

  std::shared_ptr<DatabaseImpl> db_;
  std::string name_;
  std::uint32_t tdef_page_;
  TableDefinition def_;
  std::uint64_t generation_;
  std::unique_ptr<RowCursor> cursor_;
  AutoNumbers autonumbers_;
  // Where the next MoveNext goes on when the current row was deleted by
  // another program.
  std::optional<RowPointer> resume_after_;

  bool cracked_ = false;
  RowCracker cracker_;
  const std::vector<FieldSpan>* spans_ = nullptr;
  PageRef row_page_;
  Bytes row_;
  std::vector<TextBuffer> views_;  // per position
  PageRef long_value_page_;
  std::vector<std::uint8_t> long_value_scratch_;
  // The definition's digest, for the generation it was taken in.
  std::optional<std::pair<std::uint64_t, Digest128>> def_digest_;
};

}  // namespace jet
