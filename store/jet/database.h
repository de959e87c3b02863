#pragma once

// The engine's public face: a Jet 3 / Jet 4 (Microsoft Access .mdb) database
// shaped like the DAO operations the recipe store uses. Everything here is
// single-threaded; a Database and its Recordsets belong to one thread.
// Databases opened separately share nothing, so each may be used on a thread
// of its own at the same time, even on one file.
//
// Failures are thrown as jet::Error (error.h) with a code and a message a user
// can act on. A call that throws has changed nothing on disk.
//
// Update and Delete keep a table's indexes up to date when every key column
// is a long integer or text in the General sort order; on any other indexed
// table they refuse with kUnsupported before writing anything. Database has
// BeginTrans/CommitTrans/Rollback for multi-record changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/digest.h"
#include "store/jet/error.h"

namespace jet {

class Env;
class DatabaseImpl;
class RecordsetImpl;
class ReadHold;
class TextBuffer;

// Column type codes as stored in a table definition.
enum class ColumnType : std::uint8_t {
  kBoolean = 0x01,
  kByte = 0x02,
  kInteger = 0x03,
  kLong = 0x04,
  kCurrency = 0x05,
  kSingle = 0x06,
  kDouble = 0x07,
  kDateTime = 0x08,
  kBinary = 0x09,
  kText = 0x0A,
  kOle = 0x0B,
  kMemo = 0x0C,
  kGuid = 0x0F,
  kNumeric = 0x10,
  kComplex = 0x11,     // long fixed binary (MSysAccessObjects.Data)
  kComplexKey = 0x12,  // key of an Access 2007 complex column: a long integer
};

struct ColumnInfo {
  std::string name;
  ColumnType type;
  int size;       // stored size in bytes (Jet 4 text: two per character)
  int max_chars;  // text: the most characters a value may hold; 0 otherwise
  std::uint8_t flags;
  int position;  // 0-based, in definition order: the index Fields() takes
};

class Recordset;

// Where a record stands in its table, for coming back to it without a scan
// (DAO's Bookmark). A table's records have ascending bookmarks in table
// order, and a record keeps its bookmark from the Update that adds it until
// it is deleted (an Edit never moves it); a deleted record's bookmark may be
// given to a record added later.
using Bookmark = std::uint32_t;

// The file's committed state, for a reader that keeps what it read (a
// window's tree) and wants to know whether that still holds: two marks are
// equal only when no change was committed between them, by this process or
// any other.
struct CommitMark {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t ctime_ns = 0;
  bool operator==(const CommitMark&) const = default;
};

// One field of a recordset's current record (DAO's Fields item).
class Field {
 public:
  // The value as text (numbers, dates and binary as mdb-export prints them),
  // or nullopt for null. Throws kNoCurrentRecord without a current record.
  std::optional<std::string> Value() const;
  // Sets the value in the record opened by AddNew or Edit. Throws
  // kValueTooLong ("Author is at most 255 characters long.") when the text does
  // not fit, kInvalidArgument when no record is open for change.
  void SetValue(const std::optional<std::string>& value);
  // Throws what SetValue would throw for `value` (kValueTooLong and the
  // like) without opening or changing any record.
  void Check(const std::optional<std::string>& value) const;
  const ColumnInfo& info() const;

 private:
  friend class Recordset;
  Field(Recordset* rs, int position) : rs_(rs), position_(position) {}
  Recordset* rs_;
  int position_;
};

// A table recordset: all records of one table in table order (its data pages
// in page order, rows in slot order, overflow rows followed).
class Recordset {
 public:
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  const std::vector<ColumnInfo>& columns() const;
  const std::string& table_name() const;

  // The number of records in the table.
  std::int64_t RecordCount() const;
  // Positions on the first record; throws kNoCurrentRecord on an empty table.
  void MoveFirst();
  // Positions on the next record, or past the last (EOF() becomes true).
  // Throws kNoCurrentRecord when already past the last.
  void MoveNext();
  bool EOF_() const;

