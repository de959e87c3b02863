/*
 * Stores the recipes a RecipeSource yields in category tables and words the report on it.
 * import_recipes works inside one transaction: for each item Targets picks a table's Adder, which
 * refuses unfit text, finds duplicates, shortens and renames, then adds the row. They all record
 * into one ImportResult, which describe_import later turns into sentences through Wording. A dry
 * run takes the same path without the transaction, the new tables and the stored rows. A cancel,
 * an error or a run that added nothing ends in a rollback.
 */
#include "store/recipe_io/recipe_import.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "store/category_schema.h"
#include "store/jet/error.h"
#include "store/jet/value_text.h"
#include "store/recipe_bas.h"

namespace savorin::recipe_io {

namespace {

// Fields are used by position: 0 name, 1 author, 2 ingredients, 3 instructions.
constexpr int kFields = 4;
// A field of this size has the engine's default, a limit of Savorin's own.
constexpr int kDefaultTextChars = 255;

// Called where another outcome is already on its way to the caller; an exception from Rollback
// must not take its place.
void rollback_quietly(jet::Database& db) noexcept {
  try {
    db.Rollback();
  } catch (...) {
  }
}

// What makes two recipes the same: name, ingredients and instructions as
// stored, apart from the blanks around them.
struct Sameness {
  std::string name, ingredients, instructions;
  Sameness(const std::string& n, const std::string& i, const std::string& s)
      : name(trim_spaces(n)), ingredients(trim_spaces(i)), instructions(trim_spaces(s)) {}
  // Compares the trimmed texts byte for byte, so "eggs" and "Eggs" differ. The author plays no
  // part: the same recipe under another author counts as the same.
  bool operator==(const Sameness&) const = default;
  // Each step multiplies before mixing in the next field, so the order of the fields matters.
  // Equal hashes do not prove equal recipes.
  std::uint64_t hash() const {
    const std::hash<std::string> h;
    std::uint64_t v = h(name);
    v = v * 1000003u ^ h(ingredients);
    return v * 1000003u ^ h(instructions);
  }
};

// Adds recipes to one table. The constructor reads the rows already there once; after that add
// keeps taken_ and present_ in step with what it stores, so a repeat within the same source is
// found too. The recordset and the result are held by reference and must outlive it.
class Adder {
 public:
  // `existing` false for a table a dry run would make: nothing in it yet.
  Adder(jet::Database& db, jet::Recordset& rs, ImportResult& result, std::string category,
        bool existing, bool dry_run)
      : rs_(rs),
        jet4_(db.jet_version() == 4),
        result_(result),
        category_(std::move(category)),
        dry_run_(dry_run) {
    // For a table a dry run would make, `rs` is the given category's recordset, lent for its field
    // limits; walking it here would take that category's recipes for this table's.
    if (!existing || rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
      std::string fields[kFields];
      // A Null field counts as empty text.
      for (int f = 0; f < kFields; ++f) fields[f] = rs.Fields(f).Value().value_or("");
      taken_.insert(trim_spaces(fields[0]));
      remember(fields[0], fields[2], fields[3], rs.GetBookmark());
    }
  }

  const std::string& category() const { return category_; }

