#pragma once

// CSV in the shape `export` writes, read one record at a time: memory holds
// only the record being read, however long the input. What cannot be stored
// is refused as soon as it is seen, with the file, line and column: bytes
// that are not UTF-8, NUL characters, a value longer than its column may
// hold (before the rest of it is read), more values than the header names.
// A UTF-8 byte-order mark at the start is skipped.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace savorin_db {

// One CSV value: quoted values are text even when empty; a bare empty value
// is null, as export prints it.
struct CsvValue {
  std::string text;  // UTF-8
  bool quoted = false;
};

struct CsvRecord {
  int line = 0;  // where it starts, 1-based
  std::vector<CsvValue> values;
  // A "[TABLE]" line: the rows after it, from their header on, are TABLE's
  // (values[0] holds the name).
  bool table_start = false;
};

class CsvReader {
 public:
  // How long one value may be, and the sentence that refuses a longer one.
  struct Limit {
    std::size_t most;     // characters (see count_utf16)
    std::string refusal;  // "Name is at most 255 characters long."
  };

  // `name` is how messages call the input (its path).
  CsvReader(std::istream& in, std::string name);

  // The limits of the values of the records read from now on, by position;
  // a record with more values than there are limits is refused. Until the
  // first call: at most 255 values of at most 64 characters each, as column
  // names are. count_utf16: a character beyond U+FFFF counts as two (what
  // Jet 4 text sizes count).
  void set_limits(std::vector<Limit> limits, bool count_utf16);

  // The next record, false at the end of the input. Blank lines hold no
  // record. Throws jet::Error(kInvalidArgument) with the reason, in full
  // sentences, starting with "NAME, line L" (and the value's number in its
  // record, "column C", for encoding faults). In a file whose first line is
  // "[TABLE]", each such line is returned as a table start, after which the
  // limits are those of a header again.
  bool next(CsvRecord& record);

  const std::string& name() const { return name_; }

 private:
  static constexpr int kEnd = -1;
  // The next character (a code point), without taking it; kEnd at the end.
  int peek();
  // Takes the character peek() returned, appending its UTF-8 bytes to `to`.
  void take(std::string* to = nullptr);
  void decode();
  [[noreturn]] void fail(const std::string& what, bool with_column) const;
  [[noreturn]] void not_utf8(unsigned byte) const;
  void add_to(CsvValue& v, std::size_t index, std::size_t& count, const CsvRecord& rec);
  void read_table_start(CsvRecord& rec);
  void header_limits();

  std::streambuf* in_;
  std::string name_;
  std::vector<Limit> limits_;
  bool count_utf16_ = true;
  // The character peeked at: its code point (or kEnd), its bytes, where it is.
  bool peeked_ = false;
  int cp_ = kEnd;
  std::string bytes_;
  int line_ = 1;
  std::size_t field_ = 0;  // the value being read, 0-based, in its record
  bool at_start_ = true;
  bool first_record_ = true;
  bool named_tables_ = false;
};

}  // namespace savorin_db
