#include "store/recipe_io/recipe_import.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "store/jet/error.h"
#include "store/jet/value_text.h"
#include "store/recipe_bas.h"

namespace savorin::recipe_io {

namespace {

constexpr int kFields = 4;
// A field of this size has the engine's default, a limit of Savorin's own.
constexpr int kDefaultTextChars = 255;

void rollback_quietly(jet::Database& db) noexcept {
  try {
    db.Rollback();
  } catch (...) {
  }
}

class Adder {
 public:
  Adder(jet::Database& db, jet::Recordset& rs, ImportResult& result)
      : rs_(rs), jet4_(db.jet_version() == 4), result_(result) {
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
      if (auto name = rs.Fields(0).Value()) taken_.insert(trim_spaces(*name));
    }
  }

  void add(const SourceItem& item, std::size_t index) {
    const Recipe& r = item.recipe;
    ImportNote note{item.line, index, trim_spaces(r.name), {}};
    std::string why;
    for (const std::string* field : {&r.name, &r.author, &r.ingredients, &r.instructions}) {
      if (why.empty()) why = refused_characters(*field);
    }
    if (!why.empty()) {
      std::erase(note.name, '\0');  // the message names it
      note.text = why;
      result_.skipped.push_back(std::move(note));
      return;
    }
    std::string base = note.name.empty() ? std::string(kUntitled) : note.name;
    auto name = fitted(0, base, why);
    auto author = name ? fitted(1, trim_spaces(r.author), why) : std::nullopt;
    if (!name || !author || !fits(2, r.ingredients, why) || !fits(3, r.instructions, why)) {
      note.text = why;
      result_.skipped.push_back(std::move(note));
      return;
    }
    if (*name != base) result_.shortened.push_back({item.line, index, note.name, field_name(0)});
    if (*author != trim_spaces(r.author)) {
      result_.shortened.push_back({item.line, index, note.name, field_name(1)});
    }
    const std::string unique = unique_name(*name);
    if (unique != *name) result_.renamed.push_back({item.line, index, note.name, unique});

    rs_.AddNew();
    rs_.Fields(0).SetValue(stored_form(unique));
    rs_.Fields(1).SetValue(stored_form(*author));
    rs_.Fields(2).SetValue(stored_form(r.ingredients));
    rs_.Fields(3).SetValue(stored_form(r.instructions));
    rs_.Update();
    taken_.insert(unique);
    ++result_.added;
  }

 private:
  std::string field_name(int f) { return rs_.Fields(f).info().name; }

  // Whether the field takes the value; why not, and the error's code, when not.
  bool fits(int f, const std::string& value, std::string& why, jet::ErrorCode* code = nullptr) {
    try {
      rs_.Fields(f).Check(stored_form(value));
      return true;
    } catch (const jet::Error& e) {
      why = e.what();
      if (code) *code = e.code();
      return false;
    }
  }

  // Characters the field counts for one code point.
  std::size_t units(char32_t cp) const { return jet4_ && cp > 0xFFFF ? 2 : 1; }

  // The longest start of `text` that takes at most `budget` of the field's
  // characters, cut at a word when one ends near the limit.
  std::string cut(const std::string& text, std::size_t budget) const {
    std::size_t used = 0, i = 0;
    while (i < text.size()) {
      char32_t cp = 0xFFFD;
      std::size_t n = jet::decode_utf8_at(text, i, cp);
      if (!n) n = 1;
      if (used + units(cp) > budget) break;
      used += units(cp);
      i += n;
    }
    std::string out = text.substr(0, i);
    if (i < text.size() && text[i] != ' ') {
      const auto space = out.rfind(' ');
      if (space != std::string::npos && space > 0 && out.size() - space < 20) out.resize(space);
    }
    return trim_spaces(out);
  }

  std::size_t limit(int f) { return static_cast<std::size_t>(rs_.Fields(f).info().max_chars); }

  // The value as the field takes it: whole, or cut when it is too long for
  // a field of the default size; nullopt (and why) when it cannot be stored.
  std::optional<std::string> fitted(int f, const std::string& value, std::string& why) {
    jet::ErrorCode code = jet::ErrorCode::kInvalidArgument;
    if (fits(f, value, why, &code)) return value;
    const jet::ColumnInfo& info = rs_.Fields(f).info();
    if (code != jet::ErrorCode::kValueTooLong || info.type != jet::ColumnType::kText ||
        info.max_chars < kDefaultTextChars) {
      return std::nullopt;
    }
    // One character goes to the stored form's closing space.
    std::string shorter = cut(value, limit(f) - 1);
    if (!fits(f, shorter, why)) return std::nullopt;
    return shorter;
  }

