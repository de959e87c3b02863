/*
 * Reads MealMaster recipes from a stream one at a time, holding at most a buffer and one recipe's
 * bytes. LineReader cuts the stream into lines, and MealMasterReader::next finds a header, gathers
 * raw bytes up to the footer and only then decodes them, so the encoding is judged on the recipe
 * as a whole. parse_mealmaster_recipe takes the fields at the top and Body sorts the rest into
 * ingredients, directions and author. A recipe that cannot be used comes back as a skipped item
 * with its reason, and the next call carries on after it. A header met in place of a footer is
 * kept for that call.
 */
#include "store/recipe_io/mealmaster_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>

#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
// Enough of a line outside a recipe to tell a header.
constexpr std::size_t kHeaderKeep = 512;

// One decoded line made clean, its trailing blanks off.
std::string clean_line(std::string_view line, std::size_t* controls) {
  std::string out = clean_text(line, Tabs::kToStops, controls);
  const auto last = out.find_last_not_of(' ');
  out.resize(last == std::string::npos ? 0 : last + 1);
  return out;
}

std::vector<std::string> split_categories(std::string_view value) {
  std::vector<std::string> out;
  // One comma anywhere makes commas the separator, so "Cakes, Low fat" gives "Cakes" and "Low
  // fat". Without one, each word is a category.
  const char sep = value.find(',') != std::string_view::npos ? ',' : ' ';
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(sep, start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view part = trim_blanks(value.substr(start, end - start));
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

// The part of a recipe after its Title, Categories and Servings lines.
class Body {
 public:
  // Tries each line as a blank, a section, an ingredient row and finally a direction. Rows wait in
  // block_ until another kind of line ends them, because two columns can be put in reading order
  // only once the whole block is known.
  void run(const std::vector<std::string>& lines, std::size_t from) {
    for (std::size_t k = from; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      if (is_blank(line)) {
        end_block();
        joinable_ = false;
        ++pending_blanks_;
        continue;
      }
      if (auto name = mm::section_name(line)) {
        end_block();
        section(*name, lines, k);
        continue;
      }
      if (auto row = mm::parse_row(line)) {
        // Indented prose can also parse as a row without amount or unit. Once directions have
        // begun, such a row counts only right below another ingredient row; otherwise it needs an
        // amount or unit of its own.
        if (initial_ || in_run_ || row->first().strict()) {
          block_.push_back(std::move(*row));
          in_run_ = true;
          if (!initial_) {
            moved_ = true;
            joinable_ = false;
          }
          continue;
        }
      }
      end_block();
      initial_ = false;
      direction(line);
    }
    end_block();
  }

  std::vector<std::string> ingredients;
  std::vector<std::string> directions;
  std::optional<std::string> author;

 private:
  // A section belongs to the ingredients when ingredients follow it, even
  // past other sections (a heading over sub-headings), or when it ends a
  // recipe that has no directions.
  void section(const std::string& name, const std::vector<std::string>& lines, std::size_t k) {
    // Looks past blanks and further sections to the first line that can decide. That line is
    // judged by the same rule as in run, so heading and ingredients end up on the same side.
    std::size_t j = k + 1;
    while (j < lines.size() && (is_blank(lines[j]) || mm::section_name(lines[j]))) ++j;
    std::optional<mm::Row> next;
    if (j < lines.size()) next = mm::parse_row(lines[j]);
    if ((next && (initial_ || next->first().strict())) || (j == lines.size() && initial_)) {
      ingredients.push_back(mm::section_text(name));
      can_continue_ = false;
      if (!initial_) moved_ = true;
    } else {
      add_direction_line(mm::section_text(name));
    }
    joinable_ = false;
  }

  void direction(std::string_view line) {
    const std::string_view text = trim_blanks(line);
    if (text.front() == ':') {
      add_direction_line(std::string(text.substr(1)));
      // A lone ":" adds an empty line, and the text after it must not be joined to that.
      joinable_ = text.size() > 1;
      return;
    }
    // Only the first author line is taken out. Later ones stay in the directions as text.
    if (!author) {
      if (auto a = mm::author_of(text)) {
        author = std::move(a);
        joinable_ = false;
        return;
      }
    }
    // Wrapped lines of a paragraph are put back together with a space.
    if (joinable_ && !directions.empty()) {
      directions.back() += ' ';
      directions.back() += text;
    } else {
      add_direction_line(std::string(text));
    }
    joinable_ = true;
  }

  // Blank lines are written out only once text follows them; ingredients
  // taken out from between paragraphs leave one.
  void add_direction_line(std::string line) {
    if (!directions.empty()) {
      // Blanks around ingredients that were taken out are not counted: exactly one remains. Ahead
      // of the first direction none are written.
      const int blanks = moved_ ? 1 : pending_blanks_;
      for (int i = 0; i < blanks; ++i) directions.emplace_back();
    }
    pending_blanks_ = 0;
    moved_ = false;
    directions.push_back(std::move(line));
  }

  // Rows read down the first column, then down the second.
  void end_block() {
    in_run_ = false;
    if (block_.empty()) return;
    // Rows (A, C) and (B, D) give A, B, C, D, so a continuation in the second column joins the
    // ingredient above it there. The pointers lead into block_, which is therefore cleared only
    // after the loop.
    std::vector<const mm::Cell*> order;
    for (const auto& row : block_) {
      if (row.left) order.push_back(&*row.left);
    }
    for (const auto& row : block_) {
      if (row.right) order.push_back(&*row.right);
    }
    for (const mm::Cell* cell : order) {
      if (!cell->continuation) {
        ingredients.push_back(cell->joined());
        can_continue_ = true;
      } else if (can_continue_) {
        if (!cell->text.empty()) {
          ingredients.back() += ' ';
          ingredients.back() += cell->text;
        }
      } else if (!cell->text.empty()) {
        // With no ingredient to continue, the text becomes a line of its own instead of being
        // lost.
        ingredients.push_back(cell->text);
        can_continue_ = true;
      }
    }
    block_.clear();
  }

  std::vector<mm::Row> block_;
  bool initial_ = true;  // no direction line yet
  bool in_run_ = false;  // the line above was an ingredient line
  // The next direction line continues the last one.
  bool joinable_ = false;
  // Ingredients or their heading were taken out since the last line was added to the directions.
  bool moved_ = false;
  // The last entry of `ingredients` is a real ingredient. It starts false and turns false after a
  // heading, so a continuation is not glued to the servings line or to a section.
  bool can_continue_ = false;
  // Blank lines met since the last line was added to the directions.
  int pending_blanks_ = 0;
};

}  // namespace

std::vector<std::string> decode_recipe_lines(std::string_view raw, std::size_t* controls) {
  const Encoding encoding = detect_encoding(raw);
  // `text` may view this string, so it has to live until the loop ends. UTF-8 input is read in
  // place without a copy.
  std::string decoded;
  if (encoding != Encoding::kUtf8) decoded = to_utf8(raw, encoding);
  const std::string_view text = encoding == Encoding::kUtf8 ? raw : std::string_view(decoded);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(clean_line(text.substr(start, end - start), controls));
    start = end + 1;
  }
  return lines;
}

