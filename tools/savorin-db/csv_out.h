#pragma once

// The CSV of an export, as mdb-export writes it: built in a buffer that goes
// out in large blocks, or kept whole for a part read on another thread.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "store/jet/database.h"
#include "store/jet/text_buffer.h"
#include "tools/savorin-db/language.h"

namespace savorin_db {

// mdb-export quotes text-like values and leaves numbers bare.
inline bool quoted(jet::ColumnType t) {
  switch (t) {
    case jet::ColumnType::kText:
    case jet::ColumnType::kMemo:
    case jet::ColumnType::kDateTime:
    case jet::ColumnType::kBinary:
    case jet::ColumnType::kOle:
    case jet::ColumnType::kGuid:
    case jet::ColumnType::kComplex:
      return true;
    default:
      return false;
  }
}

// Values are decoded straight into the buffer, and quotes inside a value
// (rare) doubled after. With no file it only collects.
class CsvOut {
 public:
  explicit CsvOut(std::FILE* to) : to_(to) {}
  // Collects into `room`, a buffer given back to be filled again.
  explicit CsvOut(jet::TextBuffer room) : to_(nullptr), buf_(std::move(room)) { buf_.clear(); }
  // The records built before a failure still go out, as they would have
  // row by row; half a record does not.
  ~CsvOut() {
    if (!to_) return;
    buf_.truncate(records_end_);
    try {
      flush();
    } catch (const jet::Error&) {
    }
  }

  void raw(std::string_view s) { buf_.append(s.data(), s.size()); }
  void raw(char c) { buf_.push_back(c); }
  void value(jet::Recordset& rs, int position, bool quote) {
    if (!quote) {
      rs.AppendValue(position, buf_);
      return;
    }
    const std::size_t open = buf_.size();
    buf_.push_back('"');
    if (!rs.AppendValue(position, buf_)) {
      buf_.truncate(open);  // null: nothing at all
      return;
    }
    const std::size_t from = open + 1;
    if (std::memchr(buf_.data() + from, '"', buf_.size() - from)) double_quotes(from);
    buf_.push_back('"');
  }
  // At the end of a record.
  void end_record() {
    buf_.push_back('\n');
    records_end_ = buf_.size();
    if (to_ && buf_.size() >= kFlushAt) flush();
  }
  void flush() { write(buf_); }
  // What is built so far goes out, then `records` (whole records).
  void put(jet::TextBuffer& records) {
    flush();
    write(records);
  }
  // The records collected, without a record begun after them.
  jet::TextBuffer take() {
    buf_.truncate(records_end_);
    records_end_ = 0;
    jet::TextBuffer records = std::move(buf_);
    buf_ = jet::TextBuffer();
    return records;
  }

 private:
  // Small enough to stay in the processor's cache between flushes.
  static constexpr std::size_t kFlushAt = 1 << 17;

  void write(jet::TextBuffer& b) {
    if (b.size() && std::fwrite(b.data(), 1, b.size(), to_) != b.size()) {
      throw jet::Error(jet::ErrorCode::kIoError, i18n("The CSV could not be written out."));
    }
    b.clear();
    if (&b == &buf_) records_end_ = 0;
  }

  void double_quotes(std::size_t from) {
    const std::string text(buf_.data() + from, buf_.size() - from);
    buf_.truncate(from);
    for (char c : text) {
      if (c == '"') buf_.push_back('"');
      buf_.push_back(c);
    }
  }

  std::FILE* to_;
  jet::TextBuffer buf_;
  std::size_t records_end_ = 0;  // in buf_, after the last whole record
};

// The records of `rs` from the current one on, up to the one at bookmark
// `until` (excluded) or the end; `quote` per column.
inline void write_records(jet::Recordset& rs, const std::vector<bool>& quote, CsvOut& out,
                          std::optional<jet::Bookmark> until = std::nullopt) {
  while (!rs.EOF_() && (!until || rs.GetBookmark() < *until)) {
    for (std::size_t i = 0; i < quote.size(); ++i) {
      if (i) out.raw(',');
      out.value(rs, static_cast<int>(i), quote[i]);
    }
    out.end_record();
    rs.MoveNext();
  }
}

// The lines before a table's records: "[TABLE]" when `named` (Jet names
// hold no brackets, so no header or row of numbers looks like it; import
// reads it as the start of the table's rows), then the column names.
inline void write_table_head(jet::Recordset& rs, bool named, CsvOut& out) {
  if (named) {
    out.raw('[');
    out.raw(rs.table_name());
    out.raw(']');
    out.end_record();
  }
  const auto& cols = rs.columns();
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i) out.raw(',');
    out.raw(cols[i].name);
  }
  out.end_record();
}

inline std::vector<bool> quoted_columns(const jet::Recordset& rs) {
  std::vector<bool> quote;
  for (const auto& c : rs.columns()) quote.push_back(quoted(c.type));
  return quote;
}

}  // namespace savorin_db