  // Whether the recipe was stored (or, in a dry run, would be).
  bool add(const SourceItem& item, std::size_t index) {
    const Recipe& r = item.recipe;
    ImportNote note{item.line, index, trim_spaces(r.name), {}};
    std::string why;
    for (const std::string* field : {&r.name, &r.author, &r.ingredients, &r.instructions}) {
      // Keeps the reason of the first refused field; later ones do not overwrite it.
      if (why.empty()) why = refused_characters(*field);
    }
    if (!why.empty()) {
      std::erase(note.name, '\0');  // the message names it
      note.text = why;
      result_.skipped.push_back(std::move(note));
      return false;
    }
    // A recipe without a name is compared and stored under kUntitled, while its notes keep the
    // empty name and so refer to it by line or index.
    std::string base = note.name.empty() ? std::string(kUntitled) : note.name;
    const Sameness same(base, r.ingredients, r.instructions);
    const std::uint64_t key = same.hash();
    // Has to come before unique_name: a recipe stored earlier would find its own name taken and
    // come in again as "Eggs (2)".
    if (already_there(same, key)) {
      note.text = category_;
      result_.already_there.push_back(std::move(note));
      return false;
    }
    // The author is tried only once the name fits, and || stops at the first refusal, so `why` and
    // why_ belong to the same field. Name and author may come back cut; ingredients and
    // instructions are taken whole or the recipe is skipped.
    auto name = fitted(0, base, why);
    auto author = name ? fitted(1, trim_spaces(r.author), why) : std::nullopt;
    if (!name || !author || !fits(2, r.ingredients, why) || !fits(3, r.instructions, why)) {
      note.text = why;
      note.why = why_;
      result_.skipped.push_back(std::move(note));
      return false;
    }
    // The note's text is the field's name here, not a reason. One recipe can get a note for its
    // name and another for its author, so this list counts values, not recipes.
    if (*name != base) result_.shortened.push_back({item.line, index, note.name, field_name(0)});
    if (*author != trim_spaces(r.author)) {
      result_.shortened.push_back({item.line, index, note.name, field_name(1)});
    }
    // Comes after the cut, because two long names that differ only near the end can become equal
    // once shortened.
    const std::string unique = unique_name(*name);
    if (unique != *name) result_.renamed.push_back({item.line, index, note.name, unique});

    if (!dry_run_) {
      rs_.AddNew();
      rs_.Fields(0).SetValue(stored_form(unique));
      rs_.Fields(1).SetValue(stored_form(*author));
      rs_.Fields(2).SetValue(stored_form(r.ingredients));
      rs_.Fields(3).SetValue(stored_form(r.instructions));
      rs_.Update();
    }
    taken_.insert(unique);
    // Remembered in a dry run as well, so that its counts of duplicates match a real import; there
    // is no row to point to, hence kNotStored.
    remember(unique, r.ingredients, r.instructions, dry_run_ ? kNotStored : rs_.LastModified());
    // True for the first recipe added only, whichever table it went to.
    if (result_.added++ == 0) {
      result_.first_category = category_;
      result_.first_name = unique;
    }
    return true;
  }

 private:
  std::string field_name(int f) { return rs_.Fields(f).info().name; }

  // Whether the field takes the value; why not, and the error's code, when not.
  bool fits(int f, const std::string& value, std::string& why, jet::ErrorCode* code = nullptr) {
    // Leaves the judgement to the field's own Check and turns its exception into false. The
    // message goes to `why`, the translatable sentence to why_.
    try {
      rs_.Fields(f).Check(stored_form(value));
      return true;
    } catch (const jet::Error& e) {
      why = e.what();
      why_ = e.sentence();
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
      // A byte that does not decode still moves the loop on by one and counts as one character;
      // without this the loop would never end.
      if (!n) n = 1;
      if (used + units(cp) > budget) break;
      used += units(cp);
      i += n;
    }
    std::string out = text.substr(0, i);
    // If the cut falls inside a word, go back to the last space when that costs fewer than 20
    // bytes. With 254 bytes kept and the last space at 248 the loss is 6, so 248 remain; with the
    // space at 230 it would be 24, and the word is broken instead. A space at position 0 is
    // ignored, as cutting there would leave nothing.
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
    // Cutting helps only against a value that is too long, and only in a text field of 255
    // characters or more; any other refusal stands.
    if (code != jet::ErrorCode::kValueTooLong || info.type != jet::ColumnType::kText ||
        info.max_chars < kDefaultTextChars) {
      return std::nullopt;
    }
    // One character goes to the stored form's closing space.
    std::string shorter = cut(value, limit(f) - 1);
    // In a 255-character field the value was cut to 254. The field is asked again, since its Check
    // decides, not this arithmetic.
    if (!fits(f, shorter, why)) return std::nullopt;
    return shorter;
  }

