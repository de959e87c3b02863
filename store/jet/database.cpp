/*
 * Opens a Jet database file and serves tables, recordsets and transactions from it through a page
 * cache. The public classes mostly check that their object is open and pass the call to
 * DatabaseImpl or RecordsetImpl, which share one Pager and one SharedAccess. Reads run in a Read
 * scope, which reloads what was learnt of the file when the file has changed. Changes run in a
 * Change scope, which nests: the outermost one commits or discards the pages, an inner one just
 * reports success or failure. A reload raises a generation number that recordsets compare in
 * refresh(), so a scope has to be opened before refresh() is called.
 */
#include "store/jet/database.h"

#include <algorithm>

#include "store/jet/database_impl.h"
#include "store/jet/ddl.h"
#include "store/jet/error.h"
#include "store/jet/journal.h"
#include "store/jet/long_value.h"
#include "store/jet/row.h"
#include "store/jet/text_buffer.h"
#include "store/jet/usage_map.h"
#include "store/jet/value_text.h"

namespace jet {

namespace {

// The dot is looked for after the last slash, so a dot in a directory name does not count:
// "/data.d/book" becomes "/data.d/book.mdb", while "book.accdb" stays as it is.
std::string with_extension(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return base.find('.') == std::string::npos ? name + ".mdb" : name;
}

Error not_open(const char* what) {
  return Error(ErrorCode::kNotOpen, std::string("The ") + what + " is not open.");
}

Error no_current() {
  return Error(ErrorCode::kNoCurrentRecord, "There is no current record.");
}

CommitMark mark_of(const FileStamp& s) {
  return CommitMark{s.device, s.inode, s.size, s.mtime_ns, s.ctime_ns};
}

}  // namespace

// ---------------------------------------------------------------- DatabaseImpl

namespace {

// For a page the free-page map lists: whether its bytes say it is in use, so
// that a damaged map does not make a change overwrite it. Access leaves stale
// bytes on free pages; passing over one of those only costs a fresh page.
bool page_seems_in_use(const Format& f, const std::vector<CatalogEntry>& tables, std::uint32_t n,
                       const std::vector<std::uint8_t>& page) {
  // A catalog entry naming this page (even one past the end of the file)
  // would read whatever definition went there as its own.
  for (const auto& t : tables) {
    if (t.tdef_page == n) return true;
  }
  // The first byte of a page is its type. Definition and usage map pages count as in use whatever
  // they hold; types other than these and the data and index pages count as free here.
  const std::uint8_t type = page[0];
  if (type == kPageTableDef || type == kPageUsageMap) return true;
  if (type != kPageData && type != kPageIndexNode && type != kPageIndexLeaf) return false;
  const std::uint32_t owner = data_page_tdef(page);
  for (const auto& t : tables) {
    if (t.tdef_page == owner) return true;
  }
  // Long values and usage maps lie on data pages of no table; a live row
  // there may be one that something points at.
  if (type != kPageData || (owner != kLongValuePageTag && owner != 0)) return false;
  // This point is reached for data pages that belong to no listed table. A row count that cannot
  // be read does not prove the page free, so the error is answered with "in use".
  int rows = 0;
  try {
    rows = data_page_row_count(f, page);
  } catch (const Error&) {
    return true;
  }
  for (int r = 0; r < rows; ++r) {
    // The row table has two bytes a row, so row 3 is read 6 bytes past its start. One row without
    // the deleted flag is enough to keep the page from being reused.
    if (!(get_u16(page.data() + f.data_rows_offset + 2 * r) & kRowDeleted)) return true;
  }
  return false;
}

std::vector<PageImage> images_of(const std::vector<DirtyPage>& pages) {
  std::vector<PageImage> images;
  images.reserve(pages.size());
  for (const auto& p : pages) images.push_back(PageImage{p.page, p.bytes});
  return images;
}

}  // namespace

DatabaseImpl::DatabaseImpl(Env& env, std::string path, bool exclusive, bool read_only,
                           const std::string& password)
    : env_(env), path_(std::move(path)), read_only_(read_only) {
  if (!env_.exists(path_)) {
    throw Error(ErrorCode::kFileMissing,
                Sentence{"The database file \"%1\" does not exist.", {path_}});
  }
  // SharedAccess comes first because it supplies the real path that is opened next. same_file()
  // then compares the two, which catches a file swapped between the two steps.
  access_ = std::make_unique<SharedAccess>(env_, path_, exclusive, read_only);
  file_ = env_.open(access_->real_path(), read_only ? OpenMode::kReadOnly : OpenMode::kReadWrite);
  if (!access_->same_file(*file_)) {
    throw Error(ErrorCode::kLocked,
                Sentence{"%1 was replaced while it was being opened. Try again.", {path_}});
  }
  ReadScope scope(*access_);
  std::vector<std::uint8_t> first(4096);
  // The buffer is cut to what was really read, so for a file shorter than 4096 bytes the header
  // parser sees the true length and not a tail of zeros.
  first.resize(file_->read_at(0, first.data(), first.size()));
  header_ = parse_header(first);
  // A file without a password opens whatever password the caller gives. The comparison comes
  // before the pager exists, so no page is read through it for a caller who is refused.
  if (!header_.password.empty() && header_.password != password) {
    throw wrong_password_error(path_);
  }
  pager_ = std::make_unique<Pager>(*file_, format(), header_.db_key, file_->size());
  // Pages count from 0, so page n exists when the count is greater than n; a count equal to
  // kCatalogPage is still one page short.
  if (pager_->page_count() <= kCatalogPage) {
    throw_damaged("the file ends before its catalog page (it holds " +
                  std::to_string(pager_->page_count()) + " pages)");
  }
  // The pager does not write changed pages itself but hands them to these callbacks. They capture
  // this object, so it must stay at its address for as long as the pager may call them.
  pager_->set_commit([this](const std::vector<DirtyPage>& pages) {
    access_->commit(*file_, pager_->page_size(), images_of(pages));
  });
  pager_->set_spill(
      [this](const std::vector<DirtyPage>& pages) {
        access_->spill(*file_, pager_->page_size(), images_of(pages));
      },
      [this] { access_->undo_spills(); });
  tables_ = read_catalog(*pager_);
  pager_->set_in_use([this](std::uint32_t n, const std::vector<std::uint8_t>& page) {
    expect_unreferenced_past_end(n);
    if (page_seems_in_use(format(), tables_, n, page)) return true;
    // A page a damaged definition names as its index root or usage map (one
    // appended, say, or one whose bytes look unused), and a free page a
    // table's usage map still claims (Access leaves such bits), would become
    // part of that table once something else is put there.
    const std::vector<std::uint32_t>& named = definition_facts().pages;
    // The binary search relies on definition_facts() having sorted the list.
    return std::binary_search(named.begin(), named.end(), n);
  });
}

DatabaseImpl::~DatabaseImpl() = default;

// The pointer leads into tables_, so it is good until the catalog is next read; null means that no
// table has the name.
const CatalogEntry* DatabaseImpl::find_table(const std::string& name) const {
  for (const auto& t : tables_) {
    if (name_equal(t.name, name)) return &t;
  }
  return nullptr;
}

// Takes up a changed list of tables without dropping cached pages or raising the generation, so
// open recordsets keep the definitions they hold. on_file_changed() is the stronger form, for a
// file that changed underneath.
void DatabaseImpl::reload_catalog() {
  tables_ = read_catalog(*pager_);
  definition_facts_.reset();
  indexed_rows_.forget();
}

namespace {

// The values that occur more than once, sorted.
std::vector<std::uint32_t> repeated(std::vector<std::uint32_t> v) {
  std::sort(v.begin(), v.end());
  std::vector<std::uint32_t> out;
  // Equal values are neighbours after the sort, and the look at out.back() keeps a value found
  // three times from being listed twice: 5, 3, 5, 5 gives just 5. The result stays sorted, as the
  // binary searches in expect_changeable() need.
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] == v[i - 1] && (out.empty() || out.back() != v[i])) out.push_back(v[i]);
  }
  return out;
}

}  // namespace

