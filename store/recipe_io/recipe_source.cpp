#include "store/recipe_io/recipe_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/jet/error.h"
#include "store/recipe_io/mealmaster_reader.h"
#include "store/recipe_io/recipe_page.h"

namespace savorin::recipe_io {

namespace {

constexpr std::size_t kSniffBytes = 64 * 1024;

const char kKinds[] =
    "Savorin imports MealMaster files, recipe web pages (saved or by their address) and "
    "JSON recipe data.";

class MealMasterSource final : public RecipeSource {
 public:
  MealMasterSource(std::unique_ptr<std::istream> in, std::string prefix, std::uint64_t total,
                   std::string name, const StopFn& stop)
      : in_(std::move(in)),
        reader_(*in_, std::move(prefix), stop),
        total_(total),
        name_(std::move(name)) {}

  bool next(SourceItem& item) override {
    MealMasterReader::Item got;
    if (!reader_.next(got)) return false;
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
  std::string nothing_found() const override {
    return name_ +
           " holds no MealMaster recipe: no line starts with \"MMMMM-----\" or \"-----\" "
           "and names Meal-Master. " +
           kKinds;
  }

 private:
  std::unique_ptr<std::istream> in_;
  MealMasterReader reader_;
  std::uint64_t total_;
  std::string name_;
};

class PageSource final : public RecipeSource {
 public:
  PageSource(PageRecipes page, std::uint64_t size, std::string name)
      : page_(std::move(page)), size_(size), name_(std::move(name)) {}

  bool next(SourceItem& item) override {
    if (at_ >= page_.recipes.size()) return false;
    item = SourceItem();
    item.recipe = std::move(page_.recipes[at_++]);
    return true;
  }
  std::uint64_t bytes_read() const override { return size_; }
  std::uint64_t bytes_total() const override { return size_; }
  std::string nothing_found() const override {
    if (page_.scripts == 0) {
      return name_ + " holds no recipe that Savorin can read, so there is nothing to import.";
    }
    if (page_.unreadable == page_.scripts) {
      return name_ + " holds recipe data that is not valid JSON (" + page_.problem +
             "), so there is nothing to import.";
    }
    return name_ +
           " holds no recipe that Savorin can read (what it describes is something else), so "
           "there is nothing to import.";
  }

 private:
  PageRecipes page_;
  std::size_t at_ = 0;
  std::uint64_t size_;
  std::string name_;
};

enum class Kind { kMealMaster, kHtml, kJson };

Kind kind_of(std::string_view head, const std::string& name) {
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     name +
                         " is UTF-16 text, which Savorin does not read; save it as UTF-8 and "
                         "import it again.");
  }
  if (head.find('\0') != std::string_view::npos) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     name + " is not a text file but binary data. " + kKinds);
  }
  std::string_view t = head;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  const std::size_t first = t.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return Kind::kMealMaster;
  if (t[first] == '{' || t[first] == '[') return Kind::kJson;
  if (t[first] == '<') return Kind::kHtml;
  return Kind::kMealMaster;
}

std::unique_ptr<RecipeSource> page_from(std::string_view bytes, Kind kind, const std::string& name,
                                        const StopFn& stop) {
  const std::string text = page_text(bytes);
  PageRecipes page =
      kind == Kind::kJson ? recipes_from_json(text, stop) : recipes_from_html(text, stop);
  if (!page.refused.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     name + " " + page.refused + "; nothing was imported.");
  }
  return std::make_unique<PageSource>(std::move(page), bytes.size(), name);
}

}  // namespace

bool looks_like_address(const std::string& text) {
  const auto sep = text.find("://");
  if (sep == std::string::npos || sep == 0) return false;
  const std::string_view scheme = std::string_view(text).substr(0, sep);
  const bool letter =
      (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
  return letter && scheme.find_first_not_of(
                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                       "0123456789+.-") == std::string_view::npos;
}

std::unique_ptr<RecipeSource> open_recipe_file(const std::string& path, const StopFn& stop) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    throw jet::Error(jet::ErrorCode::kFileMissing, path + " does not exist.");
  }
  if (std::filesystem::is_directory(status)) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument, path + " is a folder, not a file.");
  }
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) {
    throw jet::Error(jet::ErrorCode::kIoError,
                     path + " cannot be read: " + std::strerror(errno) + ".");
  }
  std::uint64_t total = 0;
  if (std::filesystem::is_regular_file(status)) total = std::filesystem::file_size(path, ec);

  std::string head(kSniffBytes, '\0');
  in->read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in->gcount()));
  if (in->bad()) {
    throw jet::Error(jet::ErrorCode::kIoError, path + " cannot be read.");
  }
  if (head.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument, path + " is empty. " + kKinds);
  }
  const Kind kind = kind_of(head, path);
  if (kind == Kind::kMealMaster) {
    in->clear();
    return std::make_unique<MealMasterSource>(std::move(in), std::move(head), total, path, stop);
  }
  // A page is read whole, up to a bound.
  std::string bytes = std::move(head);
  std::vector<char> chunk(1 << 20);
  while (*in) {
    stop_if_asked(stop);
    in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    bytes.append(chunk.data(), static_cast<std::size_t>(in->gcount()));
    if (bytes.size() > kMaxPageFileBytes) {
      throw jet::Error(jet::ErrorCode::kInvalidArgument,
                       path +
                           " is larger than 64 MB, far more than a page with a recipe; "
                           "nothing was imported.");
    }
  }
  return page_from(bytes, kind, path, stop);
}

std::unique_ptr<RecipeSource> page_source(const std::string& bytes, const std::string& where,
                                          const StopFn& stop) {
  std::string_view head = std::string_view(bytes).substr(0, kSniffBytes);
  if (bytes.empty()) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument, where + " sent an empty page.");
  }
  const Kind kind = kind_of(head, where);
  if (kind == Kind::kMealMaster) {
    return std::make_unique<MealMasterSource>(std::make_unique<std::istringstream>(bytes),
                                              std::string(), bytes.size(), where, stop);
  }
  return page_from(bytes, kind, where, stop);
}

}  // namespace savorin::recipe_io