  std::string unique_name(const std::string& name) {
    if (!taken_.count(name)) return name;
    std::size_t& n = next_suffix_[name];
    if (n < 2) n = 2;
    for (;; ++n) {
      const std::string suffix = " (" + std::to_string(n) + ")";
      std::string why;
      std::string base = name;
      if (!fits(0, base + suffix, why)) {
        const std::size_t room = limit(0) > suffix.size() + 1 ? limit(0) - suffix.size() - 1 : 0;
        base = cut(name, room);
      }
      std::string candidate = base + suffix;
      if (!taken_.count(candidate)) {
        ++n;
        return candidate;
      }
    }
  }

  jet::Recordset& rs_;
  bool jet4_;
  ImportResult& result_;
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, std::size_t> next_suffix_;
};

void check_category(jet::Recordset& rs, const std::string& category) {
  const auto& cols = rs.columns();
  bool ok = cols.size() >= kFields;
  for (int f = 0; ok && f < kFields; ++f) {
    ok = cols[f].type == jet::ColumnType::kText || cols[f].type == jet::ColumnType::kMemo;
  }
  if (!ok) {
    throw jet::Error(
        jet::ErrorCode::kInvalidArgument,
        "The table " + category + " is not a recipe category: its first four fields are not text.");
  }
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A reason as the end of a sentence.
std::string sentence(const std::string& text) {
  return !text.empty() && text.back() == '.' ? text : text + ".";
}

std::string where(const ImportNote& note) {
  std::string w =
      note.line > 0 ? "line " + std::to_string(note.line) : "recipe " + std::to_string(note.index);
  if (!note.name.empty()) w += ", \"" + note.name + "\"";
  return w;
}

}  // namespace

bool is_refused_character(char32_t cp) {
  return cp == 0;
}

std::string refused_characters(std::string_view text) {
  for (char c : text) {
    if (is_refused_character(static_cast<unsigned char>(c))) {
      return "it holds a NUL character (byte 0), which a value cannot hold.";
    }
  }
  return {};
}

ImportResult import_recipes(jet::Database& db, const std::string& category, RecipeSource& source,
                            const ImportProgressFn& progress) {
  if (is_skipped_table(category)) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     category + " is a system table of the database, not a category.");
  }
  auto rs = db.OpenRecordset(category);
  check_category(*rs, category);

  ImportResult result;
  std::size_t read = 0;
  db.BeginTrans();
  try {
    Adder adder(db, *rs, result);
    SourceItem item;
    while (source.next(item)) {
      ++read;
      if (item.skipped) {
        result.skipped.push_back({item.line, read, item.name, item.reason});
      } else {
        adder.add(item, read);
      }
      if (progress && !progress({read, source.bytes_read(), source.bytes_total()})) {
        throw Stopped();
      }
    }
    if (read == 0 || result.added == 0) {
      rollback_quietly(db);
    } else {
      db.CommitTrans();
    }
  } catch (const Stopped&) {
    // Asked by the progress, or by the source's reader between recipes.
    rollback_quietly(db);
    ImportResult cancelled;
    cancelled.cancelled = true;
    return cancelled;
  } catch (const jet::Error& e) {
    rollback_quietly(db);
    throw jet::Error(e.code(), std::string(e.what()) + " Nothing was imported.");
  } catch (const std::exception& e) {
    rollback_quietly(db);
    throw jet::Error(jet::ErrorCode::kIoError, std::string(e.what()) + " Nothing was imported.");
  }
  if (read == 0) throw jet::Error(jet::ErrorCode::kInvalidArgument, source.nothing_found());
  return result;
}

std::string describe_import(const ImportResult& result, const std::string& category,
                            std::size_t max_notes) {
  if (result.cancelled) return "The import was cancelled; nothing was added to " + category + ".";
  std::string out = result.added == 0
                        ? "No recipe was added to " + category + "."
                        : plural(result.added, "recipe", "recipes") + " added to " + category + ".";
  std::size_t listed = 0;
  auto list = [&](const std::vector<ImportNote>& notes, const std::string& heading, auto&& line) {
    if (notes.empty()) return;
    out += "\n\n" + heading;
    for (const auto& note : notes) {
      if (listed++ >= max_notes) continue;
      out += "\n" + line(note);
    }
  };
  list(result.skipped, plural(result.skipped.size(), "recipe", "recipes") + " skipped:",
       [](const ImportNote& n) { return where(n) + ": " + sentence(n.text); });
  list(result.renamed,
       plural(result.renamed.size(), "recipe", "recipes") +
           " renamed, because the category holds the name already:",
       [](const ImportNote& n) { return where(n) + " is now \"" + n.text + "\"."; });
  list(result.shortened,
       plural(result.shortened.size(), "value", "values") + " cut to fit their fields:",
       [](const ImportNote& n) { return where(n) + ": " + n.text + "."; });
  if (listed > max_notes) out += "\n\n... and " + std::to_string(listed - max_notes) + " more.";
  return out;
}

}  // namespace savorin::recipe_io
