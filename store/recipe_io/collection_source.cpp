// Folders and zip archives as one source: each file or entry in turn,
// opened by its content, recursively and in memory. A file that cannot be
// read is skipped with its reason; passing a bound of the collection
// (nesting, entries, inflated size) ends the import.

#include <algorithm>
#include <filesystem>
#include <map>

#include "store/recipe_io/source_kinds.h"

namespace savorin::recipe_io::detail {

namespace {

constexpr char kEmptyFiles[] = "files without recipes";
constexpr char kUnsafeNames[] = "entries named outside the archive, refused";

// Only ASCII letters change, whatever the locale; the bytes of UTF-8 letters stay as they are.
std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Goes by the ending alone, so a photo can be passed over before it is opened or inflated.
// "Cake.JPG" matches as "cake.jpg".
bool is_photo_name(const std::string& name) {
  const std::string n = lower(name);
  for (const char* ext : {".jpg", ".jpeg", ".png", ".gif", ".webp", ".heic", ".bmp"}) {
    if (n.ends_with(ext)) return true;
  }
  return false;
}

// Hidden files and the resource forks macOS adds to archives.
bool is_hidden(std::string_view path) {
  // Checks each part of the path, not just the last: "a/.cache/b.txt" is hidden because of
  // ".cache". A part ".." starts with a dot too and counts as hidden.
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if ((!part.empty() && part.front() == '.') || part == "__MACOSX") return true;
    start = end + 1;
  }
  return false;
}

// Walks a list of members, each opened as a source of its own when reached.
class CollectionSource : public RecipeSource {
 public:
  // The check runs on construction, before any member is opened. With max_depth 8, depth 8 is
  // still accepted and depth 9 throws.
  CollectionSource(std::shared_ptr<Budget> budget, int depth, std::string name)
      : budget_(std::move(budget)), depth_(depth), name_(std::move(name)) {
    if (depth_ > budget_->limits.max_depth) {
      throw BoundError({"%1 nests archives deeper than %2 levels.",
                        {name_, std::to_string(budget_->limits.max_depth)}});
    }
  }

  // Fills item from the current member until that is used up, then advances and opens the next
  // one. A member that throws while being opened or read yields one skipped item and is dropped,
  // so the caller gets true and can call again; false means that no members are left.
  bool next(SourceItem& item) override {
    for (;;) {
      if (current_) {
        bool got = false;
        try {
          got = current_->next(item);
        } catch (const BoundError&) {
          // Caught ahead of the general handler, which would turn a passed bound into a skipped
          // file and let the walk go on.
          throw;
        } catch (const std::exception& e) {
          skip(item, e);
          return true;
        }
        if (got) {
          ++from_current_;
          return true;
        }
        // Read before the member is released. Its counts are added to this source's own, so those
        // of nested archives reach the outermost source. Only a member that gave no item and
        // reported nothing unread counts as a file without recipes.
        const UnreadFiles unread = current_->unread_files();
        if (from_current_ == 0 && unread.empty()) ++unread_[kEmptyFiles];
        for (const auto& [kind, n] : unread) unread_[kind] += n;
        current_.reset();
      }
      if (!advance()) return false;
      from_current_ = 0;
      try {
        current_ = open_member();
      } catch (const BoundError&) {
        throw;
      } catch (const std::exception& e) {
        skip(item, e);
        return true;
      }
    }
  }

  std::uint64_t bytes_read() const override { return 0; }
  std::uint64_t bytes_total() const override { return 0; }
  std::string nothing_found() const override { return jet::english(why_nothing_found()); }
  jet::Sentence why_nothing_found() const override {
    return {"%1 holds no recipe files.",
            {name_},
            {},
            "Savorin imports MealMaster files, recipe web pages, JSON recipe data (schema.org, "
            "Nextcloud Cookbook, Mealie, Tandoor), Paprika, Cooklang, MasterCook, Gourmet, "
            "RecipeML and RezKonv files."};
  }
  UnreadFiles unread_files() const override {
    UnreadFiles out;
    for (const auto& [kind, n] : unread_) {
      if (n) out.emplace_back(kind, n);
    }
    return out;
  }

 protected:
  // Moves to the next member worth opening; false at the end.
  virtual bool advance() = 0;
  // Needs an advance that returned true just before. Null means that the member is already counted
  // as unread; next then simply advances again.
  virtual std::unique_ptr<RecipeSource> open_member() = 0;
  virtual std::string member_name() const = 0;

  void count(const char* kind) { ++unread_[kind]; }

  // Nested sources get the same budget, so the count runs across them. With a limit of 200000 the
  // 200000th entry passes and the next one throws.
  void take_entry() {
    if (++budget_->entries > budget_->limits.max_entries) {
      throw BoundError(
          {"%1 holds more than %2 files.", {name_, std::to_string(budget_->limits.max_entries)}});
    }
  }
  void take_bytes(std::uint64_t n) {
    budget_->bytes += n;
    if (budget_->bytes > budget_->limits.max_total_bytes) {
      throw BoundError(too_large(name_, budget_->limits.max_total_bytes));
    }
  }

