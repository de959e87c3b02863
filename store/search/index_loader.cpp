#include "store/search/index_loader.h"

#include <exception>

#include "store/jet/database.h"
#include "store/search/index_reader.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace savorin::search {

IndexLoader::IndexLoader(std::function<void()> ready, unsigned threads)
    : ready_(std::move(ready)), threads_(threads), thread_([this] { run(); }) {}

// Must not run on the loader's own thread, for instance inside the ready callback, because it
// joins that thread. Setting quit_ also releases readers held by a Pause.
IndexLoader::~IndexLoader() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void IndexLoader::request(const Source& source, const std::vector<OwnChange>& own) {
  {
    std::lock_guard lock(mutex_);
    if (own_source_ != source) {
      own_.clear();
      own_source_ = source;
    }
    own_.insert(own_.end(), own.begin(), own.end());
    // Enough to lead from any index still held; an older one is checked
    // category by category instead.
    constexpr std::size_t kKeptChanges = 256;
    if (own_.size() > kKeptChanges)
      own_.erase(own_.begin(), own_.end() - static_cast<std::ptrdiff_t>(kKeptChanges));
    pending_ = source;
  }
  wake_.notify_all();
}

std::shared_ptr<const RecipeIndex> IndexLoader::index() const {
  std::lock_guard lock(mutex_);
  return index_;
}

bool IndexLoader::busy() const {
  std::lock_guard lock(mutex_);
  return working_ || pending_.has_value();
}

std::string IndexLoader::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

IndexLoader::Pause::Pause(IndexLoader& loader) : loader_(loader) {
  std::lock_guard lock(loader_.mutex_);
  ++loader_.pauses_;
}

IndexLoader::Pause::~Pause() {
  {
    std::lock_guard lock(loader_.mutex_);
    --loader_.pauses_;
  }
  loader_.wake_.notify_all();
}

// Called by several reading threads at once. A new request for the same source does not stop the
// reading; it stays pending and is checked afterwards.
bool IndexLoader::keep_going(const Source& reading) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return quit_ || pauses_ == 0; });
  // A request for another file makes this reading pointless.
  return !quit_ && (!pending_ || *pending_ == reading);
}

void IndexLoader::run() {
#ifdef __linux__
  // Linux keeps a nice value per thread; the reading threads inherit it.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
  for (;;) {
    Source source;
    std::shared_ptr<const RecipeIndex> held;
    std::vector<OwnChange> own;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || pending_.has_value(); });
      if (quit_) return;
      source = *pending_;
      pending_.reset();
      working_ = true;
      if (index_source_ == source) held = index_;
      if (own_source_ == source) own = own_;
    }

    std::shared_ptr<const RecipeIndex> fresh;
    std::string failure;
    bool current = false;
    try {
      if (held) {
        auto db = jet::OpenDatabase(source.path, false, true, source.connect, source.env);
        current = is_current(*held, *db);
      }
      if (!current) {
        ReadOptions options;
        options.connect = source.connect;
        options.env = source.env;
        options.threads = threads_;
        options.kept = source.env == nullptr;
        // Served at once; the same index read back from its kept file
        // replaces it once written (for the memory), with another ready.
        options.built = [this, &source](std::shared_ptr<const RecipeIndex> built) {
          {
            std::lock_guard lock(mutex_);
            if (quit_) return;
            index_ = std::move(built);
            index_source_ = source;
            failure_.clear();
          }
          ready_();
        };
        options.keep_going = [this, &source] { return keep_going(source); };
        // What is held already: unchanged categories come from it.
        options.base = held;
        options.own_changes = std::move(own);
        fresh = read_index(source.path, options);
      }
    } catch (const std::exception& e) {
      failure = e.what();
    }

    bool stopped = false;
    {
      std::lock_guard lock(mutex_);
      working_ = false;
      if (quit_) return;
      if (fresh) {
        index_ = fresh;
        index_source_ = source;
      }
      failure_ = failure;
      // A reading stopped for another request says nothing until that one is done.
      stopped = !current && !fresh && failure.empty();
    }
    if (!stopped) ready_();
  }
}

}  // namespace savorin::search
