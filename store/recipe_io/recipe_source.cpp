/*
 * Opens a path or a string of bytes as a RecipeSource, choosing the reader mainly by what the
 * first bytes look like. A path is checked with stat: a folder goes to the folder source, a
 * regular file is first tried as a small file read whole, and the rest is streamed or read up to a
 * bound. Documents read whole end in bytes_source, which calls itself again for the contents of a
 * gzip file. A null budget marks an input opened on its own; a shared budget marks one inside a
 * collection, carries the limits, the running byte total and the stop function, and makes
 * file_source count photos and other binary files instead of failing on them.
 */
#include "store/recipe_io/recipe_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/jet/error.h"
#include "store/recipe_io/cooklang_reader.h"
#include "store/recipe_io/json.h"
#include "store/recipe_io/mastercook_reader.h"
#include "store/recipe_io/mealie_reader.h"
#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/nextcloud_reader.h"
#include "store/recipe_io/paprika_reader.h"
#include "store/recipe_io/recipe_page.h"
#include "store/recipe_io/recipe_xml_readers.h"
#include "store/recipe_io/rezkonv_reader.h"
#include "store/recipe_io/source_kinds.h"
#include "store/recipe_io/tandoor_reader.h"
#include "store/recipe_io/text_codec.h"
#include "store/recipe_io/xml_tree.h"

namespace savorin::recipe_io {

using detail::Kind;

namespace {

// How much of a file the choice of its kind may rest on; a mark further in is not seen.
constexpr std::size_t kSniffBytes = 64 * 1024;

// Added to the messages about input of the wrong kind, as the last part of their Sentence.
const char kKinds[] =
    "Savorin imports MealMaster files, recipe web pages (saved or by their address), JSON "
    "recipe data (schema.org, Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, "
    "MasterCook (.mxp, .mx2), Gourmet, RecipeML and RezKonv files, and folders and zip "
    "archives of them.";

// Streams its recipes: each call of next() reads on in the file, so a large file is never held
// whole by this class.
class MealMasterSource final : public RecipeSource {
 public:
  // `prefix` is what was already taken from the stream to tell its kind. Handing it over spares a
  // seek, which a pipe could not do.
  MealMasterSource(std::unique_ptr<std::istream> in, std::string prefix, std::uint64_t total,
                   std::string name, const StopFn& stop)
      : in_(std::move(in)),
        reader_(*in_, std::move(prefix), stop),
        total_(total),
        name_(std::move(name)) {}

  bool next(SourceItem& item) override {
    MealMasterReader::Item got;
    if (!reader_.next(got)) return false;
    // Cleared first, so nothing of the caller's previous item is left in fields this one does not
    // set.
    item = SourceItem();
    item.line = got.line;
    if (got.kind == MealMasterReader::Item::Kind::kSkipped) {
      item.skipped = true;
      item.name = std::move(got.title);
      item.reason = std::move(got.reason);
    } else {
      item.recipe = std::move(got.recipe.recipe);
    }
    return true;
  }
  std::uint64_t bytes_read() const override { return reader_.bytes_read(); }
  std::uint64_t bytes_total() const override { return total_; }
  std::string nothing_found() const override { return jet::english(why_nothing_found()); }
  jet::Sentence why_nothing_found() const override {
    return {
        "%1 holds no MealMaster recipe: no line starts with \"MMMMM-----\" or \"-----\" "
        "and names Meal-Master.",
        {name_},
        {},
        kKinds};
  }

 private:
  // Declared before the reader, which is built on *in_: members are constructed in this order and
  // destroyed in the reverse one.
  std::unique_ptr<std::istream> in_;
  MealMasterReader reader_;
  std::uint64_t total_;
  std::string name_;
};

// Hands out recipes that were all read before it was built, which is why it reports the full size
// as read from the start. Kinds other than pages use it too, through list_source.
class PageSource final : public RecipeSource {
 public:
  PageSource(PageRecipes page, std::vector<ReadRecipe> recipes, std::uint64_t size,
             std::string name)
      : page_(std::move(page)), recipes_(std::move(recipes)), size_(size), name_(std::move(name)) {}