  std::string unique_name(const std::string& name) {
    if (!taken_.count(name)) return name;
    // The counter is kept per name between calls, so many recipes of one name do not each count up
    // from 2 again. A new entry starts at 0 and is raised to 2, the first number given out.
    std::size_t& n = next_suffix_[name];
    if (n < 2) n = 2;
    for (;; ++n) {
      const std::string suffix = " (" + std::to_string(n) + ")";
      std::string why;
      std::string base = name;
      if (!fits(0, base + suffix, why)) {
        // Room for the name beside the suffix and the closing space: with a limit of 255 and "
        // (2)", which is 4 long, 255 - 4 - 1 = 250. The comparison keeps the unsigned subtraction
        // from wrapping when the suffix alone fills the field.
        const std::size_t room = limit(0) > suffix.size() + 1 ? limit(0) - suffix.size() - 1 : 0;
        base = cut(name, room);
      }
      std::string candidate = base + suffix;
      if (!taken_.count(candidate)) {
        // `n` refers to the stored counter, so the next call for this name starts after the number
        // just used.
        ++n;
        return candidate;
      }
    }
  }

  // Rows are kept by the hash of what makes them the same, and compared
  // whole only when it matches: memory stays with the book's size, not its
  // text. A dry run's own recipes are compared by hash alone; it stores
  // nothing, so a match by chance could at worst misreport.
  static constexpr jet::Bookmark kNotStored = ~jet::Bookmark(0);
  bool already_there(const Sameness& same, std::uint64_t key) {
    auto [it, end] = present_.equal_range(key);
    for (; it != end; ++it) {
      if (it->second == kNotStored) return true;
      // Moves the recordset's current row. Nothing in this class counts on the position
      // afterwards: the constructor's walk is over, and add starts its row with AddNew.
      rs_.SetBookmark(it->second);
      auto text = [&](int f) { return rs_.Fields(f).Value().value_or(""); };
      Sameness stored(text(0), text(2), text(3));
      if (stored == same) return true;
      // remember files a numbered row under its plain name too, so the match may have come from
      // that hash; the row is compared a second time without its number.
      stored.name = unsuffixed(stored.name);
      if (stored == same) return true;
    }
    return false;
  }

  // A name an import gave ("Eggs (2)") without its number: importing the
  // same recipe again finds it under the name the source gives.
  static std::string unsuffixed(const std::string& name) {
    // The shortest numbered ending, " (2)", has 4 characters.
    if (name.size() < 4 || name.back() != ')') return name;
    const auto open = name.rfind(" (");
    // At least one character must stand between the brackets: in "Eggs ()" open is 4 and the size
    // 7, and 4 + 3 > 6 returns the name as it is.
    if (open == std::string::npos || open + 3 > name.size() - 1) return name;
    // In "Eggs (2)" open is 4 and the size 8, so 8 - 4 - 3 = 1 character is taken from position 6,
    // and the result is "Eggs".
    const std::string digits = name.substr(open + 2, name.size() - open - 3);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return name;
    return name.substr(0, open);
  }

  // Files a recipe under the hash of its name and, when the name ends in a number, also under the
  // hash without it. One row can therefore have two entries, both leading to the same bookmark.
  void remember(const std::string& name, const std::string& ingredients,
                const std::string& instructions, jet::Bookmark where) {
    Sameness same(name, ingredients, instructions);
    present_.emplace(same.hash(), where);
    const std::string plain = unsuffixed(same.name);
    if (plain == same.name) return;
    same.name = plain;
    present_.emplace(same.hash(), where);
  }

