#pragma once

// The commands of savorin-db. Each group lives in its own file and is listed
// once in main.cpp's table. A command returns the exit code (0 done, 1 a
// failure already reported on stderr); it may throw jet::Error, which main
// reports as one line and exit 1.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/savorin-db/language.h"

namespace savorin_db {

struct Args {
  std::vector<std::string> positional;         // after the command name
  std::map<std::string, std::string> options;  // "--password" -> "secret"
  std::string option(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
  bool has(const std::string& name) const { return options.count(name) != 0; }
};

// Thrown for a usage error: main prints it with the usage line, exit 2.
struct UsageError {
  std::string message;
};

// The command takes from `least` to `most` arguments besides its options:
// fewer is the usage error `missing` (an English text of the catalogue,
// translated here), more says there are too many.
void expect_arguments(const Args& args, std::size_t least, std::size_t most,
                      const std::string& missing);
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// The connect string for --password.
std::string connect_string(const Args& args);

// read_commands.cpp
int cmd_tables(const Args& args);
int cmd_schema(const Args& args);
int cmd_export(const Args& args);

}  // namespace savorin_db