  bool next(SourceItem& item) override {
    if (at_ >= recipes_.size()) return false;
    item = SourceItem();
    // The recipe is moved out and the position only goes forward, so a source can be gone through
    // once.
    ReadRecipe& r = recipes_[at_++];
    item.recipe = std::move(r.recipe);
    item.categories = std::move(r.categories);
    item.left_out = std::move(r.left_out);
    return true;
  }
  std::uint64_t bytes_read() const override { return size_; }
  std::uint64_t bytes_total() const override { return size_; }
  std::string nothing_found() const override { return jet::english(why_nothing_found()); }
  // The cases go from the most specific to the most general: a problem set by the reader, no
  // recipe data at all, data of which no block was valid JSON, and last, valid data about
  // something else.
  jet::Sentence why_nothing_found() const override {
    if (!problem_.pattern.empty()) {
      jet::Sentence s = problem_;
      // The file's name goes in front, so a problem given with {error} ends up with the name as %1
      // and the error as %2.
      s.values.insert(s.values.begin(), name_);
      return s;
    }
    if (page_.scripts == 0) {
      return {"%1 holds no recipe that Savorin can read, so there is nothing to import.", {name_}};
    }
    if (page_.unreadable == page_.scripts) {
      return {"%1 holds recipe data that is not valid JSON (%2), so there is nothing to import.",
              {name_, page_.problem}};
    }
    return {
        "%1 holds no recipe that Savorin can read (what it describes is something else), so "
        "there is nothing to import.",
        {name_}};
  }
  // For kinds other than pages: why nothing came, %1 being the file's name.
  void set_problem(jet::Sentence problem) { problem_ = std::move(problem); }

 private:
  PageRecipes page_;
  std::vector<ReadRecipe> recipes_;
  std::size_t at_ = 0;
  std::uint64_t size_;
  std::string name_;
  jet::Sentence problem_;
};

// A file of a collection that holds no recipe by its kind (a photo).
class UnreadSource final : public RecipeSource {
 public:
  // The pointer is kept, not the text, so `kind` has to outlive the source.
  explicit UnreadSource(const char* kind) : kind_(kind) {}
  bool next(SourceItem&) override { return false; }
  std::uint64_t bytes_read() const override { return 0; }
  std::uint64_t bytes_total() const override { return 0; }
  std::string nothing_found() const override { return {}; }
  UnreadFiles unread_files() const override { return {{kind_, 1}}; }

 private:
  const char* kind_;
};

// `problem` is shown only when the list is empty. A caller passes an empty one when its list
// cannot be empty.
std::unique_ptr<RecipeSource> list_source(std::vector<ReadRecipe> recipes, std::uint64_t size,
                                          const std::string& name, jet::Sentence problem) {
  auto source = std::make_unique<PageSource>(PageRecipes{}, std::move(recipes), size, name);
  source->set_problem(std::move(problem));
  return source;
}

// Text in UTF-8 whatever it was written in; a declared encoding is not
// trusted (Windows quotes in a file that says ISO-8859-1). Files of
// Windows-era programs are code page 1252 (which covers ISO 8859-1) when
// not UTF-8; old text formats may be DOS code page 437 too.
std::string decoded(std::string_view bytes, bool dos_possible = false) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (is_valid_utf8(bytes)) return std::string(bytes);
  // Code page 437 is considered for RezKonv files only; guessing between the two for the other
  // kinds could garble their accented letters.
  return to_utf8(bytes, dos_possible ? detect_encoding(bytes) : Encoding::kCp1252);
}

// A file's name without its folder and extension: a Cooklang recipe's title.
std::string base_name(const std::string& name) {
  // Both separators count, because a name may come from an archive made on Windows.
  // "soups/Pea.v2.cook" gives "Pea.v2".
  const auto slash = name.find_last_of("/\\");
  std::string b = slash == std::string::npos ? name : name.substr(slash + 1);
  // A dot at the very start is no extension, so ".cook" stays whole and the title is not empty.
  if (const auto dot = b.rfind('.'); dot != std::string::npos && dot > 0) b.resize(dot);
  return b;
}

// Reads one recipe or a list of them, testing each item by itself, so a list may mix programs.
// Items none of the three tests knows are left out, and an empty result tells the caller to try
// another reading.
std::vector<ReadRecipe> app_recipes(const JsonValue& v) {
  std::vector<ReadRecipe> out;
  auto one = [&](const JsonValue& r) {
    if (is_paprika_recipe(r)) {
      out.push_back(read_paprika_recipe(r));
    } else if (is_tandoor_recipe(r)) {
      out.push_back(read_tandoor_recipe(r));
    } else if (is_mealie_recipe(r)) {
      out.push_back(read_mealie_recipe(r));
    }
  };
  if (v.is_array()) {
    for (const auto& item : v.items) one(item);
  } else {
    one(v);
  }
  return out;
}

// A page whose reading its bounds refused stops the import with their reason.
void refuse_if_over_bounds(const PageRecipes& page, const std::string& name) {
  // Thrown, not returned as an empty source, which would report that the file holds no recipe.
  if (!page.refused.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     name + " " + page.refused + "; nothing was imported.");
  }
}