// Works the facts out on first use and keeps them until something resets them, so many changes can
// share one reading of the definitions. Damage in one table is noted and the loop goes on, so that
// the list names the other affected tables too. The reference must not be held across a reset.
const DatabaseImpl::DefinitionFacts& DatabaseImpl::definition_facts() {
  if (!definition_facts_) {
    DefinitionFacts facts;
    std::vector<std::uint32_t> maps, roots;
    auto add_map = [&](RowPointer m) {
      facts.pages.push_back(m.page);
      // Page 0 means no map here. Were it counted, two tables that both lack a map would look as
      // if they shared one. The encoded form joins page and row, so two maps in different rows of
      // one page stay distinct.
      if (m.page != 0) maps.push_back(m.encode());
    };
    const std::uint32_t end = pager_->page_count();
    auto damage = [&](const CatalogEntry& t, const std::string& what) {
      facts.damage.emplace_back(t.name, "table \"" + t.name + "\" " + what);
    };
    // The catalog too, though a file cut short may have lost every row of it.
    std::vector<CatalogEntry> tables = tables_;
    // The catalog's own table is added when no entry names it, so that its definition and maps are
    // checked like the others. This is done on a copy; tables_ itself does not change.
    if (std::none_of(tables.begin(), tables.end(),
                     [](const CatalogEntry& t) { return t.tdef_page == kCatalogPage; }))
      tables.push_back(CatalogEntry{"MSysObjects", kCatalogPage});
    for (const auto& t : tables) {
      // With 100 pages in the file, 99 is the last page a definition can be on. Page 0 is refused
      // as well.
      if (t.tdef_page == 0 || t.tdef_page >= end) {
        damage(t, "names definition page " + std::to_string(t.tdef_page) +
                      ", past the end of the file");
        continue;
      }
      TableDefinition def;
      try {
        def = read_table_def(*pager_, t.tdef_page);
      } catch (const Error& e) {
        // A definition that cannot be read points at nothing a change follows.
        if (e.code() == ErrorCode::kDamaged) damage(t, "has a definition that cannot be read");
        // Just the kDamaged error is recorded. A definition refused for another reason is passed
        // over without being called damage.
        continue;
      }
      add_map(def.usage_map);
      add_map(def.free_map);
      for (const auto& ix : def.real_indexes) {
        facts.pages.push_back(ix.root_page);
        if (ix.root_page != 0) roots.push_back(ix.root_page);
        add_map(ix.used_pages);
      }
      try {
        // The pages a table's usage map claims join the named pages, so the in-use test can keep
        // them from being handed out to something else.
        const std::vector<std::uint32_t> owned =
            UsageMap::read(*pager_, def.usage_map).pages(*pager_);
        facts.pages.insert(facts.pages.end(), owned.begin(), owned.end());
        constexpr std::size_t kTailPages = 1;  // more costs a change on a large book 10%
        if (std::any_of(def.columns.begin(), def.columns.end(),
                        [](const ColumnDef& c) { return c.is_long_value(); })) {
          // For a table with long value columns the last owned page is kept as its tail: from
          // pages 7, 9, 12 that is 12. The std::min keeps the iterator in range when the table
          // owns no pages, and the tail is then empty.
          facts.tails.push_back(
              {t.name,
               def,
               {owned.end() - static_cast<std::ptrdiff_t>(std::min(owned.size(), kTailPages)),
                owned.end()}});
        }
      } catch (const Error&) {
        // A usage map that cannot be read claims nothing a change would follow.
      }
      // This check runs even when the usage map could not be read above, so such a table can still
      // be reported.
      const std::string what = reaches_past(*pager_, def, end);
      if (!what.empty()) damage(t, what);
    }
    // Sorting waits until the last table has added its pages. A page may be listed twice, which
    // does not matter to a binary search.
    std::sort(facts.pages.begin(), facts.pages.end());
    facts.shared_maps = repeated(std::move(maps));
    facts.shared_roots = repeated(std::move(roots));
    // The facts are stored once they are complete. An error that escapes on the way leaves the
    // member empty, and the next call starts again.
    definition_facts_ = std::move(facts);
  }
  return *definition_facts_;
}

// Throws unless the table can take a change, and so has to be called before the first page is
// altered. After the checks of the file and of the table's own pages it refuses maps and index
// roots used twice, because a change made through one owner would alter the other's pages too.
void DatabaseImpl::expect_changeable(const TableDefinition& def) {
  expect_whole_file();
  expect_own_pages_fit(def);
  const std::vector<std::uint32_t>& shared = definition_facts().shared_maps;
  // All of the table's maps are tested, so a table whose usage map and free map are the same row
  // is refused as well, even if no other table is involved.
  std::vector<RowPointer> own{def.usage_map, def.free_map};
  for (const auto& ix : def.real_indexes) own.push_back(ix.used_pages);
  for (RowPointer m : own) {
    if (m.page != 0 && std::binary_search(shared.begin(), shared.end(), m.encode())) {
      throw_damaged("the table on page " + std::to_string(def.page) +
                    " shares the usage map at page " + std::to_string(m.page) + " row " +
                    std::to_string(m.row) + " with another map");
    }
  }
  const std::vector<std::uint32_t>& roots = definition_facts().shared_roots;
  for (const auto& ix : def.real_indexes) {
    // No test for root page 0 is needed, since definition_facts() leaves zeros out of the list of
    // shared roots.
    if (std::binary_search(roots.begin(), roots.end(), ix.root_page)) {
      throw_damaged("the table on page " + std::to_string(def.page) + " shares the index at page " +
                    std::to_string(ix.root_page) + " with another index");
    }
  }
}

