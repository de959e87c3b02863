#pragma once

// What the window benchmarks share: their command line and a program folder
// of their own holding the file under its usual name and the password in the
// settings file.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace savorin_bench {

struct UiBenchArgs {
  std::filesystem::path file;
  std::string label;
  int reps = 0;
  std::string password;
};

// FILE LABEL [--reps N] [--password P]; nullopt (after the usage line) when
// FILE or LABEL is missing.
inline std::optional<UiBenchArgs> parse_ui_bench_args(int argc, char** argv, const char* program,
                                                      int default_reps) {
  UiBenchArgs out;
  out.reps = default_reps;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc)
      out.reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--password" && i + 1 < argc)
      out.password = argv[++i];
    else
      pos.push_back(a);
  }
  if (pos.size() < 2) {
    std::fprintf(stderr, "usage: %s FILE LABEL [--reps N] [--password P]\n", program);
    return std::nullopt;
  }
  out.file = std::filesystem::absolute(pos[0]);
  out.label = pos[1];
  return out;
}

// A fresh folder PREFIX-LABEL beside the file, made the program's folder.
inline std::filesystem::path make_program_folder(const UiBenchArgs& args,
                                                 const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path folder = args.file.parent_path() / (prefix + args.label);
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_symlink(args.file, folder / "Recipe.mdb");
  std::ofstream(folder / "Savorin.ini") << "[General]\ndbPassword=" << args.password << "\n";
  return folder;
}

}  // namespace savorin_bench
