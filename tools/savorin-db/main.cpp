// savorin-db: the Jet engine from the command line, for users and for tests.

#include <cstdio>
#include <cstring>
#include <iostream>

#include "store/jet/error.h"
#include "tools/savorin-db/catalog_commands.h"
#include "tools/savorin-db/commands.h"
#include "tools/savorin-db/write_commands.h"

namespace {

using savorin_db::Args;

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
};

// One line per command.
const Command kCommands[] = {
    {"tables", savorin_db::cmd_tables, "tables FILE [--password P]"},
    {"schema", savorin_db::cmd_schema, "schema FILE TABLE [--password P]"},
    {"export", savorin_db::cmd_export, "export FILE TABLE [--password P]"},
    {"check", savorin_db::cmd_check, "check FILE [--password P]"},
    {"import", savorin_db::cmd_import, "import FILE TABLE CSV [--password P]"},
    {"update", savorin_db::cmd_update, "update FILE TABLE --where COLUMN=VALUE COLUMN=VALUE... [--password P]"},
    {"delete", savorin_db::cmd_delete, "delete FILE TABLE --where COLUMN=VALUE [--password P]"},
    {"create", savorin_db::cmd_create, "create FILE [--password P]"},
    {"add-category", savorin_db::cmd_add_category, "add-category FILE NAME [--password P]"},
    {"drop-table", savorin_db::cmd_drop_table, "drop-table FILE NAME [--password P]"},
};

// Options that take a value; any other "--x" is a flag.
const char* const kValueOptions[] = {"--password", "--where"};

int usage(const std::string& message) {
  if (!message.empty()) std::cerr << "savorin-db: " << message << "\n";
  std::cerr << "usage:\n";
  for (const auto& c : kCommands) std::cerr << "  savorin-db " << c.usage << "\n";
  return 2;
}

}  // namespace

namespace savorin_db {

std::string connect_string(const Args& args) {
  return args.has("--password") ? ";Pwd=" + args.option("--password") : std::string();
}

}  // namespace savorin_db

int main(int argc, char** argv) {
  if (argc < 2) return usage("");
  const Command* cmd = nullptr;
  for (const auto& c : kCommands) {
    if (std::strcmp(c.name, argv[1]) == 0) cmd = &c;
  }
  if (!cmd) return usage(std::string("unknown command \"") + argv[1] + "\"");
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    bool takes_value = false;
    for (const char* o : kValueOptions) takes_value = takes_value || a == o;
    if (takes_value) {
      if (i + 1 >= argc) return usage(a + " needs a value");
      args.options[a] = argv[++i];
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      args.options[a] = "";
    } else {
      args.positional.push_back(a);
    }
  }
  try {
    return cmd->run(args);
  } catch (const savorin_db::UsageError& e) {
    std::cerr << "savorin-db: " << e.message << "\nusage: savorin-db " << cmd->usage << "\n";
    return 2;
  } catch (const jet::Error& e) {
    std::cerr << "savorin-db: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "savorin-db: " << e.what() << "\n";
    return 1;
  }
}