MealMasterRecipe parse_mealmaster_recipe(const std::vector<std::string>& lines) {
  MealMasterRecipe out;
  std::optional<std::string> servings;
  // One slot for each value of mm::Field, indexed by it, so a new value needs a longer array.
  bool seen[3] = {false, false, false};
  std::size_t i = 0;
  while (i < lines.size() && is_blank(lines[i])) ++i;
  while (i < lines.size()) {
    auto field = mm::parse_field(lines[i]);
    // A field seen before ends these lines and is left to the body. Servings and Yield share a
    // slot, so the second of them counts as a repeat.
    if (!field || seen[static_cast<int>(field->field)]) break;
    seen[static_cast<int>(field->field)] = true;
    switch (field->field) {
      case mm::Field::kTitle:
        out.recipe.name = field->value;
        break;
      case mm::Field::kCategories:
        out.categories = split_categories(field->value);
        break;
      case mm::Field::kServings:
        if (!field->value.empty() && field->value != mm::kNoServingsValue) {
          servings = field->label + ": " + field->value;
        }
        break;
    }
    ++i;
    // A blank line ends these lines unless one not seen yet follows it.
    if (i < lines.size() && is_blank(lines[i])) {
      std::size_t j = i;
      while (j < lines.size() && is_blank(lines[j])) ++j;
      auto next = j < lines.size() ? mm::parse_field(lines[j]) : std::nullopt;
      // Breaks with `i` still on the blank line, so the body starts there.
      if (!next || seen[static_cast<int>(next->field)]) break;
      i = j;
    }
  }

  Body body;
  // Put in before the body runs, which makes it the first ingredient line.
  if (servings) body.ingredients.push_back(*servings);
  body.run(lines, i);
  out.recipe.ingredients = join_lines(body.ingredients);
  out.recipe.instructions = join_lines(body.directions);
  out.recipe.author = body.author.value_or("");
  return out;
}