  std::shared_ptr<Budget> budget_;
  int depth_;
  std::string name_;

 private:
  // Starts from an empty item, as the failed call may have filled part of it. The name is taken
  // here, before the next advance moves the position it depends on.
  void skip(SourceItem& item, const std::exception& why) {
    item = SourceItem();
    item.skipped = true;
    item.name = member_name();
    item.reason = why.what();
    if (const auto* e = dynamic_cast<const jet::Error*>(&why)) item.why = e->sentence();
    current_.reset();
  }

  std::unique_ptr<RecipeSource> current_;
  // Items the current member has given, its own skipped ones included.
  std::size_t from_current_ = 0;
  std::map<std::string, std::size_t> unread_;
};

// Lists the whole tree on construction but keeps only paths; each file is opened when next reaches
// it.
class FolderSource final : public CollectionSource {
 public:
  FolderSource(const std::string& path, std::shared_ptr<Budget> budget, int depth)
      : CollectionSource(std::move(budget), depth, path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
      throw jet::Error(jet::ErrorCode::kIoError, path + " cannot be read: " + ec.message() + ".");
    }
    // For the folder "/x/.box" the prefix is 7 characters, so "/x/.box/a.txt" leaves "/a.txt",
    // which is not hidden.
    const std::size_t prefix = fs::path(path).string().size();
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      // The path below the folder, its name only: a hidden folder above it
      // is the user's choice.
      const std::string full = it->path().generic_string();
      const std::string rel = full.size() > prefix ? full.substr(prefix) : std::string();
      if (is_hidden(rel)) {
        // Files below would be hidden by their path anyway; not going down saves walking through
        // them.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file(ec)) files_.push_back(it->path().string());
    }
    // The same order on every machine.
    std::sort(files_.begin(), files_.end());
  }

 protected:
  // Photos use up the entry budget too. at_ already points past the member on return, hence the
  // at_ - 1 in open_member and member_name.
  bool advance() override {
    while (at_ < files_.size()) {
      const std::string& f = files_[at_++];
      take_entry();
      if (is_photo_name(f)) {
        count(kPhotoFiles);
        continue;
      }
      return true;
    }
    return false;
  }
  std::unique_ptr<RecipeSource> open_member() override {
    stop_if_asked(budget_->stop);
    return file_source(files_[at_ - 1], budget_, depth_);
  }
  std::string member_name() const override { return files_[at_ - 1]; }

 private:
  std::vector<std::string> files_;
  std::size_t at_ = 0;
};

class ArchiveSource final : public CollectionSource {
 public:
  // The base class is initialised first, so the name is read before the archive is moved into its
  // member.
  ArchiveSource(std::unique_ptr<ZipArchive> archive, std::shared_ptr<Budget> budget, int depth)
      : CollectionSource(std::move(budget), depth, archive->name()), archive_(std::move(archive)) {}

 protected:
  bool advance() override {
    while (at_ < archive_->size()) {
      const std::uint64_t i = at_++;
      const std::string name = archive_->entry_name(i);
      // Folder entries and nameless ones are passed over without using the budget.
      if (name.empty() || name.back() == '/') continue;
      take_entry();
      // Has to come before the hidden test: "../x" would count as hidden there and vanish without
      // being reported as refused.
      if (!is_safe_entry_name(name)) {
        count(kUnsafeNames);
        continue;
      }
      if (is_hidden(name)) continue;
      if (is_photo_name(name)) {
        count(kPhotoFiles);
        continue;
      }
      return true;
    }
    return false;
  }
  std::unique_ptr<RecipeSource> open_member() override {
    stop_if_asked(budget_->stop);
    const std::uint64_t i = at_ - 1;
    // An entry over its own bound makes read throw a plain jet::Error, so next skips just that
    // entry. Passing the total in take_bytes throws a BoundError and ends the import.
    std::string bytes = archive_->read(i, budget_->limits.max_entry_bytes);
    take_bytes(bytes.size());
    // Judged by content this time, as an image under another name gets past advance. Its bytes are
    // already charged to the budget.
    const Kind kind = kind_of(std::string_view(bytes).substr(0, 4096), member_name());
    if (kind == Kind::kImage || kind == Kind::kBinary) {
      count(kind == Kind::kImage ? kPhotoFiles : kOtherFiles);
      return nullptr;
    }
    return bytes_source(std::move(bytes), member_name(), budget_, depth_);
  }
  std::string member_name() const override {
    return archive_->name() + ": " + archive_->entry_name(at_ - 1);
  }

 private:
  std::unique_ptr<ZipArchive> archive_;
  std::uint64_t at_ = 0;
};

}  // namespace

std::unique_ptr<RecipeSource> folder_source(const std::string& path,
                                            const std::shared_ptr<Budget>& budget, int depth) {
  return std::make_unique<FolderSource>(path, budget, depth);
}

std::unique_ptr<RecipeSource> archive_source(std::unique_ptr<ZipArchive> archive,
                                             const std::shared_ptr<Budget>& budget, int depth) {
  return std::make_unique<ArchiveSource>(std::move(archive), budget, depth);
}

}  // namespace savorin::recipe_io::detail