bool DatabaseImpl::is_table_open(const std::string& name) const {
  for (const auto& [n, count] : open_tables_) {
    // Closing a recordset lowers the count but leaves the entry in the map, so an entry alone does
    // not mean that the table is open.
    if (count > 0 && name_equal(n, name)) return true;
  }
  return false;
}

// Prefers the stamp that the access object noted and asks the file itself when there is none.
CommitMark DatabaseImpl::mark() {
  const std::optional<FileStamp>& seen = access_->stamp();
  return mark_of(seen ? *seen : file_->stamp());
}

// The cached pages must go before the catalog is read, or the old catalog would be read again from
// memory. The raised generation tells open recordsets to reread their definitions at their next
// refresh().
void DatabaseImpl::on_file_changed() {
  pager_->drop_cache();
  lval_hint_ = 0;
  ++generation_;
  tables_ = read_catalog(*pager_);
  definition_facts_.reset();
  changeable_.clear();
  indexed_rows_.forget();
  long_value_reach_.reset();
}

DatabaseImpl::Read::Read(DatabaseImpl& db) : scope_(db.access()) {
  // While a change is under way the reload is left out: a read inside the change has to see that
  // change's own pages, which are not in the file yet.
  if (scope_.changed() && !db.access().in_write()) db.on_file_changed();
}

// Starts a change, or joins the one under way when the depth is already above 0. The two refusals
// come before the depth is raised, so they leave nothing to undo. The stamp taken by the outermost
// change is the "before" half of LastChange().
DatabaseImpl::Change::Change(DatabaseImpl& db) : db_(db), outermost_(db.change_depth_ == 0) {
  if (db_.read_only_) {
    throw Error(ErrorCode::kReadOnly, "The database is open read-only; it cannot be changed.");
  }
  if (db_.read_holds_ > 0) {
    throw Error(ErrorCode::kInvalidArgument,
                "A change cannot be made while a read transaction of the same database is "
                "under way; end it first.");
  }
  if (outermost_) {
    scope_.emplace(db_.access());
    before_ = db_.access().stamp();
    db_.change_failed_ = false;
    if (scope_->changed()) db_.on_file_changed();
  }
  ++db_.change_depth_;
  if (outermost_) {
    try {
      db_.expect_whole_file();
    } catch (...) {
      // A constructor that throws does not get its destructor run, so the depth is taken back by
      // hand. Otherwise the next change would take itself for a nested one and its commit would
      // write nothing.
      --db_.change_depth_;
      throw;
    }
  }
}

// Without a commit, the outermost change throws its pages away, while a nested one marks the whole
// change as failed. For example, BeginTrans brings the depth to 1 and an Update inside it to 2; if
// that Update throws, the later CommitTrans refuses and saves nothing.
DatabaseImpl::Change::~Change() {
  --db_.change_depth_;
  if (!committed_) {
    if (outermost_) {
      db_.pager_->discard();
      // What was learnt of the file may have counted pages it no longer has.
      db_.definition_facts_.reset();
      db_.changeable_.clear();
      db_.indexed_rows_.forget();
      db_.long_value_reach_.reset();
    } else {
      db_.change_failed_ = true;
    }
  }
  if (outermost_) {
    // Ending the write scope notes the file's stamp after the commit.
    scope_.reset();
    const std::optional<FileStamp>& after = db_.access().stamp();
    // The marks are kept just for a change that reached the file with both stamps known. A change
    // that was rolled back or failed clears the marks of the one before it.
    if (wrote_ && before_ && after)
      db_.last_change_ = Database::ChangeMarks{mark_of(*before_), mark_of(*after)};
    else
      db_.last_change_.reset();
  }
}

// A nested commit does no more than note success; its pages wait in the pager for the outermost
// commit, which can still fail or be rolled back.
void DatabaseImpl::Change::commit() {
  if (!outermost_) {
    committed_ = true;
    return;
  }
  if (db_.change_failed_) {
    db_.pager_->discard();
    // The pages are already discarded, so the destructor is told not to do it again. wrote_ stays
    // false, and so no change marks are recorded.
    committed_ = true;
    throw Error(ErrorCode::kInvalidArgument,
                "A change inside this transaction failed, so none of it was saved.");
  }
  try {
    db_.pager_->commit();
  } catch (...) {
    // committed_ is still false here, so the destructor will discard the pages. The long value
    // hint was learnt during this change and must not outlive it.
    db_.lval_hint_ = 0;
    throw;
  }
  committed_ = true;
  wrote_ = true;
}

// A transaction is a Change kept open in trans_. The changes that recordsets make meanwhile nest
// inside it and are written together by commit_trans().
void DatabaseImpl::begin_trans() {
  if (trans_) throw Error(ErrorCode::kInvalidArgument, "A transaction is already under way.");
  trans_.emplace(*this);
}

void DatabaseImpl::commit_trans() {
  if (!trans_) throw Error(ErrorCode::kInvalidArgument, "No transaction is under way.");
  try {
    trans_->commit();
  } catch (...) {
    // The Change is ended first, which closes the write scope; the stamp is forgotten after that,
    // so that the next scope reloads what the failed transaction had altered in memory.
    trans_.reset();
    access_->forget_stamp();
    throw;
  }
  trans_.reset();
}

// Does something only between the changes of a transaction: the depth must be 1, the transaction's
// own, so callers have to let their own Change end first. A spill that fails marks the transaction
// as failed, and CommitTrans will then refuse it.
void DatabaseImpl::spill_if_over() {
  if (!in_trans() || change_depth_ != 1 || change_failed_) return;
  try {
    pager_->spill_if_over();
  } catch (...) {
    change_failed_ = true;
    lval_hint_ = 0;
    throw;
  }
}