// `prefix` holds bytes that are to be read ahead of the stream. They are placed at the front of
// the buffer, which is made larger if they need it.
LineReader::LineReader(std::istream& in, std::string prefix)
    : in_(in), buffer_(std::max(kBufferSize, prefix.size())) {
  std::copy(prefix.begin(), prefix.end(), buffer_.begin());
  end_ = prefix.size();
}

// Overwrites the buffer, so it may be called only once everything in it has been used. A short
// read is not yet the end; a read of zero bytes is.
bool LineReader::fill() {
  if (eof_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  if (end_ == 0) eof_ = true;
  return end_ != 0;
}

bool LineReader::next(std::string& line, std::size_t keep, bool& clipped) {
  line.clear();
  return append_next(line, keep, clipped);
}

// Appends at most `keep` bytes of the next line, without its line end. The rest of a longer line
// is still consumed, with `clipped` set. A last line without a line end counts as a line, and
// false means that no bytes were left.
bool LineReader::append_next(std::string& line, std::size_t keep, bool& clipped) {
  const std::size_t start = line.size();
  clipped = false;
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !fill()) {
      if (!any) return false;
      ++line_number_;
      return true;
    }
    // A "\r\n" can be split between two buffers or two calls, so the "\r" ends the line at once
    // and its "\n" is skipped here. A lone "\r" ends a line too.
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        ++consumed_;
        continue;
      }
    }
    any = true;
    const char* begin = buffer_.data() + pos_;
    const char* const limit = buffer_.data() + end_;
    const char* stop = begin;
    while (stop < limit && *stop != '\n' && *stop != '\r') ++stop;
    const std::size_t n = static_cast<std::size_t>(stop - begin);
    if (line.size() - start < keep) {
      const std::size_t take = std::min(n, keep - (line.size() - start));
      line.append(begin, take);
      if (take < n) clipped = true;
    } else if (n) {
      clipped = true;
    }
    pos_ += n;
    consumed_ += n;
    if (pos_ < end_) {
      after_cr_ = buffer_[pos_] == '\r';
      ++pos_;
      ++consumed_;
      ++line_number_;
      return true;
    }
  }
}

MealMasterReader::MealMasterReader(std::istream& in, std::string prefix, StopFn stop)
    : lines_(in, std::move(prefix)), stop_(std::move(stop)) {}

void MealMasterReader::stop_now_and_then() {
  // Asks once in 4096 lines, which keeps the cost of asking away from each line.
  if (++lines_since_asked_ < 4096) return;
  lines_since_asked_ = 0;
  stop_if_asked(stop_);
}