std::unique_ptr<RecipeSource> json_source(std::string_view bytes, const std::string& name,
                                          const StopFn& stop) {
  const std::string text = page_text(bytes);
  // schema.org data is read by the page reader; its own parse here is
  // needed only for the members the page reader passes over.
  const bool schema_org = text.find("\"@type\"") != std::string::npos;
  bool extras = !schema_org;
  // Some keys are fragments on purpose: "Time\"" finds both prepTime and cookTime. A chance match
  // inside a value costs a needless parse and changes nothing else.
  for (const char* key : {"\"recipeCategory\"", "\"image", "\"thumbnailUrl\"", "\"nutrition\"",
                          "\"aggregateRating\"", "Time\"", "\"keywords\"", "\"sdPublisher\""}) {
    extras = extras || text.find(key) != std::string::npos;
  }
  const std::optional<JsonValue> doc = extras ? parse_json(text) : std::nullopt;
  // The programs' own formats are tried only without an @type. When none of them fits, the text
  // still goes to the schema.org reader below, whose counts then explain why nothing was found.
  if (doc && !schema_org) {
    if (auto recipes = app_recipes(*doc); !recipes.empty()) {
      return list_source(std::move(recipes), bytes.size(), name, {});
    }
  }
  SchemaRecipes schema = read_schema_json(text, doc ? &*doc : nullptr, stop);
  // Has to come before the page is moved into the source, while its refusal text can still be
  // read.
  refuse_if_over_bounds(schema.page, name);
  return std::make_unique<PageSource>(std::move(schema.page), std::move(schema.recipes),
                                      bytes.size(), name);
}

std::unique_ptr<RecipeSource> xml_source(std::string_view bytes, const std::string& name) {
  const std::string text = decoded(bytes);
  std::string error;
  auto root = parse_xml(text, &error);
  if (!root) {
    // A parse error becomes an empty source with a problem, not an exception, so it is reported
    // through why_nothing_found().
    return list_source({}, bytes.size(), name,
                       {"%1 cannot be read as recipes: %2. Nothing was imported.", {error}});
  }
  std::vector<ReadRecipe> recipes;
  if (is_mx2(*root)) {
    recipes = read_mx2(*root);
  } else if (is_gourmet(*root)) {
    recipes = read_gourmet(*root);
  } else if (is_recipeml(*root)) {
    recipes = read_recipeml(*root);
  } else {
    return list_source({}, bytes.size(), name,
                       {"%1 is XML of a kind Savorin does not read (its root element is <%2>).",
                        {root->name},
                        {},
                        kKinds});
  }
  return list_source(std::move(recipes), bytes.size(), name,
                     {"%1 holds no recipe, so there is nothing to import."});
}

}  // namespace

