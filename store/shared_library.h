#pragma once

// C libraries loaded when first needed rather than when the program starts:
// savorin-db is one process per command, and every library loaded at start
// costs each of them, also the many that never read an archive or a plan.

#include <string>

namespace savorin {

class SharedLibrary {
 public:
  // Loads `soname` (kept for the process). `purpose` says in messages what
  // cannot be done without it ("Archives cannot be read"), `package` what to
  // install. Throws jet::Error (kUnsupported) when it cannot be loaded.
  SharedLibrary(const char* soname, const char* purpose, const char* package);

  // `out` = the library's function `name`; throws as above when it has none.
  template <typename F>
  void bind(F& out, const char* name) const {
    out = reinterpret_cast<F>(symbol(name));
  }

 private:
  void* symbol(const char* name) const;

  void* handle_;
  std::string soname_;
  std::string purpose_;
};

}  // namespace savorin
