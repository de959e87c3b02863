/*
 * Turns a stream of bytes into CSV records, one for each call of next(), and throws jet::Error at
 * the first thing it refuses. Characters pass through a lookahead of one: decode() fills it with a
 * checked code point and its bytes, peek() shows it, and take() empties it and counts lines. A
 * caller reads the header under the built-in limits, then calls set_limits() for the rows; a table
 * line brings the header limits back.
 */
#include "tools/savorin-db/csv_reader.h"

#include <cstdio>

#include "store/jet/error.h"
#include "store/recipe_io/recipe_import.h"
#include "tools/savorin-db/language.h"

namespace savorin_db {

namespace {

std::string hex_byte(unsigned b) {
  char s[8];
  std::snprintf(s, sizeof s, "0x%02X", b & 0xFF);
  return s;
}

}  // namespace

// Only the stream's buffer is kept and read directly, so the stream must outlive the reader, and
// its own eof and fail flags are not set.
CsvReader::CsvReader(std::istream& in, std::string name)
    : in_(in.rdbuf()), name_(std::move(name)), limits_() {
  header_limits();
}

void CsvReader::header_limits() {
  limits_.assign(255, Limit{64, i18n("A column name is at most 64 characters long.")});
}

void CsvReader::set_limits(std::vector<Limit> limits, bool count_utf16) {
  limits_ = std::move(limits);
  count_utf16_ = count_utf16;
}

void CsvReader::fail(const std::string& what, bool with_column) const {
  const std::string where =
      with_column ? i18n("%1, line %2, column %3: %4",
                         {name_, std::to_string(line_), std::to_string(field_ + 1), what})
                  : i18n("%1, line %2: %3", {name_, std::to_string(line_), what});
  throw jet::Error(jet::ErrorCode::kInvalidArgument, where);
}

// Callers pass the byte that began the sequence, even when a later one is at fault: a Latin-1 "é"
// before a space is reported as 0xE9.
void CsvReader::not_utf8(unsigned b) const {
  fail(i18n("the byte %1 does not begin a UTF-8 character. Save the file as UTF-8 text.",
            {hex_byte(b)}),
       true);
}

void CsvReader::decode() {
  peeked_ = true;
  bytes_.clear();
  const int first = in_->sbumpc();
  if (first == std::char_traits<char>::eof()) {
    cp_ = kEnd;
    return;
  }
  const unsigned b = static_cast<unsigned>(first);
  bytes_.push_back(static_cast<char>(b));
  if (b < 0x80 && savorin::recipe_io::is_refused_character(b)) {
    fail(savorin::recipe_io::refused_characters(bytes_), true);
  }
  if (b < 0x80) {
    cp_ = static_cast<int>(b);
  } else {
    int extra;
    unsigned cp;
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      not_utf8(b);
    }
    for (int k = 0; k < extra; ++k) {
      const int d = in_->sgetc();
      if (d == std::char_traits<char>::eof() || (static_cast<unsigned>(d) & 0xC0) != 0x80) {
        not_utf8(b);
      }
      in_->sbumpc();
      bytes_.push_back(static_cast<char>(d));
      cp = (cp << 6) | (static_cast<unsigned>(d) & 0x3F);
    }
    static constexpr unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end. The bytes C0 AF give 0x2F,
    // below the 0x80 that a two-byte form must reach.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) not_utf8(b);
    cp_ = static_cast<int>(cp);
  }
  if (at_start_) {
    at_start_ = false;
    // at_start_ is cleared before this call, so a second mark is kept as an ordinary character.
    if (cp_ == 0xFEFF) decode();  // the byte-order mark of UTF-8
  }
}

int CsvReader::peek() {
  if (!peeked_) decode();
  return cp_;
}

void CsvReader::take(std::string* to) {
  peek();
  if (cp_ == kEnd) return;
  if (to) to->append(bytes_);
  if (cp_ == '\n') ++line_;
  peeked_ = false;
}