namespace detail {

// Tells a kind from the start of the content; the name is used only for ".cook". The order of the
// tests matters, as several kinds would also pass a later, looser test.
Kind kind_of(std::string_view head, std::string_view name) {
  // Before the search for NUL: plain text in UTF-16 is full of zero bytes and would be called
  // binary.
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return Kind::kUtf16;
  if (is_zip(head)) return Kind::kZip;
  if (is_gzip(head)) return Kind::kGzip;
  // The last of these has its marks at offsets 0 and 8, so it needs 12 bytes.
  if (head.substr(0, 3) == "\xFF\xD8\xFF" || head.substr(0, 8) == "\x89PNG\r\n\x1a\n" ||
      head.substr(0, 4) == "GIF8" ||
      (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WEBP")) {
    return Kind::kImage;
  }
  // After the archives and images, which usually hold NUL bytes as well and would lose their own
  // kind here.
  if (head.find('\0') != std::string_view::npos) return Kind::kBinary;
  std::string_view t = head;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  const std::size_t first = t.find_first_not_of(" \t\r\n");
  // Nothing but white space: left to the MealMaster reader, which finds no recipe in it.
  if (first == std::string_view::npos) return Kind::kMealMaster;
  if (t[first] == '{' || t[first] == '[') return Kind::kJson;
  if (t[first] == '<') {
    // XML documents of recipe programs, told from pages by their root.
    const std::string_view rest = t.substr(first);
    if (rest.substr(0, 5) == "<?xml") {
      // Searched for anywhere in the head, because a comment or a DOCTYPE may stand between the
      // declaration and the root element.
      for (const char* root : {"<mx2", "<gourmetDoc", "<recipeml", "<RcpE"}) {
        if (rest.find(root) != std::string_view::npos) return Kind::kXml;
      }
      // An XHTML page may start with an XML declaration too, and it belongs to the page reader.
      if (rest.find("<html") == std::string_view::npos &&
          rest.find("<HTML") == std::string_view::npos) {
        return Kind::kXml;
      }
    }
    // Without a declaration the root has to come first; otherwise a page that merely mentions such
    // an element would be taken for XML.
    for (const char* root : {"<mx2", "<gourmetDoc", "<recipeml"}) {
      if (rest.substr(0, std::char_traits<char>::length(root)) == root) return Kind::kXml;
    }
    return Kind::kHtml;
  }
  if (looks_like_mxp(t)) return Kind::kMxp;
  if (looks_like_rezkonv(t)) return Kind::kRezkonv;
  // MealMaster headers win over marks that look like Cooklang's.
  for (const std::string& line : split_lines(t.substr(0, 8192))) {
    if (mm::header_variant(line)) return Kind::kMealMaster;
  }
  if (name.ends_with(".cook") || looks_like_cooklang(t)) return Kind::kCooklang;
  // Text that nothing recognised is treated as MealMaster, whose source then explains which header
  // lines it looked for.
  return Kind::kMealMaster;
}

// Opens content already in memory. `depth` counts the archives and compressed files around it, and
// `name` serves both the messages and the choice of kind.
std::unique_ptr<RecipeSource> bytes_source(std::string bytes, const std::string& name,
                                           const std::shared_ptr<Budget>& budget, int depth,
                                           const StopFn& stop) {
  // Inside a collection the budget's stop function takes the place of the argument.
  const StopFn& asked = budget ? budget->stop : stop;
  if (bytes.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     jet::Sentence{"%1 is empty.", {name}, {}, kKinds});
  }
  // A view into `bytes`, valid only until one of the cases below moves or frees them.
  const std::string_view head = std::string_view(bytes).substr(0, kSniffBytes);
  switch (kind_of(head, name)) {
    case Kind::kUtf16:
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       jet::Sentence{"%1 is UTF-16 text, which Savorin does not read; save it as "
                                     "UTF-8 and import it again.",
                                     {name}});
    case Kind::kImage:
    case Kind::kBinary:
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       jet::Sentence{"%1 is not a text file but binary data.", {name}, {}, kKinds});
    case Kind::kZip: {
      auto b = budget ? budget : new_budget(stop);
      return archive_source(ZipArchive::open_bytes(std::move(bytes), name), b, depth + 1);
    }
    case Kind::kGzip: {
      auto b = budget ? budget : new_budget(stop);
      // Tested before unpacking. With a limit of 3, a gzip file at depth 2 is still opened and one
      // at depth 3 is refused.
      if (depth + 1 > b->limits.max_depth) {
        throw BoundError({"%1 nests compressed files deeper than %2 levels.",
                          {name, std::to_string(b->limits.max_depth)}});
      }
      std::string inflated = gunzip(bytes, b->limits.max_entry_bytes, name);
      // What is unpacked is added to a total shared by the whole collection, so many entries that
      // are each within their own limit still meet a common one.
      b->bytes += inflated.size();
      if (b->bytes > b->limits.max_total_bytes) {
        throw BoundError(too_large(name, b->limits.max_total_bytes));
      }
      // Frees the compressed bytes before the recursion, so the two copies are not held at every
      // level. Swapping with an empty string gives the memory back, which clear() need not do.
      std::string().swap(bytes);
      return bytes_source(std::move(inflated), name, b, depth + 1);
    }
    case Kind::kJson:
      return json_source(bytes, name, asked);
    case Kind::kHtml: {
      const std::string text = page_text(bytes);
      PageRecipes page = recipes_from_html(text, asked);
      refuse_if_over_bounds(page, name);
      std::vector<ReadRecipe> recipes;
      // Copied, not moved: the page goes into the source as well. Categories and left-out kinds
      // stay empty for a web page.
      for (auto& r : page.recipes) recipes.push_back({r, {}, {}});
      return std::make_unique<PageSource>(std::move(page), std::move(recipes), bytes.size(), name);
    }
    case Kind::kXml:
      return xml_source(bytes, name);
    case Kind::kMxp:
      return list_source(read_mxp(decoded(bytes)), bytes.size(), name,
                         {"%1 holds no MasterCook recipe, so there is nothing to import."});
    case Kind::kRezkonv:
      return list_source(read_rezkonv(decoded(bytes, true)), bytes.size(), name,
                         {"%1 holds no RezKonv recipe, so there is nothing to import."});
    case Kind::kCooklang:
      // The file's name gives the title, and there is exactly one recipe, so no problem text is
      // needed.
      return list_source({read_cooklang(decoded(bytes), base_name(name))}, bytes.size(), name, {});
    case Kind::kMealMaster:
      break;
  }
  // Taken before the bytes are moved into the stream; within the call below the order of
  // evaluation is not fixed.
  const std::uint64_t size = bytes.size();
  return std::make_unique<MealMasterSource>(std::make_unique<std::istringstream>(std::move(bytes)),
                                            std::string(), size, name, asked);
}