void DatabaseImpl::rollback() {
  if (!trans_) throw Error(ErrorCode::kInvalidArgument, "No transaction is under way.");
  // Destroying the uncommitted Change is what discards the pages; see its destructor.
  trans_.reset();
  lval_hint_ = 0;
  // Recordsets hold definitions (row counts, autonumbers) the transaction
  // changed: the next read takes them from the file again.
  access_->forget_stamp();
}

// ---------------------------------------------------------------- RecordsetImpl

RecordsetImpl::RecordsetImpl(std::shared_ptr<DatabaseImpl> db, const CatalogEntry& table)
    : db_(std::move(db)), name_(table.name), tdef_page_(table.tdef_page) {
  // Reads pages straight away, so the caller must already hold a Read scope, as OpenRecordset
  // does.
  def_ = read_table_def(db_->pager(), tdef_page_);
  generation_ = db_->generation();
  for (const auto& c : def_.columns) {
    int max_chars = 0;
    // The column size is in bytes and Jet 4 counts two of them to a character: a size of 100 gives
    // 50 characters there and 100 in the older format.
    if (c.type == ColumnType::kText) max_chars = db_->format().version == 4 ? c.size / 2 : c.size;
    columns.push_back(ColumnInfo{c.name, c.type, c.size, max_chars, c.flags, c.position});
  }
  ++db_->open_tables()[name_];
}

RecordsetImpl::~RecordsetImpl() {
  // Close() has already lowered the count when open is false, so each recordset is taken off the
  // count once.
  if (open) --db_->open_tables()[name_];
}

// Brings the definition and the place in the table up to date after a reload, and returns at once
// when the generation is unchanged. The table is found again by name, because its definition may
// now be on another page.
void RecordsetImpl::refresh() {
  if (generation_ == db_->generation()) return;
  const CatalogEntry* t = db_->find_table(name_);
  if (!t) throw Error(ErrorCode::kNoSuchTable, "The table \"" + name_ + "\" no longer exists.");
  tdef_page_ = t->tdef_page;
  def_ = read_table_def(db_->pager(), tdef_page_);
  generation_ = db_->generation();
  forget_row();
  // Without a cursor or a place to keep there is nothing to restore. A current row set by go_to()
  // stays, and move_next() builds a cursor from it.
  if (!cursor_ || (!current && !resume_after_)) {
    cursor_.reset();
    return;
  }
  // Keep the place in table order: on the current row when it is still
  // there, else just after where it was.
  cursor_ = std::make_unique<RowCursor>(db_->pager(), def_);
  if (current) {
    const RowPointer at = *current;
    cursor_->seek_to(at);
    // next() lands on the first row at or after the place, so a different slot means that the old
    // row is gone.
    if (cursor_->next() && cursor_->slot() == at) return;
    current.reset();
    // With current empty, this is the one record of the place; a second reload before the next
    // MoveNext needs it.
    resume_after_ = at;
  }
  cursor_->seek_after(*resume_after_);
}

// Sets the cursor anew after the recordset's own change to a row. After an update it stands on the
// row again; after a delete it stands just behind it, so that the next step gives the row that
// followed.
void RecordsetImpl::reposition_cursor(RowPointer at, bool keep_current) {
  forget_row();
  if (!cursor_) return;
  if (keep_current) {
    cursor_->seek_to(at);
    if (cursor_->next() && cursor_->slot() == at) return;
  }
  cursor_->seek_after(at);
}

void RecordsetImpl::move_first() {
  DatabaseImpl::Read read(*db_);
  refresh();
  mode = EditMode::kNone;
  forget_row();
  resume_after_.reset();
  cursor_ = std::make_unique<RowCursor>(db_->pager(), def_);
  if (!cursor_->next()) {
    // The state is set before the throw, so a caller that catches the error on an empty table
    // finds EOF_() true.
    current.reset();
    at_eof = true;
    throw Error(ErrorCode::kNoCurrentRecord, "The table \"" + name_ + "\" has no records.");
  }
  current = cursor_->slot();
  at_eof = false;
}

void RecordsetImpl::move_next() {
  DatabaseImpl::Read read(*db_);
  if (at_eof) throw no_current();
  refresh();
  mode = EditMode::kNone;
  forget_row();
  if (!cursor_) {
    cursor_ = std::make_unique<RowCursor>(db_->pager(), def_);
    // Reached after go_to(), which drops the cursor: the walk goes on from the current row and not
    // from the start of the table.
    if (current) cursor_->seek_after(*current);
  }
  resume_after_.reset();
  if (cursor_->next()) {
    current = cursor_->slot();
  } else {
    current.reset();
    at_eof = true;
  }
}

// Gives the places at which to split a scan into parts of so many pages. With 8 pages and parts of
// 3, it returns the starts of the fourth and seventh page; the first part begins at MoveFirst and
// is not listed. A size of 0 is raised to 1, or the loop would not advance. Row 0 need not be
// live, so the results are meant for Seek and not for SetBookmark.
std::vector<Bookmark> RecordsetImpl::part_starts(std::size_t pages) {
  DatabaseImpl::Read read(*db_);
  refresh();
  const RowCursor all(db_->pager(), def_);
  std::vector<Bookmark> starts;
  const std::size_t step = std::max<std::size_t>(pages, 1);
  for (std::size_t i = step; i < all.pages().size(); i += step)
    starts.push_back(RowPointer{all.pages()[i], 0}.encode());
  return starts;
}

// Goes to the first live row at or after the place and sets the end state, without an error, when
// there is none. go_to() by contrast insists on that very row.
void RecordsetImpl::seek(RowPointer at) {
  DatabaseImpl::Read read(*db_);
  refresh();
  mode = EditMode::kNone;
  forget_row();
  resume_after_.reset();
  // A cursor of this definition knows the table's pages already.
  if (!cursor_) cursor_ = std::make_unique<RowCursor>(db_->pager(), def_);
  cursor_->seek_to(at);
  if (cursor_->next()) {
    current = cursor_->slot();
    at_eof = false;
  } else {
    current.reset();
    at_eof = true;
  }
}

void RecordsetImpl::go_to(RowPointer slot) {
  DatabaseImpl::Read read(*db_);
  refresh();
  mode = EditMode::kNone;
  Pager& pager = db_->pager();
  const Format& f = db_->format();
  bool live = false;
  // A bookmark can be out of date, so nothing about it is assumed. The tests run in this order
  // because each makes the next one possible: the page exists, it is a data page of this table,
  // the row number is in range, the row is not deleted. If one fails, the current row stays where
  // it was.
  if (slot.page > 0 && slot.page < pager.page_count()) {
    PageRef page = pager.page(slot.page);
    if ((*page)[0] == kPageData && data_page_tdef(*page) == def_.page &&
        slot.row < data_page_row_count(f, *page)) {
      live = !row_slot(f, *page, slot.row, slot.page).deleted();
    }
  }
  if (!live) throw no_current();
  current = slot;
  at_eof = false;
  forget_row();
  resume_after_.reset();
  // MoveNext goes on from here by finding this row again.
  cursor_.reset();
}