  jet::Recordset& rs_;
  // Jet 4 keeps text as UTF-16, where a code point above 0xFFFF takes two units; `units` counts by
  // this.
  bool jet4_;
  ImportResult& result_;
  std::string category_;
  bool dry_run_;
  std::unordered_set<std::string> taken_;
  std::unordered_multimap<std::uint64_t, jet::Bookmark> present_;
  jet::Sentence why_;  // the last refusal's, for a translation of the reason
  std::unordered_map<std::string, std::size_t> next_suffix_;
};

// Rows are read and written by position, so the first four columns must all be text or memo;
// columns after them are not looked at. The loop runs only while `ok` holds, which keeps it from
// indexing past the end of a narrower table.
void check_category(jet::Recordset& rs, const std::string& category) {
  const auto& cols = rs.columns();
  bool ok = cols.size() >= kFields;
  for (int f = 0; ok && f < kFields; ++f) {
    ok = cols[f].type == jet::ColumnType::kText || cols[f].type == jet::ColumnType::kMemo;
  }
  if (!ok) {
    throw jet::Error(
        jet::ErrorCode::kInvalidArgument,
        jet::Sentence{"The table %1 is not a recipe category: its first four fields are not text.",
                      {category}});
  }
}

}  // namespace

bool is_refused_character(char32_t cp) {
  return cp == 0;
}

std::string refused_characters(std::string_view text) {
  for (char c : text) {
    // Looking at single bytes is enough: in UTF-8 a zero byte occurs only as the NUL character
    // itself.
    if (is_refused_character(static_cast<unsigned char>(c))) {
      return "it holds a NUL character (byte 0), which a value cannot hold.";
    }
  }
  return {};
}

namespace {

// Changes A to Z only; the bytes of letters outside ASCII stay as they are, so such letters still
// differ by case in the keys made from this.
std::string lower_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// A vector searched from the front keeps the kinds in the order they first came up, which is the
// order the report shows them in.
void count_in(std::vector<std::pair<std::string, std::size_t>>& counts, const std::string& key) {
  for (auto& [k, n] : counts) {
    if (k == key) {
      ++n;
      return;
    }
  }
  counts.emplace_back(key, 1);
}

// The tables recipes go into: the given category, and with source
// categories one per category the source names, made when missing.
class Targets {
 public:
  Targets(jet::Database& db, const std::string& category, ImportResult& result,
          const ImportOptions& options)
      : db_(db), result_(result), options_(options) {
    // Opened first, so an unusable category throws before any recipe is read. It also has to exist
    // before made(), which borrows its fields in a dry run.
    main_ = open(category, true);
    if (options.source_categories) {
      // The names as they stood before the import; tables made during it are found through
      // by_key_, which is asked first.
      for (const auto& name : db.TableDefs().names()) tables_.emplace(lower_ascii(name), name);
    }
  }

  Adder& for_item(const SourceItem& item) {
    if (!options_.source_categories || item.categories.empty()) return *main_->adder;
    const std::string wanted = trim_spaces(item.categories.front());
    if (wanted.empty()) return *main_->adder;
    const std::string key = lower_ascii(wanted);
    // The decision for a name is taken once, falling back to the given category included. Later
    // recipes of that category get the same Adder, and with it the same record of names and
    // duplicates.
    if (auto it = by_key_.find(key); it != by_key_.end()) return *it->second->adder;
    Target* t = main_;
    if (auto existing = tables_.find(key); existing != tables_.end()) {
      // A source category that bears a system table's name leaves `t` at the given category.
      if (!is_skipped_table(existing->second)) {
        try {
          t = open(existing->second, true);
        } catch (const jet::Error&) {
          t = main_;  // not a category: the recipe stays in the given one
        }
      }
    } else if (options_.dry_run) {
      t = made(wanted, nullptr);
    } else {
      try {
        db_.TableDefs().Append(savorin::category_table_def(db_, wanted));
        t = made(wanted, db_.OpenRecordset(wanted));
      } catch (const jet::Error& e) {
        // A name Jet refuses as a table's keeps the recipe in the given category.
        if (e.code() != jet::ErrorCode::kInvalidName) throw;
      }
    }
    // For a table that open() has just entered under this key, emplace changes nothing; for a new
    // table or a fallback this is the entry that stops the work from being repeated.
    by_key_.emplace(key, t);
    return *t->adder;
  }

 private:
  // Members are destroyed in reverse order, so the Adder goes before the recordset it refers to.
  // `rs` stays null for a table that a dry run only pretends to make.
  struct Target {
    std::unique_ptr<jet::Recordset> rs;
    std::unique_ptr<Adder> adder;
  };

  Target* open(const std::string& name, bool existing) {
    auto t = std::make_unique<Target>();
    t->rs = db_.OpenRecordset(name);
    check_category(*t->rs, name);
    t->adder = std::make_unique<Adder>(db_, *t->rs, result_, name, existing, options_.dry_run);
    targets_.push_back(std::move(t));
    // Entered under the lower-case name, so a source category that matches the given one except
    // for ASCII case shares its Adder.
    by_key_.emplace(lower_ascii(name), targets_.back().get());
    return targets_.back().get();
  }