bool MealMasterReader::next(Item& item) {
  std::string line;
  bool clipped = false;
  std::int64_t start_line = 0;
  mm::Variant variant = mm::Variant::kMmmmm;
  // The previous call ended on this recipe's header, which has already been consumed and cannot be
  // read again.
  if (pending_) {
    pending_ = false;
    start_line = pending_line_;
    variant = pending_variant_;
  } else {
    for (;;) {
      if (!lines_.next(line, kHeaderKeep, clipped)) return false;
      stop_now_and_then();
      if (auto v = mm::header_variant(line)) {
        variant = *v;
        start_line = lines_.line_number();
        saw_header_ = true;
        break;
      }
    }
  }

  // Clears what the caller's item held from an earlier call.
  item = Item();
  item.line = start_line;
  std::string raw;
  std::string raw_title;
  bool too_long = false;
  bool ended = false;
  for (;;) {
    stop_now_and_then();
    std::string_view view;
    std::size_t start = raw.size();
    // From here the bytes are thrown away, and just enough of each line is kept to find where the
    // recipe ends. Reading on is what lets the next call start at the right place.
    if (too_long) {
      if (!lines_.next(line, kHeaderKeep, clipped)) break;
      view = line;
    } else {
      // Lines are read straight onto the recipe's bytes.
      const std::size_t room = kMaxRecipeBytes - std::min(kMaxRecipeBytes, start);
      if (!lines_.append_next(raw, std::max(room, kHeaderKeep), clipped)) {
        raw.resize(start);
        break;
      }
      // Views into `raw`, so it is valid only until `raw` is changed below.
      view = std::string_view(raw).substr(start);
    }
    if (mm::is_footer(view, variant)) {
      ended = true;
      break;
    }
    if (auto v = mm::header_variant(view)) {
      // The next recipe begins: this one ended without its footer.
      pending_ = true;
      pending_line_ = lines_.line_number();
      pending_variant_ = *v;
      ended = true;
      break;
    }
    if (too_long) continue;
    if (clipped || raw.size() + 1 > kMaxRecipeBytes) {
      too_long = true;
      // Swapping with an empty string gives the memory back at once, where clear() could keep it.
      // The title found so far is held apart and still names the skipped recipe.
      std::string().swap(raw);
      continue;
    }
    if (raw_title.empty()) {
      if (auto f = mm::parse_field(view); f && f->field == mm::Field::kTitle) raw_title = f->value;
    }
    raw += '\n';
  }
  // The footer or next header was appended to `raw` as well, so it is cut off after the last line
  // end: "abc\nMMMMM" keeps 4 bytes. With no line end, npos + 1 wraps to 0 and nothing remains.
  if (ended && !too_long) raw.resize(std::min(raw.size(), raw.rfind('\n') + 1));

  item.title = to_utf8(raw_title, detect_encoding(raw_title));
  // Set before the checks, so each early return below reports a skipped recipe and has only to
  // give its reason.
  item.kind = Item::Kind::kSkipped;
  if (too_long) {
    item.reason = "the recipe is longer than 4 MB, far beyond any real recipe";
    return true;
  }
  if (!ended) {
    item.reason = variant == mm::Variant::kMmmmm
                      ? "the file ends before the recipe's closing \"MMMMM\" line"
                      : "the file ends before the recipe's closing \"-----\" line";
    return true;
  }
  std::size_t controls = 0;
  std::vector<std::string> lines = decode_recipe_lines(raw, &controls);
  // Both limits must be passed, so a few stray control characters do no harm: 17 of them in 160
  // bytes refuse the recipe, but 17 in 200 bytes do not.
  if (controls > 16 && controls * 10 > raw.size()) {
    item.reason = "the recipe holds binary data, not text";
    return true;
  }
  item.kind = Item::Kind::kRecipe;
  item.recipe = parse_mealmaster_recipe(lines);
  return true;
}

std::vector<MealMasterRecipe> read_mealmaster(std::string_view text) {
  std::istringstream in{std::string(text)};
  MealMasterReader reader(in);
  std::vector<MealMasterRecipe> out;
  MealMasterReader::Item item;
  while (reader.next(item)) {
    // Skipped recipes are dropped here together with their reasons. A caller that has to report
    // them needs MealMasterReader itself.
    if (item.kind == MealMasterReader::Item::Kind::kRecipe) out.push_back(std::move(item.recipe));
  }
  return out;
}

}  // namespace savorin::recipe_io