// Splits the current row into fields once and keeps the result until forget_row(). The caller
// makes sure that current is set. The cursor's page is used when the cursor stands on that row,
// which saves finding it again; row_page_ is kept because row_ points into the page.
const std::vector<FieldSpan>& RecordsetImpl::current_spans() {
  if (cracked_) return *spans_;
  if (cursor_ && cursor_->page() && cursor_->slot() == *current) {
    row_page_ = cursor_->page();
    row_ = cursor_->row();
  } else {
    RowLocation loc = locate_row(db_->pager(), def_, *current);
    row_page_ = loc.page;
    row_ = loc.bytes();
  }
  spans_ = &cracker_.crack(db_->format(), def_, row_);
  cracked_ = true;
  return *spans_;
}

bool RecordsetImpl::append_value(int position, TextBuffer& out) {
  const ColumnDef* col = def_.column(position);
  if (!col) {
    throw Error(
        ErrorCode::kInvalidArgument,
        "The table \"" + name_ + "\" has no field at position " + std::to_string(position) + ".");
  }
  // Two levels of optional: the outer one says whether the field was set since AddNew or Edit, the
  // inner one whether it was set to null. A field not set comes from the file when editing and is
  // null in a new record.
  if (mode != EditMode::kNone && pending[position].has_value()) {
    const auto& v = *pending[position];
    if (!v) return false;
    out.append(v->data(), v->size());
    return true;
  }
  if (mode == EditMode::kAdd) return false;
  DatabaseImpl::Read read(*db_);
  refresh();
  // refresh() may have replaced the definition, and the pointer found above would then lead into
  // the old one.
  col = def_.column(position);
  if (!current || !col) throw no_current();
  return append_field(*col, current_spans()[col->position], row_, out);
}

bool RecordsetImpl::append_field(const ColumnDef& col, const FieldSpan& s, Bytes row,
                                 TextBuffer& out) {
  const Format& f = db_->format();
  // Booleans are answered before the null test because their value is in the span itself: a
  // Boolean field gives 1 or 0 and is not reported as null.
  if (col.type == ColumnType::kBoolean) {
    out.push_back(s.bool_value ? '1' : '0');
    return true;
  }
  if (s.null) return false;
  Bytes v = row.subspan(s.offset, s.length);
  switch (col.type) {
    case ColumnType::kText:
      append_text(f.version, v, out);
      break;
    case ColumnType::kMemo:
      append_text(f.version,
                  long_value_bytes(db_->pager(), v, long_value_page_, long_value_scratch_), out);
      break;
    case ColumnType::kOle: {
      // The bytes may lie in the shared page or scratch member, which the next long value reuses,
      // so they are copied to the output at once.
      Bytes b = long_value_bytes(db_->pager(), v, long_value_page_, long_value_scratch_);
      out.append(reinterpret_cast<const char*>(b.data()), b.size());
      break;
    }
    case ColumnType::kBinary:
    case ColumnType::kComplex:
      out.append(reinterpret_cast<const char*>(v.data()), v.size());
      break;
    default: {
      // Numbers keep their form even in the variable area (flat tables of
      // complex columns store them there).
      const std::string text = format_fixed_value(col, v);
      out.append(text.data(), text.size());
      break;
    }
  }
  return true;
}

// Walks the table with a cursor of its own, so the recordset's current row does not move. The text
// given to the callback lies in one buffer that is cleared for each row, so a callback that wants
// to keep it must copy it. Null fields are passed as an empty optional, and the records counted
// include them.
std::int64_t RecordsetImpl::scan_field(
    int position, const std::function<void(Bookmark, std::optional<std::string_view>)>& each) {
  column_at(position);
  DatabaseImpl::Read read(*db_);
  refresh();
  // The first lookup refuses a bad position before the file is touched; this one is repeated
  // because refresh() may have replaced the columns.
  const ColumnDef& col = column_at(position);
  const auto index = static_cast<std::size_t>(&col - def_.columns.data());
  const Format& f = db_->format();
  RowCursor cursor(db_->pager(), def_);
  RowCracker cracker;
  TextBuffer text;
  // Jet 4 text, what fills and searches read, goes straight to its decoder.
  const bool jet4_text = col.type == ColumnType::kText && f.version == 4;
  std::int64_t records = 0;
  while (cursor.next()) {
    ++records;
    const Bytes row = cursor.row();
    text.clear();
    const Bookmark bookmark = cursor.slot().encode();
    const FieldSpan s = cracker.crack_one(f, def_, row, index);
    if (jet4_text && !s.null) {
      // The last argument is the number of bytes that lie beyond the value: in a row of 60 bytes
      // with a value at offset 20 and 10 long, that is 30, plus what follows the row.
      append_jet4_text(row.subspan(s.offset, s.length), text,
                       row.size() - (s.offset + s.length) + cursor.bytes_after_row());
      each(bookmark, text.view());
    } else if (append_field(col, s, row, text)) {
      each(bookmark, text.view());
    } else {
      each(bookmark, std::nullopt);
    }
  }
  return records;
}

std::optional<std::string_view> RecordsetImpl::view(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= def_.columns.size()) {
    column_at(position);  // throws
  }
  if (views_.size() <= static_cast<std::size_t>(position)) views_.resize(position + 1);
  // Each column has its own buffer, so reading one column does not overwrite the text of another.
  TextBuffer& out = views_[position];
  out.clear();
  if (!append_value(position, out)) return std::nullopt;
  return out.view();
}

std::optional<std::string> RecordsetImpl::value(int position) {
  std::optional<std::string_view> v = view(position);
  if (!v) return std::nullopt;
  return std::string(*v);
}

const ColumnDef& RecordsetImpl::column_at(int position) const {
  const ColumnDef* col = def_.column(position);
  if (!col) {
    throw Error(
        ErrorCode::kInvalidArgument,
        "The table \"" + name_ + "\" has no field at position " + std::to_string(position) + ".");
  }
  return *col;
}