  // A table this import makes (or, in a dry run, would make: its fields are
  // checked against the given category's, which are the same).
  Target* made(const std::string& name, std::unique_ptr<jet::Recordset> rs) {
    auto t = std::make_unique<Target>();
    t->rs = std::move(rs);
    jet::Recordset& fields = t->rs ? *t->rs : *main_->rs;
    t->adder = std::make_unique<Adder>(db_, fields, result_, name, false, options_.dry_run);
    result_.categories_made.push_back(name);
    targets_.push_back(std::move(t));
    return targets_.back().get();
  }

  jet::Database& db_;
  ImportResult& result_;
  const ImportOptions& options_;
  // Held by pointer, because main_ and by_key_ keep raw Target pointers that must survive the
  // vector's growth.
  std::vector<std::unique_ptr<Target>> targets_;
  Target* main_ = nullptr;
  std::map<std::string, Target*> by_key_;
  std::map<std::string, std::string> tables_;  // lower-case name -> name
};

}  // namespace

constexpr char kNothingImported[] = "Nothing was imported.";

ImportResult import_recipes(jet::Database& db, const std::string& category, RecipeSource& source,
                            const ImportProgressFn& progress, const ImportOptions& options) {
  if (is_skipped_table(category)) {
    throw jet::Error(
        jet::ErrorCode::kInvalidArgument,
        jet::Sentence{"%1 is a system table of the database, not a category.", {category}});
  }
  ImportResult result;
  result.dry_run = options.dry_run;
  std::size_t read = 0;
  const bool writes = !options.dry_run;
  if (writes) db.BeginTrans();
  try {
    // Built inside the try block, so that a category that cannot be opened also ends the
    // transaction.
    Targets targets(db, category, result, options);
    SourceItem item;
    while (source.next(item)) {
      // Counts the items the source itself skipped too, so the index in a note is the recipe's
      // place in the source, starting at 1.
      ++read;
      if (item.skipped) {
        result.skipped.push_back({item.line, read, item.name, item.reason, item.why});
      } else {
        Adder& adder = targets.for_item(item);
        const std::size_t before = result.added;
        if (adder.add(item, read)) {
          // Counted only for recipes that were added; the photos of a duplicate, say, are not
          // reported as left behind.
          for (const auto& kind : item.left_out) count_in(result.left_out, kind);
        }
        if (result.added != before) count_in(result.added_to, adder.category());
      }
      if (progress && !progress({read, source.bytes_read(), source.bytes_total()})) {
        // Takes the same way out as a stop asked for by the source, so both end in one handler.
        throw Stopped();
      }
    }
    result.unread_files = source.unread_files();
    if (!writes) {
      // Nothing to end: a dry run changed nothing.
    } else if (read == 0 || result.added == 0) {
      // Tables may have been made for recipes that were then all refused, so there can be
      // something to undo even with no recipe added; the list of new categories is emptied to
      // match.
      rollback_quietly(db);
      result.categories_made.clear();
    } else {
      // A commit that throws lands in the handlers below, which roll back and report the error.
      db.CommitTrans();
    }
  } catch (const Stopped&) {
    // Asked by the progress, or by the source's reader between recipes.
    if (writes) rollback_quietly(db);
    // A fresh result, so that no count or note of the undone recipes reaches the report.
    ImportResult cancelled;
    cancelled.cancelled = true;
    return cancelled;
  } catch (const jet::Error& e) {
    // Leaving the try block has already destroyed `targets` and the recordsets it owned, so the
    // rollback runs without them.
    if (writes) rollback_quietly(db);
    // The engine's sentence stays whole, so that it can be translated.
    jet::Sentence said = e.sentence();
    // An error that carries no sentence gets the bare pattern "%1" filled with its message, which
    // gives the closing sentence something to follow.
    if (said.pattern.empty()) said = {"%1", {e.what()}, {0}};
    said.then = kNothingImported;
    throw jet::Error(e.code(), std::move(said));
  } catch (const std::exception& e) {
    if (writes) rollback_quietly(db);
    throw jet::Error(jet::ErrorCode::kIoError,
                     jet::Sentence{"%1", {e.what()}, {0}, kNothingImported});
  }
  // Stands after the handlers, so the source's explanation is passed on without the closing
  // sentence they add. A real import has been rolled back by then.
  if (read == 0) throw jet::Error(jet::ErrorCode::kInvalidArgument, source.why_nothing_found());
  return result;
}

namespace {

// The report's sentences, in the reader's language.
class Wording {
 public:
  // Keeps a reference only; the translator must outlive this object.
  explicit Wording(const ReportTranslate& translate) : translate_(translate) {}