namespace {

// A regular file that is no MealMaster text or archive, read whole with
// plain system calls (a folder of ten thousand recipe files opens each);
// nullptr for the kinds file_source streams, and for a file that grows.
std::unique_ptr<RecipeSource> small_file_source(const std::string& path, std::uint64_t size,
                                                const std::shared_ptr<Budget>& budget, int depth) {
  // A reported size of 0 does not prove a file empty (those under /proc report it too), so it is
  // left to the streaming way, which finds out by reading.
  if (size == 0 || size > kMaxPageFileBytes) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw jet::Error(jet::ErrorCode::kIoError,
                     path + " cannot be read: " + std::strerror(errno) + ".");
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t have = 0;
  // Up to `want` bytes in all; false on a read error.
  auto fill = [&](std::size_t want) {
    // read() may return less than asked for or be interrupted by a signal, so it is repeated until
    // `want` is reached or the file ends. `have` keeps the position between calls.
    while (have < want) {
      const ssize_t n = ::read(fd, bytes.data() + have, want - have);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) break;
      have += static_cast<std::size_t>(n);
    }
    return true;
  };
  auto fail = [&] {
    // Saved first, because close() may change errno.
    const int error = errno;
    ::close(fd);
    return jet::Error(jet::ErrorCode::kIoError,
                      path + " cannot be read: " + std::strerror(error) + ".");
  };
  // The kind first: MealMaster text and archives are streamed, not read whole.
  if (!fill(std::min<std::size_t>(bytes.size(), kSniffBytes))) throw fail();
  const Kind kind = kind_of(std::string_view(bytes).substr(0, have), path);
  // The caller opens the file again from its start, so nothing read here is lost.
  if (kind == Kind::kMealMaster || kind == Kind::kZip || have == 0) {
    ::close(fd);
    return nullptr;
  }
  // Within a collection a photo is only counted. On its own, the same file goes on to
  // bytes_source, which rejects it with a message.
  if (budget && (kind == Kind::kImage || kind == Kind::kBinary)) {
    ::close(fd);
    return std::make_unique<UnreadSource>(kind == Kind::kImage ? kPhotoFiles : kOtherFiles);
  }
  if (!fill(bytes.size())) throw fail();
  // A file that grew meanwhile goes the streaming way.
  char more;
  // One more byte after the expected size means the file has grown. If it came out shorter, there
  // is nothing to test.
  const bool grew = have == bytes.size() && ::read(fd, &more, 1) > 0;
  ::close(fd);
  if (grew) return nullptr;
  // Cuts off the zero bytes left at the end when the file has shrunk since the stat.
  bytes.resize(have);
  return bytes_source(std::move(bytes), path, budget, depth);
}

}  // namespace