// Keeps the value in memory until update(). The checks come before the assignment, so a refused
// value leaves an earlier one in place. An autonumber can be set in a new record but not in an
// existing one.
void RecordsetImpl::set_value(int position, const std::optional<std::string>& value) {
  const ColumnDef& col = column_at(position);
  if (mode == EditMode::kNone) {
    throw Error(ErrorCode::kInvalidArgument,
                "Call AddNew or Edit before setting a field of \"" + name_ + "\".");
  }
  if (mode == EditMode::kEdit && is_autonumber(col)) {
    throw Error(ErrorCode::kInvalidArgument, autonumber_unchangeable(col));
  }
  check_value(col, value);
  pending[position] = value;
}

// Throws when the value does not fit the column and changes nothing; null passes for all types
// here.
void RecordsetImpl::check_value(const ColumnDef& column,
                                const std::optional<std::string>& value) const {
  const ColumnDef* col = &column;
  if (value) {
    const int version = db_->format().version;
    if (col->type == ColumnType::kText) {
      // A Jet 4 column of size 100 takes 50 UCS-2 units, while in version 3 it takes 100 bytes of
      // code page 1252. The text is measured in the form in which it will be stored, not in UTF-8
      // bytes.
      std::size_t max_chars = version == 4 ? col->size / 2u : col->size;
      std::size_t chars = version == 4 ? ucs2_length(*value) : cp1252_from_utf8(*value).size();
      if (chars > max_chars) {
        throw Error(ErrorCode::kValueTooLong, Sentence{"%1 is at most %2 characters long.",
                                                       {col->name, std::to_string(max_chars)}});
      }
    } else if (col->type == ColumnType::kMemo) {
      // The result is dropped; the conversion is tried for the error it may raise, so that it
      // comes now and not in the middle of an update.
      if (version == 3) cp1252_from_utf8(*value);
      std::size_t bytes = version == 4 ? ucs2_length(*value) * 2 : value->size();
      if (bytes > kLongValueLengthMask) {
        throw Error(ErrorCode::kValueTooLong, Sentence{"%1 is at most 1 GB long.", {col->name}});
      }
    } else if (col->type == ColumnType::kOle || col->type == ColumnType::kBinary) {
      if (col->type == ColumnType::kBinary && value->size() > col->size) {
        throw Error(ErrorCode::kValueTooLong, Sentence{"%1 is at most %2 bytes long.",
                                                       {col->name, std::to_string(col->size)}});
      }
    } else if (col->type == ColumnType::kBoolean) {
      const std::string& v = *value;
      if (v != "0" && v != "1" && v != "-1" && v != "true" && v != "false" && v != "True" &&
          v != "False") {
        throw Error(ErrorCode::kInvalidArgument,
                    "\"" + v + "\" is not a valid value for " + col->name + " (use 1 or 0).");
      }
    } else {
      // Parsed for the error alone; build_values() parses the text again when the row is built.
      parse_fixed_value(*col, *value);
    }
  }
}

void RecordsetImpl::refuse_if_indexed() const {
  if (def_.has_indexes() && !can_maintain_indexes(db_->format(), def_)) {
    throw Error(ErrorCode::kUnsupported,
                Sentence{"The table \"%1\" has indexes, which Savorin cannot keep up to date; "
                         "change it in Access.",
                         {name_}});
  }
}

// Makes the full set of field values for a row in two passes: first the fields that go in the row,
// then the long values, whose place depends on the room left. Long value fields that are being
// replaced are returned in `freed`, and the caller has to free them.
std::vector<FieldValue> RecordsetImpl::build_values(const std::vector<std::uint8_t>* old_row,
                                                    std::vector<std::vector<std::uint8_t>>& freed) {
  const Format& f = db_->format();
  std::vector<FieldSpan> old_spans;
  if (old_row) old_spans = crack_row(f, def_, *old_row);
  std::vector<FieldValue> values(def_.columns.size());
  std::vector<int> new_long;  // long values to write once the rest of the row is known
  for (std::size_t i = 0; i < def_.columns.size(); ++i) {
    const ColumnDef& c = def_.columns[i];
    FieldValue& v = values[i];
    const auto& set = pending[i];
    if (!set.has_value()) {
      if (old_row) {
        const FieldSpan& s = old_spans[i];
        // A field that was not set keeps its stored bytes. For a long value this is the field that
        // points at the data, so the data is neither rewritten nor freed.
        v.null = s.null;
        v.bool_value = s.bool_value;
        if (!s.null)
          v.bytes.assign(old_row->begin() + s.offset, old_row->begin() + s.offset + s.length);
      }
      continue;
    }
    // The old long value is noted even when the new value is null, since the row will no longer
    // point at it.
    if (old_row && c.is_long_value() && !old_spans[i].null) {
      const FieldSpan& s = old_spans[i];
      freed.emplace_back(old_row->begin() + s.offset, old_row->begin() + s.offset + s.length);
    }
    const std::optional<std::string>& text = *set;
    if (c.type == ColumnType::kBoolean) {
      v.null = false;
      v.bool_value = text && (*text == "1" || *text == "-1" || *text == "true" || *text == "True");
      continue;
    }
    if (!text) continue;
    v.null = false;
    switch (c.type) {
      case ColumnType::kText:
        v.bytes = encode_text(f.version, *text, c.ext_flags & kColumnCompressedUnicode);
        break;
      case ColumnType::kBinary:
        v.bytes.assign(text->begin(), text->end());
        break;
      case ColumnType::kMemo:
      case ColumnType::kOle:
        new_long.push_back(static_cast<int>(i));
        // Zeros hold the place of the field, so that the row can be measured with each new long
        // value at its basic size.
        v.bytes.assign(kLongValueFieldSize, 0);
        break;
      default:
        v.bytes = parse_fixed_value(c, *text);
        break;
    }
  }
  // Room left in the row decides what may stay inline, in column order.
  std::size_t base = build_row(f, def_, values).size();
  // The comparison guards the unsigned subtraction, which would wrap to a huge number for a row
  // already over the limit.
  std::size_t room = f.max_row_size > base ? f.max_row_size - base : 0;
  for (int i : new_long) {
    const ColumnDef& c = def_.columns[i];
    // Both optionals are known to hold a value, because the first pass lists a column in new_long
    // only after testing them.
    const std::string& text = **pending[i];
    std::vector<std::uint8_t> data;
    if (c.type == ColumnType::kMemo) {
      // Jet compresses only memos of at most 1024 characters.
      bool compress = (c.ext_flags & kColumnCompressedUnicode) && ucs2_length(text) <= 1024;
      data = encode_text(f.version, text, compress);
    } else {
      data.assign(text.begin(), text.end());
    }
    auto field =
        write_long_value(db_->pager(), data, static_cast<std::uint32_t>(room + kLongValueFieldSize),
                         db_->long_value_hint(tdef_page_));
    // What a field takes beyond its basic size is lost to the later ones: with 100 bytes of room,
    // a field that comes back 40 bytes longer leaves 60 for the next.
    room -= std::min(room, field.size() - kLongValueFieldSize);
    values[i].bytes = std::move(field);
  }
  return values;
}