  std::string text(const std::string& english) const {
    // Without a translator the English text is used as it is.
    return translate_ ? translate_(english) : english;
  }
  std::string operator()(const char* pattern, const std::vector<std::string>& values) const {
    return jet::filled(text(pattern), values);
  }
  // `one` for a count of 1, else `many`; %1 is the count, %2.. `values`.
  std::string count(std::size_t n, const char* one, const char* many,
                    std::vector<std::string> values = {}) const {
    values.insert(values.begin(), std::to_string(n));
    return (*this)(n == 1 ? one : many, values);
  }

  // "line 12, "Leek Soup"" or "recipe 3".
  std::string where(const ImportNote& note) const {
    // A line above 0 comes from a source that counts lines; otherwise the recipe's index has to
    // identify it.
    if (note.line > 0) {
      const std::string line = std::to_string(note.line);
      return note.name.empty() ? (*this)("line %1", {line})
                               : (*this)("line %1, \"%2\"", {line, note.name});
    }
    const std::string index = std::to_string(note.index);
    return note.name.empty() ? (*this)("recipe %1", {index})
                             : (*this)("recipe %1, \"%2\"", {index, note.name});
  }

  // Why a recipe was skipped, as the end of a sentence.
  std::string reason(const ImportNote& note) const {
    std::string why =
        note.why.pattern.empty()
            ? text(note.text)
            : jet::translated(note.why, [this](const std::string& t) { return text(t); });
    // The full stop is added only where it is missing, as some reasons end with one already.
    return !why.empty() && why.back() == '.' ? why : why + ".";
  }

  // Once per kind: "Photos of 12 recipes not kept." A translation may
  // place the kind elsewhere; the sentence's first letter is made capital.
  std::string left_out(const std::string& kind, std::size_t n, bool dry_run) const {
    std::string s =
        dry_run ? count(n, "%2 of 1 recipe would not be kept.",
                        "%2 of %1 recipes would not be kept.", {text(kind)})
                : count(n, "%2 of 1 recipe not kept.", "%2 of %1 recipes not kept.", {text(kind)});
    // Only ASCII letters are changed, 'a' being 32 above 'A'; a translation that starts with
    // another letter keeps it.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
    return s;
  }

  // "1 photo file", "3 entries named outside the archive, refused".
  std::string unread(const std::string& kind, std::size_t n) const {
    // Whole phrases for singular and plural, so each can be translated as one. The first column
    // must match the source's kind exactly, or the kind falls through to the English handling
    // below.
    static constexpr const char* kKinds[][3] = {
        {"photo files", "1 photo file", "%1 photo files"},
        {"files of other kinds", "1 file of other kinds", "%1 files of other kinds"},
        {"files without recipes", "1 file without recipes", "%1 files without recipes"},
        {"entries named outside the archive, refused", "1 entry named outside the archive, refused",
         "%1 entries named outside the archive, refused"},
    };
    for (const auto& k : kKinds) {
      if (kind == k[0]) return count(n, k[1], k[2]);
    }
    std::string k = kind;
    // For a kind outside the table and a count of 1, the first plural found loses its ending:
    // "video files" becomes "1 video file". These texts are not translated.
    for (const auto& [many, one] : {std::pair{"files", "file"}, std::pair{"entries", "entry"}}) {
      if (const auto at = k.find(many); n == 1 && at != std::string::npos) {
        k.replace(at, std::string_view(many).size(), one);
        break;
      }
    }
    return std::to_string(n) + " " + k;
  }