  // The current record's bookmark; throws kNoCurrentRecord without one.
  Bookmark GetBookmark() const;
  // Where to cut the table into parts that recordsets of several Databases
  // read at once (each from its Seek to the next part's start): the bookmark
  // each part after the first begins at, one per `pages` of the table's
  // data pages, ascending. Reads only the table's page map; a bookmark here
  // need not be a record's. Empty for a table of `pages` pages or fewer.
  std::vector<Bookmark> PartStarts(std::size_t pages);
  // Makes current the first live record at or after `at` in table order
  // (`at` need not be a record's bookmark); EOF_() when there is none.
  void Seek(Bookmark at);
  // Makes the record with `bookmark` current. Throws kNoCurrentRecord when
  // no live record of this table has it.
  void SetBookmark(Bookmark bookmark);
  // The bookmark of the record the latest Update added or changed (DAO's
  // LastModified); throws kNoCurrentRecord before the first.
  Bookmark LastModified() const;

  // Field by position 0..columns().size()-1; throws kInvalidArgument outside.
  Field Fields(int position);
  // Fields(position).Value() without a copy, for scans: the text stays valid
  // until this recordset moves to another record, changes, or closes.
  std::optional<std::string_view> ValueView(int position);
  // Appends the text Fields(position).Value() gives to `out`; false, with
  // nothing appended, for null. For exports that build their output in one
  // buffer.
  bool AppendValue(int position, TextBuffer& out);
  // A digest of everything the current record's values are read from: its
  // bookmark, its row, its long values and the table's definition. Equal
  // digests give equal values, so a reader that keeps what it read can tell
  // whether the file still holds it. Throws kNoCurrentRecord, kDamaged.
  Digest128 RecordDigest();

  // Reads field `position` of every record, in table order, and hands each
  // record's bookmark and value (as Value() gives it; nullopt for null) to
  // `each`; the view is valid during that call only. One committed state for
  // the whole scan: a read scope of its own, or the read transaction under
  // way. It reads only the table's own pages (and, for a memo, its long
  // values), decodes only that field, and leaves the current record as it
  // was. For fills and searches that need one field of every record; `each`
  // must not change the database. Returns the number of records. Throws
  // kInvalidArgument for a position the table lacks, kDamaged (then `each`
  // has seen the records before the damage).
  std::int64_t ScanField(
      int position, const std::function<void(Bookmark, std::optional<std::string_view>)>& each);

  // Opens a new record for change; its fields start null.
  void AddNew();
  // Opens the current record for change; throws kNoCurrentRecord.
  void Edit();
  // Writes the record opened by AddNew or Edit, atomically and durably: when
  // Update returns, the change is on disk; when it throws, nothing changed.
  // After AddNew the current record is unchanged; after Edit it is the
  // edited record.
  void Update();
  // Removes the current record, atomically and durably. Afterwards there is
  // no current record until MoveNext or MoveFirst.
  void Delete();
  // Throws kNotOpen when already closed.
  void Close();
  bool is_open() const;

 private:
  friend class Database;
  friend class Field;
  explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
  std::unique_ptr<RecordsetImpl> impl_;
};

// A field definition of a table not yet created.
struct FieldDef {
  std::string Name;
  ColumnType Type;
  int Size;  // characters for text; 0 means the default, 255
};

class TableDef {
 public:
  class FieldList {
   public:
    // Adds the field after those appended before.
    void Append(const FieldDef& field) { items_.push_back(field); }
    const std::vector<FieldDef>& items() const { return items_; }

   private:
    std::vector<FieldDef> items_;
  };

  explicit TableDef(std::string name) : Name(std::move(name)) {}
  // Text (kText) or memo (kMemo) fields; size 0 gives text the default 255.
  FieldDef CreateField(const std::string& name, ColumnType type, int size = 0) const {
    return FieldDef{name, type, size};
  }
  FieldList& Fields() { return fields_; }
  const FieldList& Fields() const { return fields_; }

  std::string Name;

 private:
  FieldList fields_;
};

// One committed state for the length of a scan. While it lives, every read
// through its Database and that Database's recordsets sees the file as it
// was when it began, even when other programs change it meanwhile: their
// changes wait for it to end (and give up with kLocked after their wait of
// about 10 s). A scan inside one also pays for one lock instead of one per
// call. Hold it for one scan (an export, a tree fill, finding a record),
// never while the program waits for the user; the next read after it ends
// sees whatever others committed meanwhile. It nests. A change through the
// same Database while one lives throws kInvalidArgument.
class ReadTransaction {
 public:
  // One that holds nothing, as after End().
  ReadTransaction();
  ReadTransaction(ReadTransaction&&) noexcept;
  ReadTransaction& operator=(ReadTransaction&&) noexcept;
  ~ReadTransaction();
  // Ends it early (the destructor does nothing more).
  void End();
  bool active() const { return hold_ != nullptr; }