// Saves a new or edited record as one change: row, long values and index entries succeed together
// or not at all. On failure the definition is put back, while the mode and the pending values
// stay, so the caller can correct a field and call Update again.
void RecordsetImpl::update() {
  if (mode == EditMode::kNone) {
    throw Error(ErrorCode::kInvalidArgument, "Update needs AddNew or Edit first.");
  }
  if (db_->read_only()) {
    throw Error(ErrorCode::kReadOnly, "The database is open read-only; it cannot be changed.");
  }
  TableDefinition saved = def_;
  try {
    DatabaseImpl::Change change(*db_);
    refresh();
    refuse_if_indexed();
    // The last check before anything is written. It follows refresh() because it must judge the
    // definition that is really going to be used.
    db_->expect_changeable(def_);
    const Format& f = db_->format();
    RowPointer changed;
    std::vector<std::vector<std::uint8_t>> freed;
    if (mode == EditMode::kAdd) {
      auto values = build_values(nullptr, freed);
      // The numbers go into the values before the row is built from them; the index entries
      // further down use the same values.
      autonumbers_.number_new_record(db_->pager(), def_, db_->generation(), values);
      auto row = build_row(f, def_, values);
      RowPointer slot = insert_row(db_->pager(), def_, row);
      if (def_.has_indexes())
        add_index_entries(db_->pager(), def_, values, slot, &db_->indexed_rows());
      changed = slot;
    } else {
      if (!current) throw no_current();
      RowLocation loc = locate_row(db_->pager(), def_, *current);
      // The bytes are copied because the steps below change pages, and the old values are still
      // needed for the index entries.
      std::vector<std::uint8_t> old(loc.bytes().begin(), loc.bytes().end());
      auto values = build_values(&old, freed);
      auto row = build_row(f, def_, values);
      // The old entries are removed while the old row and its long values still exist; the new
      // ones are added once the row is written. The row keeps its slot, so bookmarks to it stay
      // good.
      if (def_.has_indexes())
        remove_index_entries(db_->pager(), def_, row_field_values(f, def_, old), *current,
                             &db_->indexed_rows());
      for (const auto& field : freed) free_long_value(db_->pager(), field);
      update_row(db_->pager(), def_, *current, row);
      if (def_.has_indexes())
        add_index_entries(db_->pager(), def_, values, *current, &db_->indexed_rows());
      changed = *current;
    }
    change.commit();
    last_modified = changed;
  } catch (...) {
    def_ = saved;
    // The number given to the new record was not saved, so the count kept in memory can no longer
    // be relied on.
    autonumbers_.forget();
    forget_row();
    throw;
  }
  mode = EditMode::kNone;
  pending.clear();
  // After AddNew the current row is still the one from before; the new record is reached through
  // LastModified().
  if (current) reposition_cursor(*current, true);
  // The Change above has ended by now, which leaves just the transaction's own; spill_if_over()
  // needs that.
  db_->spill_if_over();
}

void RecordsetImpl::remove() {
  if (db_->read_only()) {
    throw Error(ErrorCode::kReadOnly, "The database is open read-only; it cannot be changed.");
  }
  TableDefinition saved = def_;
  try {
    DatabaseImpl::Change change(*db_);
    refresh();
    // Tested after refresh(), which clears the current row when it has gone from the file.
    if (!current) throw no_current();
    refuse_if_indexed();
    db_->expect_changeable(def_);
    if (def_.has_indexes()) {
      RowLocation loc = locate_row(db_->pager(), def_, *current);
      // The row has to be read before it is deleted, since its values say which index entries to
      // remove.
      remove_index_entries(db_->pager(), def_, row_field_values(db_->format(), def_, loc.bytes()),
                           *current, &db_->indexed_rows());
    }
    delete_row(db_->pager(), def_, *current);
    change.commit();
  } catch (...) {
    def_ = saved;
    forget_row();
    throw;
  }
  // The place is used before it is cleared. Until the next move there is no current row, so EOF_()
  // answers true although MoveNext may still find records.
  reposition_cursor(*current, false);
  current.reset();
  mode = EditMode::kNone;
  db_->spill_if_over();
}

// ---------------------------------------------------------------- Field

std::optional<std::string> Field::Value() const {
  if (!rs_->impl_->open) throw not_open("recordset");
  return rs_->impl_->value(position_);
}

void Field::SetValue(const std::optional<std::string>& value) {
  if (!rs_->impl_->open) throw not_open("recordset");
  rs_->impl_->set_value(position_, value);
}

// Tests a value without storing it, so it needs neither AddNew nor Edit.
void Field::Check(const std::optional<std::string>& value) const {
  if (!rs_->impl_->open) throw not_open("recordset");
  rs_->impl_->check_value(rs_->impl_->column_at(position_), value);
}

