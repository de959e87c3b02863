// savorin-db: the Jet engine from the command line, for users and for tests.
//
// The options a command takes are the ones its usage line below names:
// "--name X" (a word in capitals after it) takes a value, given as
// "--name X" or "--name=X"; "[--name]" alone is a flag. Any other option,
// and any option given twice, is a usage error, so that a mistyped option is
// never silently ignored. A command whose usage names --password also takes
// the password from --password-file or the environment (see kHelp).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "store/jet/error.h"
#include "tools/savorin-db/catalog_commands.h"
#include "tools/savorin-db/commands.h"
#include "tools/savorin-db/find_command.h"
#include "tools/savorin-db/recipe_commands.h"
#include "tools/savorin-db/write_commands.h"

namespace {

using savorin_db::Args;

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
};

// clang-format off
// One line per command.
const Command kCommands[] = {
    {"tables", savorin_db::cmd_tables, "tables FILE [--password P]"},
    {"schema", savorin_db::cmd_schema, "schema FILE TABLE [--password P]"},
    {"export", savorin_db::cmd_export, "export FILE TABLE... [--password P]"},
    {"check", savorin_db::cmd_check, "check FILE [--password P]"},
    {"import", savorin_db::cmd_import, "import FILE TABLE CSV [--password P]"},
    {"update", savorin_db::cmd_update, "update FILE TABLE --where COLUMN=VALUE COLUMN=VALUE... [--password P]"},
    {"delete", savorin_db::cmd_delete, "delete FILE TABLE --where COLUMN=VALUE [--password P]"},
    {"create", savorin_db::cmd_create, "create FILE [--password P]"},
    {"add-category", savorin_db::cmd_add_category, "add-category FILE NAME [--password P]"},
    {"drop-table", savorin_db::cmd_drop_table, "drop-table FILE NAME [--password P]"},
    {"import-recipes", savorin_db::cmd_import_recipes, "import-recipes FILE CATEGORY SOURCE [--dry-run] [--source-categories] [--password P]"},
    {"export-mealmaster", savorin_db::cmd_export_mealmaster, "export-mealmaster FILE [CATEGORY [NAME]] [--cp437] [--password P]"},
    {"find", savorin_db::cmd_find, "find FILE WORDS... [--password P]"},
    {"export-recipes", savorin_db::cmd_export_recipes, "export-recipes FILE FORMAT OUT [CATEGORY [NAME]] [--password P]"},
};
// clang-format on

constexpr const char* kPasswordVariable = "SAVORIN_DB_PASSWORD";

const char* const kHelp = R"(
Options are given as "--name VALUE" or "--name=VALUE"; an unknown or repeated
option is a usage error. "--" ends the options.

The database password, for every command that takes --password, comes from
the first of these that is given:
  --password P          on the command line, where other users can see it
  --password-file FILE  the first line of FILE; "-" reads it from standard input
  SAVORIN_DB_PASSWORD   the environment variable of that name
A database without a password opens with any password. A password has at
most 20 characters.

Exit status: 0 done, 1 failed (the reason is on standard error), 2 usage
error.
)";

// A usage error: the message never holds a value given on the command line,
// which may be a password.
int usage(const std::string& message, const Command* cmd = nullptr) {
  if (!message.empty()) std::cerr << "savorin-db: " << message << "\n";
  if (cmd) {
    std::cerr << "usage: savorin-db " << cmd->usage << "\n";
  } else {
    std::cerr << "usage:\n";
    for (const auto& c : kCommands) std::cerr << "  savorin-db " << c.usage << "\n";
  }
  std::cerr << "Run \"savorin-db --help\" for more.\n";
  return 2;
}

int help(const Command* cmd) {
  std::cout << "savorin-db: Savorin's Jet (Microsoft Access .mdb) engine from the command line.\n\n"
               "usage:\n";
  for (const auto& c : kCommands) {
    if (!cmd || cmd == &c) std::cout << "  savorin-db " << c.usage << "\n";
  }
  std::cout << kHelp;
  return 0;
}

