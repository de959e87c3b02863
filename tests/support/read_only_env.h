#pragma once

// The disk as a user sees it without permission to write a database or its
// folder: files open for reading only, and creating, renaming or removing a
// file is refused as the system refuses it. With `folder_only`, an existing
// file still opens for writing (the file is writable, its folder is not).

#include <memory>
#include <string>

#include "store/jet/error.h"
#include "store/jet/file.h"

namespace testing_support {

class ReadOnlyEnv : public jet::Env {
 public:
  explicit ReadOnlyEnv(bool folder_only = false) : folder_only_(folder_only) {}

  std::unique_ptr<jet::File> open(const std::string& path, jet::OpenMode mode) override {
    const bool refused =
        folder_only_ ? mode == jet::OpenMode::kCreate : mode != jet::OpenMode::kReadOnly;
    if (refused) throw denied("open", path);
    return jet::Env::posix().open(path, mode);
  }
  bool exists(const std::string& path) override { return jet::Env::posix().exists(path); }
  void remove(const std::string& path) override { throw denied("remove", path); }
  void rename(const std::string& from, const std::string&) override {
    throw denied("rename", from);
  }
  void sync_dir(const std::string&) override {}

 private:
  static jet::Error denied(const std::string& what, const std::string& path) {
    return jet::Error(jet::ErrorCode::kReadOnly,
                      "Could not " + what + " " + path + ": Permission denied");
  }
  bool folder_only_;
};

}  // namespace testing_support