const ColumnInfo& Field::info() const {
  return rs_->impl_->columns.at(position_);
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

const std::vector<ColumnInfo>& Recordset::columns() const {
  return impl_->columns;
}
const std::string& Recordset::table_name() const {
  return impl_->name();
}

// Takes the number from the table's definition and does not count the rows; ScanField returns a
// count made by walking them.
std::int64_t Recordset::RecordCount() const {
  if (!impl_->open) throw not_open("recordset");
  DatabaseImpl::Read read(impl_->db());
  impl_->refresh();
  return impl_->def().row_count;
}

void Recordset::MoveFirst() {
  if (!impl_->open) throw not_open("recordset");
  impl_->move_first();
}

void Recordset::MoveNext() {
  if (!impl_->open) throw not_open("recordset");
  impl_->move_next();
}

// Also true when no row is current for another reason, such as before the first move or just after
// Delete.
bool Recordset::EOF_() const {
  return impl_->at_eof || !impl_->current;
}

Bookmark Recordset::GetBookmark() const {
  if (!impl_->open) throw not_open("recordset");
  if (!impl_->current) throw no_current();
  return impl_->current->encode();
}

void Recordset::SetBookmark(Bookmark bookmark) {
  if (!impl_->open) throw not_open("recordset");
  impl_->go_to(RowPointer::decode(bookmark));
}

std::vector<Bookmark> Recordset::PartStarts(std::size_t pages) {
  if (!impl_->open) throw not_open("recordset");
  return impl_->part_starts(pages);
}

void Recordset::Seek(Bookmark at) {
  if (!impl_->open) throw not_open("recordset");
  impl_->seek(RowPointer::decode(at));
}

Bookmark Recordset::LastModified() const {
  if (!impl_->open) throw not_open("recordset");
  if (!impl_->last_modified) throw no_current();
  return impl_->last_modified->encode();
}

std::optional<std::string_view> Recordset::ValueView(int position) {
  if (!impl_->open) throw not_open("recordset");
  return impl_->view(position);
}

bool Recordset::AppendValue(int position, TextBuffer& out) {
  if (!impl_->open) throw not_open("recordset");
  return impl_->append_value(position, out);
}

std::int64_t Recordset::ScanField(
    int position, const std::function<void(Bookmark, std::optional<std::string_view>)>& each) {
  if (!impl_->open) throw not_open("recordset");
  return impl_->scan_field(position, each);
}

Field Recordset::Fields(int position) {
  if (!impl_->open) throw not_open("recordset");
  if (position < 0 || position >= static_cast<int>(impl_->columns.size())) {
    throw Error(ErrorCode::kInvalidArgument, "The table \"" + impl_->name() +
                                                 "\" has no field at position " +
                                                 std::to_string(position) + ".");
  }
  // The Field keeps a pointer to this recordset, so it must not be used after the recordset is
  // destroyed.
  return Field(this, position);
}

void Recordset::AddNew() {
  if (!impl_->open) throw not_open("recordset");
  impl_->mode = RecordsetImpl::EditMode::kAdd;
  // One empty slot for each column, so set_value() can index by position. Values set earlier and
  // not saved are dropped; Edit does the same.
  impl_->pending.assign(impl_->columns.size(), std::nullopt);
}

void Recordset::Edit() {
  if (!impl_->open) throw not_open("recordset");
  if (!impl_->current) throw no_current();
  impl_->mode = RecordsetImpl::EditMode::kEdit;
  impl_->pending.assign(impl_->columns.size(), std::nullopt);
}

void Recordset::Update() {
  if (!impl_->open) throw not_open("recordset");
  impl_->update();
}

void Recordset::Delete() {
  if (!impl_->open) throw not_open("recordset");
  impl_->remove();
}

void Recordset::Close() {
  if (!impl_->open) throw not_open("recordset");
  // Clearing the flag keeps the destructor from lowering the table's count a second time.
  impl_->open = false;
  --impl_->db().open_tables()[impl_->name()];
}

bool Recordset::is_open() const {
  return impl_->open;
}

// ---------------------------------------------------------------- Database

Database::Database(std::shared_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}
Database::~Database() {
  // Recordsets share the implementation and may keep it alive after this object, so an open
  // transaction is rolled back here and does not wait for the last of them.
  if (impl_ && impl_->in_trans()) impl_->rollback();
}

std::vector<std::string> Database::TableDefList::names() const {
  if (!db_->is_open) throw not_open("database");
  DatabaseImpl::Read read(*db_);
  std::vector<std::string> out;
  for (const auto& t : db_->tables()) out.push_back(t.name);
  return out;
}

Database::TableDefList Database::TableDefs() {
  if (!impl_->is_open) throw not_open("database");
  return TableDefList(impl_.get());
}

std::unique_ptr<Recordset> Database::OpenRecordset(const std::string& table) {
  if (!impl_->is_open) throw not_open("database");
  DatabaseImpl::Read read(*impl_);
  const CatalogEntry* t = impl_->find_table(table);
  if (!t) throw no_such_table_error(table);
  // The recordset gets its own share of the implementation, so the file stays open for it even if
  // the Database object goes first.
  return std::unique_ptr<Recordset>(new Recordset(std::make_unique<RecordsetImpl>(impl_, *t)));
}

int Database::jet_version() const {
  return impl_->format().version;
}

CommitMark Database::Mark() {
  if (!impl_->is_open) throw not_open("database");
  DatabaseImpl::Read read(*impl_);
  return impl_->mark();
}

std::optional<Database::ChangeMarks> Database::LastChange() const {
  return impl_->last_change();
}

void Database::BeginTrans() {
  if (!impl_->is_open) throw not_open("database");
  impl_->begin_trans();
}

void Database::CommitTrans() {
  if (!impl_->is_open) throw not_open("database");
  impl_->commit_trans();
}

void Database::Rollback() {
  if (!impl_->is_open) throw not_open("database");
  impl_->rollback();
}

void Database::SetTransactionMemory(std::size_t bytes) {
  if (!impl_->is_open) throw not_open("database");
  // Sets the budget against which the pager decides to spill; it is looked at after an Update or
  // Delete inside a transaction.
  impl_->pager().set_spill_budget(bytes);
}

ReadTransaction::ReadTransaction() = default;
ReadTransaction::ReadTransaction(std::unique_ptr<ReadHold> hold) : hold_(std::move(hold)) {}
ReadTransaction::ReadTransaction(ReadTransaction&&) noexcept = default;
ReadTransaction& ReadTransaction::operator=(ReadTransaction&&) noexcept = default;
ReadTransaction::~ReadTransaction() = default;

void ReadTransaction::End() {
  // Calling End again does no harm, as the hold is already empty.
  hold_.reset();
}

ReadTransaction Database::BeginRead() {
  if (!impl_->is_open) throw not_open("database");
  return ReadTransaction(std::make_unique<ReadHold>(impl_));
}

// Rolls back an open transaction and refuses further calls that check the flag. The file itself is
// released when the last owner of the implementation is gone, which may be a recordset.
void Database::Close() {
  if (!impl_->is_open) throw not_open("database");
  if (impl_->in_trans()) impl_->rollback();
  impl_->is_open = false;
}

bool Database::is_open() const {
  return impl_->is_open;
}

std::unique_ptr<Database> OpenDatabase(const std::string& name, bool exclusive, bool read_only,
                                       const std::string& connect, Env* env) {
  // A null environment means the POSIX one; another can be passed in to replace the file
  // operations.
  Env& e = env ? *env : Env::posix();
  auto impl = std::make_shared<DatabaseImpl>(e, with_extension(name), exclusive, read_only,
                                             connect_password(connect));
  return std::unique_ptr<Database>(new Database(std::move(impl)));
}

}  // namespace jet
