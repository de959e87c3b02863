#pragma once

// Keeps an index of the recipe file ready without ever making the caller
// wait: checking the file and reading it happen on a thread of the loader's
// own (at a lower priority, so the window and its commands go first), and
// the caller asks whichever index is ready. Typical use by a window: request
// when the user starts searching and after every change the program makes or
// refill it does, query index() as the user types, and redo the query when
// the ready callback says a new index is there.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/search/index_reader.h"
#include "store/search/recipe_index.h"

namespace jet {
class Env;
}

namespace savorin::search {

class IndexLoader {
 public:
  struct Source {
    std::string path;     // as jet::OpenDatabase takes it
    std::string connect;  // ";Pwd=..."
    jet::Env* env = nullptr;
    bool operator==(const Source&) const = default;
  };

  // `ready` is called on the loader's thread whenever a request has been
  // dealt with: a new index is there, the one there was found current, or
  // the reading failed (failure() says why). A reading of the real file
  // system, whose index is built straight into the file kept between runs
  // (kept_index.h), calls it twice, for built and for kept: the same answers.
  // `threads` as ReadOptions.
  explicit IndexLoader(std::function<void()> ready, unsigned threads = 0);
  // Stops a reading under way and waits for the thread.
  ~IndexLoader();
  IndexLoader(const IndexLoader&) = delete;
  IndexLoader& operator=(const IndexLoader&) = delete;

  // Makes sure an index of `source` as it is now will be there: when the
  // index held is of another source, or the file's commit mark no longer
  // matches it, the file is read again. Returns at once. A request made
  // while one is dealt with is dealt with after it; a reading of another
  // source is stopped. `own` names the changes the program itself made to
  // it since the last request (ReadOptions::own_changes), so that a reading
  // need not look at the categories they left alone.
  void request(const Source& source, const std::vector<OwnChange>& own = {});

  // The latest index read (nullptr before the first); it stays until a new
  // one replaces it, so queries never wait for a reading. Until the ready
  // callback after a request, it may describe the file as it was before.
  std::shared_ptr<const RecipeIndex> index() const;
  // Whether a check or a reading is under way or asked for.
  bool busy() const;
  // Why the latest reading failed; empty when it did not.
  std::string failure() const;

  // While a Pause lives, readings wait between records: the program's own
  // change of the file never waits for the loader's reading locks.
  class Pause {
   public:
    explicit Pause(IndexLoader& loader);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    IndexLoader& loader_;
  };

 private:
  void run();
  // Between records: waits while paused; false to stop reading.
  bool keep_going(const Source& reading);

  const std::function<void()> ready_;
  const unsigned threads_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Source> pending_;
  bool working_ = false;
  bool quit_ = false;
  int pauses_ = 0;
  std::shared_ptr<const RecipeIndex> index_;
  std::optional<Source> index_source_;
  // The program's latest own changes to own_source_, oldest first.
  std::vector<OwnChange> own_;
  std::optional<Source> own_source_;
  std::string failure_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace savorin::search