struct OptionSpec {
  bool takes_value;
};

// The options `usage` names, as described at the top of this file.
std::map<std::string, OptionSpec> options_of(const char* usage) {
  std::vector<std::string> words;
  std::istringstream in(usage);
  for (std::string w; in >> w;) words.push_back(w);
  std::map<std::string, OptionSpec> out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string w = words[i];
    if (!w.empty() && w.front() == '[') w.erase(0, 1);
    if (w.rfind("--", 0) != 0) continue;
    const bool closed = w.back() == ']';
    while (!w.empty() && (w.back() == ']' || w.back() == '.')) w.pop_back();
    const bool value =
        !closed && i + 1 < words.size() && words[i + 1][0] >= 'A' && words[i + 1][0] <= 'Z';
    out[w] = OptionSpec{value};
  }
  out["--help"] = OptionSpec{false};
  if (out.count("--password")) out["--password-file"] = OptionSpec{true};
  return out;
}

// The first line of `path` ("-": standard input), without its line end.
std::string read_password_file(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      throw jet::Error(jet::ErrorCode::kFileMissing, "Could not read the password file " + path +
                                                         ": " + std::strerror(errno) + ".");
    }
    in = &file;
  }
  std::string line;
  constexpr std::size_t kMost = 4096;
  for (char c; line.size() <= kMost && in->get(c) && c != '\n';) line += c;
  if (line.size() > kMost) {
    throw jet::Error(
        jet::ErrorCode::kInvalidArgument,
        "The first line of the password file " + path + " is far longer than a password can be.");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

namespace savorin_db {

std::string connect_string(const Args& args) {
  return args.has("--password") ? ";Pwd=" + args.option("--password") : std::string();
}

}  // namespace savorin_db

int main(int argc, char** argv) {
  if (argc < 2) return usage("");
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    const Command* cmd = nullptr;
    for (const auto& c : kCommands) {
      if (argc > 2 && std::strcmp(c.name, argv[2]) == 0) cmd = &c;
    }
    return help(cmd);
  }
  const Command* cmd = nullptr;
  for (const auto& c : kCommands) {
    if (first == c.name) cmd = &c;
  }
  if (!cmd) {
    return usage(first.rfind("-", 0) == 0 ? "the command comes first, then its options"
                                          : "unknown command");
  }

  const auto specs = options_of(cmd->usage);
  Args args;
  bool options_end = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (options_end || a == "-" || a.empty() || a[0] != '-') {
      args.positional.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    const std::size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    auto spec = specs.find(name);
    if (spec == specs.end()) return usage("unknown option " + name, cmd);
    if (args.has(name)) return usage(name + " is given more than once", cmd);
    if (!spec->second.takes_value) {
      if (eq != std::string::npos) return usage(name + " takes no value", cmd);
      args.options[name] = "";
    } else if (eq != std::string::npos) {
      args.options[name] = a.substr(eq + 1);
    } else {
      if (i + 1 >= argc) return usage(name + " needs a value", cmd);
      args.options[name] = argv[++i];
    }
  }
  if (args.has("--help")) return help(cmd);

  try {
    if (specs.count("--password")) {
      if (args.has("--password") && args.has("--password-file")) {
        return usage("give --password or --password-file, not both", cmd);
      }
      if (args.has("--password-file")) {
        args.options["--password"] = read_password_file(args.option("--password-file"));
        args.options.erase("--password-file");
      } else if (!args.has("--password")) {
        if (const char* env = std::getenv(kPasswordVariable)) args.options["--password"] = env;
      }
    }
    return cmd->run(args);
  } catch (const savorin_db::UsageError& e) {
    return usage(e.message, cmd);
  } catch (const jet::Error& e) {
    std::cerr << "savorin-db: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "savorin-db: " << e.what() << "\n";
    return 1;
  }
}