std::unique_ptr<RecipeSource> file_source(const std::string& path,
                                          const std::shared_ptr<Budget>& budget, int depth,
                                          const StopFn& stop) {
  const StopFn& asked = budget ? budget->stop : stop;
  // One stat tells the kind and the size (a folder of many files pays it
  // for each).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR means that a part of the path is a file, so for the user the path does not exist
    // either.
    if (errno == ENOENT || errno == ENOTDIR) {
      throw jet::Error(jet::ErrorCode::kFileMissing, path + " does not exist.");
    }
    throw jet::Error(jet::ErrorCode::kIoError,
                     path + " cannot be read: " + std::strerror(errno) + ".");
  }
  if (S_ISDIR(st.st_mode)) {
    return folder_source(path, budget ? budget : new_budget(stop), depth);
  }
  if (S_ISREG(st.st_mode)) {
    // nullptr is no failure here: it means that the file is to be streamed below.
    if (auto small =
            small_file_source(path, static_cast<std::uint64_t>(st.st_size), budget, depth)) {
      return small;
    }
  }
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) {
    throw jet::Error(jet::ErrorCode::kIoError,
                     path + " cannot be read: " + std::strerror(errno) + ".");
  }
  // 0 stands for unknown, as for a pipe, and is passed on as such to the progress report.
  const std::uint64_t total = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;

  // Small files (most recipe files) are read in one go.
  std::string head(total > 0 ? std::min<std::uint64_t>(kSniffBytes, total) : kSniffBytes, '\0');
  in->read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in->gcount()));
  // Only bad() is an error. Input shorter than the request sets the end and fail bits, which is
  // normal here.
  if (in->bad()) {
    throw jet::Error(jet::ErrorCode::kIoError, path + " cannot be read.");
  }
  if (head.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     jet::Sentence{"%1 is empty.", {path}, {}, kKinds});
  }
  const Kind kind = kind_of(head, path);
  if (budget && (kind == Kind::kImage || kind == Kind::kBinary)) {
    return std::make_unique<UnreadSource>(kind == Kind::kImage ? kPhotoFiles : kOtherFiles);
  }
  if (kind == Kind::kMealMaster) {
    // Reading the head may have reached the end of the input and left the stream in a failed
    // state; the reader needs it usable, even if only to meet the end again.
    in->clear();
    return std::make_unique<MealMasterSource>(std::move(in), std::move(head), total, path, asked);
  }
  if (kind == Kind::kZip) {
    // libzip reads the archive from the file, an entry at a time.
    in.reset();
    return archive_source(ZipArchive::open_file(path), budget ? budget : new_budget(stop),
                          depth + 1);
  }
  // Other documents are read whole, up to a bound: at once when the size
  // is known, then whatever a growing file or a pipe still gives.
  auto too_large = [&] {
    return jet::Error(jet::ErrorCode::kInvalidArgument,
                      path +
                          " is larger than 64 MB, far more than a file of recipes of this "
                          "kind; nothing was imported.");
  };
  // A known size is checked before any memory is reserved for it.
  if (total > kMaxPageFileBytes) throw too_large();
  std::string bytes = std::move(head);
  if (total > bytes.size()) {
    const std::size_t have = bytes.size();
    bytes.resize(static_cast<std::size_t>(total));
    in->read(bytes.data() + have, static_cast<std::streamsize>(total - have));
    // Back to what was really read, in case the file became shorter.
    bytes.resize(have + static_cast<std::size_t>(in->gcount()));
  }
  char chunk[64 * 1024];
  // After a read of exactly the known size the stream is still good, so this loop runs at least
  // once and finds either the end or what was added meanwhile.
  while (*in) {
    stop_if_asked(asked);
    in->read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<std::size_t>(in->gcount()));
    // Checked after each chunk, so an endless pipe is stopped at most one chunk past the bound.
    if (bytes.size() > kMaxPageFileBytes) throw too_large();
  }
  return bytes_source(std::move(bytes), path, budget, depth, stop);
}

}  // namespace detail

bool looks_like_address(const std::string& text) {
  const auto sep = text.find("://");
  // An empty scheme is ruled out here, which also makes scheme[0] below valid.
  if (sep == std::string::npos || sep == 0) return false;
  const std::string_view scheme = std::string_view(text).substr(0, sep);
  const bool letter =
      (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
  return letter && scheme.find_first_not_of(
                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                       "0123456789+.-") == std::string_view::npos;
}

std::unique_ptr<RecipeSource> open_recipe_file(const std::string& path, const StopFn& stop) {
  // No budget and depth 0: a file opened on its own, for which a budget is made only if it turns
  // out to be a folder, an archive or compressed.
  return detail::file_source(path, nullptr, 0, stop);
}

std::unique_ptr<RecipeSource> page_source(const std::string& bytes, const std::string& where,
                                          const StopFn& stop) {
  // Tested here so that the message speaks of a page that was sent; bytes_source would say that a
  // file is empty.
  if (bytes.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument, where + " sent an empty page.");
  }
  return detail::bytes_source(bytes, where, nullptr, 0, stop);
}

}  // namespace savorin::recipe_io