void CsvReader::add_to(CsvValue& v, std::size_t index, std::size_t& count, const CsvRecord& rec) {
  // Counted before the character is taken, so an overlong value is refused without reading the
  // rest. With a limit of 64 and UTF-16 counting, 32 emoji fit and the 33rd makes 66.
  count += count_utf16_ && cp_ >= 0x10000 ? 2 : 1;
  if (count > limits_[index].most) {
    throw jet::Error(
        jet::ErrorCode::kInvalidArgument,
        i18n("%1, line %2: %3", {name_, std::to_string(rec.line), limits_[index].refusal}));
  }
  take(&v.text);
}

// "[NAME]" up to the line's end; a table's name has at most 64 characters.
void CsvReader::read_table_start(CsvRecord& rec) {
  rec.table_start = true;
  CsvValue name;
  take();
  for (int c = peek(); c != kEnd && c != '\n' && c != '\r'; c = peek()) {
    // 64 characters of up to four bytes and the closing bracket make 257 bytes, so a valid name
    // never reaches this stop, while an endless line is not gathered whole.
    if (name.text.size() > 4 * 65) break;
    take(&name.text);
  }
  if (name.text.empty() || name.text.back() != ']' || name.text.size() == 1) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     i18n("%1, line %2: %3",
                          {name_, std::to_string(rec.line),
                           i18n("a line starting with \"[\" names a table, as \"[Soups]\".")}));
  }
  name.text.pop_back();
  rec.values.push_back(std::move(name));
  if (peek() == '\r') take();
  if (peek() == '\n') take();
  header_limits();
}

bool CsvReader::next(CsvRecord& rec) {
  for (;;) {
    if (peek() == kEnd) return false;
    rec.line = line_;
    rec.values.clear();
    rec.table_start = false;
    // Only a file that starts by naming its table names tables: in another,
    // a bare value may start with a bracket.
    const bool first = first_record_;
    // Cleared even if this line turns out blank, so a bracket after a leading blank line is an
    // ordinary value.
    first_record_ = false;
    if (peek() == '[' && (first || named_tables_)) {
      named_tables_ = true;
      read_table_start(rec);
      return true;
    }
    for (;;) {
      const std::size_t index = rec.values.size();
      // Checked before the value is read, which also keeps add_to's index valid. A trailing comma
      // counts: "a,b," under two columns is refused.
      if (index >= limits_.size()) {
        const std::size_t n = limits_.size();
        throw jet::Error(
            jet::ErrorCode::kInvalidArgument,
            i18n("%1, line %2: %3",
                 {name_, std::to_string(rec.line),
                  i18np("it has more values than the %1 column the header names.",
                        "it has more values than the %1 columns the header names.", n)}));
      }
      CsvValue v;
      std::size_t count = 0;
      if (peek() == '"') {
        v.quoted = true;
        take();
        for (;;) {
          const int c = peek();
          if (c == kEnd) {
            throw jet::Error(jet::ErrorCode::kInvalidArgument,
                             i18n("%1: the quoted value that starts on line %2 never ends.",
                                  {name_, std::to_string(rec.line)}));
          }
          if (c == '"') {
            take();
            // A second quote stays in the lookahead and is added below as one character, so "a""b"
            // yields a"b.
            if (peek() != '"') break;
          }
          add_to(v, index, count, rec);
        }
        const int c = peek();
        if (c != kEnd && c != ',' && c != '\n' && c != '\r') {
          fail(i18n("text follows a closing quote; double the quotes inside a value."), false);
        }
      } else {
        for (int c = peek(); c != kEnd && c != ',' && c != '\n' && c != '\r'; c = peek()) {
          add_to(v, index, count, rec);
        }
      }
      rec.values.push_back(std::move(v));
      if (peek() != ',') break;
      take();
      // take() has not decoded the next character yet, so an encoding fault there is reported with
      // the new value's number.
      ++field_;
    }
    if (peek() == '\r') take();
    if (peek() == '\n') take();
    field_ = 0;  // before the next line's first character is decoded
    // A blank line holds no record.
    if (!(rec.values.size() == 1 && !rec.values[0].quoted && rec.values[0].text.empty())) {
      return true;
    }
  }
}

}  // namespace savorin_db