 private:
  const ReportTranslate& translate_;
};

}  // namespace

// Builds the report section by section, each after a blank line, and leaves out those with nothing
// to say. `category` is the one the import was started with; recipes may have gone elsewhere,
// which added_to tells.
std::string describe_import(const ImportResult& result, const std::string& category,
                            std::size_t max_notes, const ReportTranslate& translate) {
  const Wording say(translate);
  if (result.cancelled)
    return say("The import was cancelled; nothing was added to %1.", {category});
  const bool dry = result.dry_run;
  std::string out = dry ? say.text("A trial run: nothing was stored.") + "\n\n" : "";
  if (result.added == 0) {
    out += dry ? say("No recipe would be added to %1.", {category})
               : say("No recipe was added to %1.", {category});
  } else if (result.added_to.size() <= 1) {
    const std::string& to = result.added_to.empty() ? category : result.added_to[0].first;
    out += dry ? say.count(result.added, "1 recipe would be added to %2.",
                           "%1 recipes would be added to %2.", {to})
               : say.count(result.added, "1 recipe added to %2.", "%1 recipes added to %2.", {to});
  } else {
    std::string places;
    for (std::size_t i = 0; i < result.added_to.size(); ++i) {
      // Collects pieces such as "3 to Soups, 2 to Desserts", which the sentence below turns into
      // "5 recipes added: 3 to Soups, 2 to Desserts."
      places += (i ? ", " : "") + say("%1 to %2", {std::to_string(result.added_to[i].second),
                                                   result.added_to[i].first});
    }
    out += dry ? say.count(result.added, "1 recipe would be added: %2.",
                           "%1 recipes would be added: %2.", {places})
               : say.count(result.added, "1 recipe added: %2.", "%1 recipes added: %2.", {places});
  }
  if (!result.categories_made.empty()) {
    std::string names;
    for (std::size_t i = 0; i < result.categories_made.size(); ++i) {
      names += (i ? ", " : "") + result.categories_made[i];
    }
    out += "\n\n" + (dry ? say("New categories it would make: %1.", {names})
                         : say("New categories: %1.", {names}));
  }
  // Runs across all the lists below, so max_notes limits them together and the earlier ones use it
  // up first.
  std::size_t listed = 0;
  auto list = [&](const std::vector<ImportNote>& notes, const std::string& heading, auto&& line) {
    if (notes.empty()) return;
    out += "\n\n" + heading;
    for (const auto& note : notes) {
      // Goes on counting past the limit instead of leaving the loop: with max_notes 5 and 8 notes,
      // `listed` ends at 8 and the report closes the lists with "... and 3 more." Headings still
      // appear, with their full counts.
      if (listed++ >= max_notes) continue;
      out += "\n" + line(note);
    }
  };
  list(result.skipped, say.count(result.skipped.size(), "1 recipe skipped:", "%1 recipes skipped:"),
       [&](const ImportNote& n) {
         return say("%1: %2", {say.where(n), say.reason(n)});
       });
  // What a note's text means depends on its list: here the category that holds the recipe, under
  // renamed the new name, under shortened the field that was cut.
  list(result.already_there,
       say.count(result.already_there.size(), "1 recipe already there, not added again:",
                 "%1 recipes already there, not added again:"),
       [&](const ImportNote& n) {
         return say("%1 is in %2.", {say.where(n), n.text});
       });
  list(result.renamed,
       say.count(result.renamed.size(),
                 "1 recipe renamed, because the category holds the name already:",
                 "%1 recipes renamed, because the category holds the name already:"),
       [&](const ImportNote& n) {
         return say("%1 is now \"%2\".", {say.where(n), n.text});
       });
  list(result.shortened,
       say.count(result.shortened.size(),
                 "1 value cut to fit their fields:", "%1 values cut to fit their fields:"),
       [&](const ImportNote& n) {
         return say("%1: %2.", {say.where(n), n.text});
       });
  if (listed > max_notes)
    out += "\n\n" + say("... and %1 more.", {std::to_string(listed - max_notes)});
  if (!result.left_out.empty()) {
    out += "\n\n";
    // One sentence per kind, joined by spaces into a single paragraph.
    for (std::size_t i = 0; i < result.left_out.size(); ++i) {
      out +=
          (i ? " " : "") + say.left_out(result.left_out[i].first, result.left_out[i].second, dry);
    }
  }
  if (!result.unread_files.empty()) {
    std::string kinds;
    for (std::size_t i = 0; i < result.unread_files.size(); ++i) {
      kinds +=
          (i ? ", " : "") + say.unread(result.unread_files[i].first, result.unread_files[i].second);
    }
    out += "\n\n" + say("Not read: %1.", {kinds});
  }
  return out;
}

}  // namespace savorin::recipe_io