 private:
  friend class Database;
  explicit ReadTransaction(std::unique_ptr<ReadHold> hold);
  std::unique_ptr<ReadHold> hold_;
};

class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The tables of the catalog (DAO's TableDefs collection).
  class TableDefList {
   public:
    // Every table name, system tables included, ordered by name ignoring case
    // (as Access lists them); ties keep catalog order.
    std::vector<std::string> names() const;
    // Creates the table in the file. Throws kNameTaken, kInvalidName (the
    // message says why), kReadOnly.
    void Append(const TableDef& def);
    // Removes the table and all its records. Throws kNoSuchTable, kInUse.
    void Delete(const std::string& name);

   private:
    friend class Database;
    explicit TableDefList(DatabaseImpl* db) : db_(db) {}
    DatabaseImpl* db_;
  };

  TableDefList TableDefs();

  // Opens a table recordset. Throws kNoSuchTable. The recordset keeps the
  // database's file open even after this Database is closed or destroyed.
  std::unique_ptr<Recordset> OpenRecordset(const std::string& table);

  TableDef CreateTableDef(const std::string& name) const { return TableDef(name); }

  // 3 for Jet 3 (Access 97), 4 for Jet 4 (Access 2000-2003).
  int jet_version() const;

  // The file's mark now (the shared lock for a moment, as any read).
  CommitMark Mark();
  // The file's marks just before and just after the latest change this
  // Database committed (an Update, a Delete, TableDefs' Append or Delete, or
  // CommitTrans), both taken while that change held the file locked: when
  // `before` equals a mark taken earlier, no other change came in between.
  // nullopt before the first change and after a change that failed.
  struct ChangeMarks {
    CommitMark before;
    CommitMark after;
  };
  std::optional<ChangeMarks> LastChange() const;

  // DAO's transaction: every Update and Delete between BeginTrans and
  // CommitTrans is one atomic change, written by CommitTrans; Rollback (or
  // Close, or destroying the Database) forgets them. The file stays locked
  // for changes by others until the transaction ends. Throws
  // kInvalidArgument when none (or already one) is under way; CommitTrans
  // throws what Update would, and then nothing was written.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  // The memory a transaction's changed pages may take (bytes; a few MB
  // unless set). Past it, between two Updates, they go to the file ahead of
  // CommitTrans, journalled so that Rollback or a crash still undoes them;
  // the file stays locked for others meanwhile, as for any transaction.
  void SetTransactionMemory(std::size_t bytes);

  // Begins a read transaction (above). Throws kLocked when another program's
  // change does not end within the wait, kNotOpen.
  ReadTransaction BeginRead();

  // Throws kNotOpen when already closed.
  void Close();
  bool is_open() const;

  DatabaseImpl& impl() { return *impl_; }

 private:
  friend std::unique_ptr<Database> OpenDatabase(const std::string&, bool, bool, const std::string&,
                                                Env*);
  explicit Database(std::shared_ptr<DatabaseImpl> impl);
  std::shared_ptr<DatabaseImpl> impl_;
};

// Opens `name` (".mdb" is added to a name without an extension). `connect` is
// a DAO connect string; its ";Pwd=" key, which runs to the end of the string
// (";" and all), is compared whole with the database password (a database
// without one opens with any password). Reads only the
// header and the catalog. Throws kFileMissing, kNotADatabase,
// kUnsupportedVersion, kWrongPassword, kLocked, kDamaged.
std::unique_ptr<Database> OpenDatabase(const std::string& name, bool exclusive = false,
                                       bool read_only = false, const std::string& connect = "",
                                       Env* env = nullptr);

// Creates a new, empty Jet 4 database at `path`, with `password` when not
// empty. The file appears whole or not at all, and never in place of a file
// that exists, even one made meanwhile by another program. Throws
// kNameTaken when the file exists, kInvalidArgument for a password the file
// cannot hold (see password_problem), kIoError.
void CreateDatabase(const std::string& path, const std::string& password = "", Env* env = nullptr);

// Why `password` cannot be a database password, as a sentence ("A database
// password is at most 20 characters long."); empty when it can. The file
// holds at most 20 UTF-16 code units (a character beyond U+FFFF takes two),
// never U+0000, so such a password can never be the right one either.
std::string password_problem(const std::string& password);

}  // namespace jet
