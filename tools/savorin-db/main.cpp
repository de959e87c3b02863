// savorin-db: the Jet engine from the command line, for users and for tests.
//
// The options a command takes are the ones its usage line below names:
// "--name X" (a word in capitals after it) takes a value, given as
// "--name X" or "--name=X"; "[--name]" alone is a flag. Any other option,
// and any option given twice, is a usage error, so that a mistyped option is
// never silently ignored. A command whose usage names --password also takes
// the password from --password-file, the environment or the Savorin.ini
// beside the file (see kHelp).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "store/file_io.h"
#include "store/jet/error.h"
#include "tools/savorin-db/catalog_commands.h"
#include "tools/savorin-db/command_help.h"
#include "tools/savorin-db/commands.h"
#include "tools/savorin-db/find_command.h"
#include "tools/savorin-db/ingredient_commands.h"
#include "tools/savorin-db/language.h"
#include "tools/savorin-db/plan_commands.h"
#include "tools/savorin-db/recipe_commands.h"
#include "tools/savorin-db/recover_command.h"
#include "tools/savorin-db/write_commands.h"

namespace {

using savorin_db::Args;

// Finds the command named by the first argument in one table, parses the rest into Args, settles
// the password and runs the command's function. The usage line in the table does double duty: it
// is printed as help, and options_of reads from it which options exist and which take a value, so
// editing it changes the parsing too. Commands report mistakes by throwing: main turns a
// UsageError into status 2 and other exceptions into 1. The password, wherever it came from, ends
// as the option --password, where connect_string finds it.
struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
  const char* help = nullptr;  // command_help.h
};

// clang-format off
// One line per command.
const Command kCommands[] = {
    {"tables", savorin_db::cmd_tables, "tables FILE [--all] [--password P]", savorin_db::help::kTables},
    {"schema", savorin_db::cmd_schema, "schema FILE TABLE [--password P]", savorin_db::help::kSchema},
    {"export", savorin_db::cmd_export, "export FILE TABLE... [--password P]", savorin_db::help::kExport},
    {"check", savorin_db::cmd_check, "check FILE [--password P]", savorin_db::help::kCheck},
    {"import", savorin_db::cmd_import, "import FILE [TABLE] CSV [--password P]", savorin_db::help::kImport},
    {"update", savorin_db::cmd_update, "update FILE TABLE --where COLUMN=VALUE COLUMN=VALUE... [--password P]", savorin_db::help::kUpdate},
    {"delete", savorin_db::cmd_delete, "delete FILE TABLE --where COLUMN=VALUE [--password P]", savorin_db::help::kDelete},
    {"create", savorin_db::cmd_create, "create FILE [--password P]", savorin_db::help::kCreate},
    {"add-category", savorin_db::cmd_add_category, "add-category FILE NAME [--password P]", savorin_db::help::kAddCategory},
    {"drop-table", savorin_db::cmd_drop_table, "drop-table FILE NAME [--password P]", savorin_db::help::kDropTable},
    {"import-recipes", savorin_db::cmd_import_recipes, "import-recipes FILE CATEGORY SOURCE [--dry-run] [--source-categories] [--password P]", savorin_db::help::kImportRecipes},
    {"export-mealmaster", savorin_db::cmd_export_mealmaster, "export-mealmaster FILE [CATEGORY [NAME]] [--cp437] [--password P]", savorin_db::help::kExportMealmaster},
    {"find", savorin_db::cmd_find, "find FILE WORDS... [--password P]", savorin_db::help::kFind},
    {"parse-ingredients", savorin_db::cmd_parse_ingredients, "parse-ingredients [--json]", savorin_db::help::kParseIngredients},
    {"scale", savorin_db::cmd_scale, "scale FILE CATEGORY NAME SERVINGS [--from N] [--units UNITS] [--password P]", savorin_db::help::kScale},
    {"plan", savorin_db::cmd_plan, "plan FILE add DATE CATEGORY NAME [--servings N] [--meal MEAL] | list [FROM [TO]] | remove DATE CATEGORY NAME [--password P]", savorin_db::help::kPlan},
    {"shopping-list", savorin_db::cmd_shopping_list, "shopping-list FILE FROM TO [--tsv] [--password P]", savorin_db::help::kShoppingList},
    {"recover", savorin_db::cmd_recover, "recover DAMAGED NEW [--password P]", savorin_db::help::kRecover},
    {"export-recipes", savorin_db::cmd_export_recipes, "export-recipes FILE FORMAT OUT [CATEGORY [NAME]] [--password P]", savorin_db::help::kExportRecipes},
};
// clang-format on

constexpr const char* kPasswordVariable = "SAVORIN_DB_PASSWORD";

// Only marked here, as the language is not chosen yet when constants are set up; help() translates
// it when printing. The text is itself the key into the catalogue, so a changed word shows it in
// English until the catalogue follows. The newline it begins with makes the blank line after the
// commands.
const char* const kHelp = N_(R"(
FILE is a Jet 3 (Access 97) or Jet 4 (Access 2000-2003) database; ".mdb" is
added to a name without an extension. Savorin's own book is Recipe.mdb, beside
the program or in ~/.local/share/savorin, and it has a password.

Options are given as "--name VALUE" or "--name=VALUE"; an unknown or repeated
option is a usage error. "--" ends the options.

The database password, for every command that takes --password, comes from
the first of these:
  --password P          on the command line, where other users can see it
  --password-file FILE  the first line of FILE, a regular file; "-" reads it from
                        standard input (give one of these two, not both)
  SAVORIN_DB_PASSWORD   the environment variable of that name
  Savorin.ini           the dbPassword setting of the Savorin.ini beside FILE,
                        Savorin's own settings (not for create)
A database without a password opens with any password. A password has at
most 20 characters.

Exit status: 0 done, 1 failed (the reason is on standard error), 2 usage
error.
)");

// The columns `s` takes on a terminal: one for each UTF-8 character.
std::size_t columns(const std::string& s) {
  // Continuation bytes (10xxxxxx) are not counted, so an accented letter of two bytes takes one
  // column and translated text wraps at the right place.
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// `text`'s paragraphs (separated by blank lines) wrapped at `width`, each
// line indented by `indent`.
std::string wrapped(const std::string& text, std::size_t width, const std::string& indent) {
  using savorin_db::i18n;
  std::string out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find("\n\n", from);
    if (end == std::string::npos) end = text.size();
    const std::string para = text.substr(from, end - from);
    std::istringstream words(para);
    std::string line;
    // A command line is shown whole, to be copied.
    if (para.rfind("Example: ", 0) == 0 || para.rfind(i18n("Example: "), 0) == 0) {
      out += indent + para + "\n";
      // With the end already flagged, the first extraction in the loop below fails, so the
      // paragraph is not printed a second time word by word.
      words.setstate(std::ios::eofbit);
    }
    for (std::string w; words >> w;) {
      // With an indent of 6 and a line of 65 columns, a word of 6 still fits a width of 78 (6 + 65
      // + 1 + 6), while one of 7 starts a new line. A word wider than the room stands on a line of
      // its own, as an empty line is not broken.
      if (!line.empty() && indent.size() + columns(line) + 1 + columns(w) > width) {
        out += indent + line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + w;
    }
    if (!line.empty()) out += indent + line + "\n";
    // Steps over the blank line. After the last paragraph this lies past the end of the text,
    // which both ends the loop and leaves out the separating newline.
    from = end + 2;
    if (from <= text.size()) out += "\n";
  }
  return out;
}

// The first sentence of a command's help.
std::string summary(const Command& c) {
  if (!c.help) return {};
  const std::string text = savorin_db::i18n(c.help);
  std::size_t end = text.find(". ");
  const std::size_t para = text.find("\n\n");
  if (end == std::string::npos || (para != std::string::npos && para < end)) end = para;
  return end == std::string::npos ? text : text.substr(0, end) + ".";
}

// A usage error: the message never holds a value given on the command line,
// which may be a password.
int usage(const std::string& message, const Command* cmd = nullptr) {
  using savorin_db::i18n;
  // The message is empty when the program is run without arguments; the list of commands then says
  // enough.
  if (!message.empty()) std::cerr << "savorin-db: " << message << "\n";
  if (cmd) {
    std::cerr << i18n("usage:") << " savorin-db " << cmd->usage << "\n";
    std::cerr << i18n("Run \"savorin-db %1 --help\" for more.", {cmd->name}) << "\n";
  } else {
    std::cerr << i18n("usage:") << "\n";
    for (const auto& c : kCommands) std::cerr << "  savorin-db " << c.usage << "\n";
    std::cerr << i18n("Run \"savorin-db --help\" for more.") << "\n";
  }
  return 2;
}

// Help that was asked for goes to standard output with status 0, unlike usage(), which writes to
// standard error and returns 2. Without a command it lists each one with the first sentence of its
// help.
int help(const Command* cmd) {
  using savorin_db::i18n;
  if (cmd) {
    std::cout << i18n("usage:") << " savorin-db " << cmd->usage << "\n\n";
    if (cmd->help) std::cout << wrapped(i18n(cmd->help), 78, "");
    std::cout << i18n(kHelp);
    return 0;
  }
  std::cout << "savorin-db: "
            << i18n("Savorin's Jet (Microsoft Access .mdb) engine from the command line.") << "\n\n"
            << i18n("usage:") << "\n";
  for (const auto& c : kCommands) {
    std::cout << "  savorin-db " << c.usage << "\n" << wrapped(summary(c), 78, "      ");
  }
  std::cout << "  savorin-db COMMAND --help\n      " << i18n("Describes the command.") << "\n"
            << "  savorin-db --version\n      " << i18n("Prints the version.") << "\n";
  std::cout << i18n(kHelp);
  return 0;
}

// A word that may name a command: short, lower case letters, digits and
// dashes. Anything else is not echoed, as it may be a password.
bool command_like(const std::string& word) {
  // So "exprt" is repeated in the error to show the typing mistake, while "My.Word" gives only the
  // bare message.
  if (word.empty() || word.size() > 32) return false;
  for (char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// The dbPassword setting of the Savorin.ini beside `database`, as Savorin
// writes it (its [General] section; a value in double quotes is unquoted).
std::optional<std::string> settings_password(const std::string& database) {
  // For a bare file name the parent path is empty, so the settings are looked for in the current
  // folder.
  const std::filesystem::path ini = std::filesystem::path(database).parent_path() / "Savorin.ini";
  std::ifstream in(ini, std::ios::binary);
  if (!in) return std::nullopt;
  // Settings above the first section header count as General.
  std::string section = "General";
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) continue;
    line.erase(0, b);
    if (line.front() == '[') {
      // Without a closing bracket the find gives npos, and the rest of the line is taken as the
      // name.
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const std::size_t eq = line.find('=');
    // Split at the first equals sign, so a password may hold further ones.
    if (section != "General" || eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key != "dbPassword") continue;
    std::string value = line.substr(eq + 1);
    // For a value that is all blanks the search gives npos; the min then clears it, and the
    // setting is an empty password, which differs from having none.
    value.erase(0, std::min(value.size(), value.find_first_not_of(" \t")));
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      std::string unquoted;
      // Runs between the outer quotes, and a backslash gives way to the character after it: "a\"b"
      // yields a"b. The bound i + 2 keeps a backslash just before the closing quote from taking
      // that quote into the value.
      for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        unquoted += value[i];
      }
      value = unquoted;
    }
    return value;
  }
  return std::nullopt;
}

struct OptionSpec {
  bool takes_value;
};

// The options `usage` names, as described at the top of this file.
std::map<std::string, OptionSpec> options_of(const char* usage) {
  // Splitting on spaces is enough, as brackets stay attached to their words and are stripped
  // below: "[--from N]" arrives as "[--from" and "N]".
  std::vector<std::string> words;
  std::istringstream in(usage);
  for (std::string w; in >> w;) words.push_back(w);
  std::map<std::string, OptionSpec> out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string w = words[i];
    if (!w.empty() && w.front() == '[') w.erase(0, 1);
    if (w.rfind("--", 0) != 0) continue;
    // Has to be noted before the brackets are stripped: it tells the flag "[--all]" from
    // "[--password P]", where the bracket closes after the value.
    const bool closed = w.back() == ']';
    while (!w.empty() && (w.back() == ']' || w.back() == '.')) w.pop_back();
    // A capital after the option marks a value, so a value word in lower case in a usage line
    // would turn its option into a flag.
    const bool value =
        !closed && i + 1 < words.size() && words[i + 1][0] >= 'A' && words[i + 1][0] <= 'Z';
    out[w] = OptionSpec{value};
  }
  // These two are in no usage line: every command takes --help, and --password-file comes along
  // with --password.
  out["--help"] = OptionSpec{false};
  if (out.count("--password")) out["--password-file"] = OptionSpec{true};
  return out;
}

// The first line of `path` ("-": standard input), without its line end.
std::string read_password_file(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    // A folder would read as an empty password, a device or pipe without end.
    std::error_code ec;
    // A path that does not exist passes this test, so that the open below fails and reports the
    // system's reason.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
      throw jet::Error(
          jet::ErrorCode::kInvalidArgument,
          savorin_db::i18n(
              "The password file %1 is not a file; name a file, or \"-\" for standard input.",
              {path}));
    }
    file.open(path, std::ios::binary);
    if (!file) {
      throw jet::Error(jet::ErrorCode::kFileMissing,
                       savorin_db::i18n("Could not read the password file %1: %2.",
                                        {path, std::strerror(errno)}));
    }
    in = &file;
  }
  std::string line;
  constexpr std::size_t kMost = 4096;
  // Reading stops one character past the limit, so 4096 characters are accepted and a longer line
  // is noticed without being read to its end. An empty file gives an empty password.
  for (char c; line.size() <= kMost && in->get(c) && c != '\n';) line += c;
  if (line.size() > kMost) {
    throw jet::Error(jet::ErrorCode::kInvalidArgument,
                     savorin_db::i18n("The first line of the password file %1 is far longer than a "
                                      "password can be.",
                                      {path}));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

namespace savorin_db {

std::string connect_string(const Args& args) {
  // An empty password still gives ";Pwd="; only an absent option gives an empty connect string.
  return args.has("--password") ? ";Pwd=" + args.option("--password") : std::string();
}

}  // namespace savorin_db

int main(int argc, char** argv) {
  using savorin_db::i18n;
  savorin::hold_standard_streams();
  // Comes before anything is printed, as messages stay English until the language is chosen.
  savorin_db::start_language();
  if (argc < 2) return usage("");
  const std::string first = argv[1];
  if (first == "--version") {
    std::cout << "savorin-db " << SAVORIN_VERSION << "\n";
    return 0;
  }
  if (first == "--help" || first == "-h" || first == "help") {
    const Command* cmd = nullptr;
    for (const auto& c : kCommands) {
      // Serves "help scale" as well as "--help scale"; a name not in the table leaves cmd null,
      // which gives the general help.
      if (argc > 2 && std::strcmp(c.name, argv[2]) == 0) cmd = &c;
    }
    return help(cmd);
  }
  const Command* cmd = nullptr;
  for (const auto& c : kCommands) {
    if (first == c.name) cmd = &c;
  }
  if (!cmd) {
    // The word is not repeated here, as it may be "--password=..." with the password in it.
    if (first.rfind("-", 0) == 0) return usage(i18n("the command comes first, then its options"));
    return usage(command_like(first) ? i18n("unknown command \"%1\"", {first})
                                     : std::string(i18n("unknown command")));
  }

  const auto specs = options_of(cmd->usage);
  Args args;
  bool options_end = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // A lone "-" and an empty argument are positional. Any other word with a leading dash is an
    // option until "--" is seen, so a recipe name that begins with a dash has to come after it.
    if (options_end || a == "-" || a.empty() || a[0] != '-') {
      args.positional.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    const std::size_t eq = a.find('=');
    // Cut at the first equals sign: "--where=Name=Soup" gives the name "--where" and the value
    // "Name=Soup". The messages below use the name alone, which keeps the value out of them.
    const std::string name = a.substr(0, eq);
    auto spec = specs.find(name);
    if (spec == specs.end()) return usage(i18n("unknown option %1", {name}), cmd);
    if (args.has(name)) return usage(i18n("%1 is given more than once", {name}), cmd);
    if (!spec->second.takes_value) {
      if (eq != std::string::npos) return usage(i18n("%1 takes no value", {name}), cmd);
      // A flag is stored with an empty value, so that has() finds it, both in the command and in
      // the check for repeats.
      args.options[name] = "";
    } else if (eq != std::string::npos) {
      args.options[name] = a.substr(eq + 1);
    } else {
      if (i + 1 >= argc) return usage(i18n("%1 needs a value", {name}), cmd);
      // The next argument is taken whatever it looks like, so a password may begin with a dash and
      // "-" can name standard input.
      args.options[name] = argv[++i];
    }
  }
  // Answered before the password is looked up and without checking the positional arguments, so
  // "scale --help" works alone. A wrong option anywhere on the line is still reported first.
  if (args.has("--help")) return help(cmd);

  try {
    // The first source that exists wins: an option, then the environment, then the settings file.
    // A command whose usage lacks --password, such as parse-ingredients, skips this, so its
    // positional arguments are not taken for a database path.
    if (specs.count("--password")) {
      if (args.has("--password") && args.has("--password-file")) {
        return usage(i18n("give --password or --password-file, not both"), cmd);
      }
      if (args.has("--password-file")) {
        args.options["--password"] = read_password_file(args.option("--password-file"));
        // Commands look only at --password, so the file option is removed once its content has
        // taken that place.
        args.options.erase("--password-file");
      } else if (!args.has("--password")) {
        // A variable that is set but empty counts as a password given, and the settings file is
        // then not read.
        if (const char* env = std::getenv(kPasswordVariable)) {
          // Left out for create, so a new database does not take over the password of another book
          // in the same folder without being asked.
          args.options["--password"] = env;
        } else if (std::strcmp(cmd->name, "create") != 0 && !args.positional.empty()) {
          // The user's own settings beside the book: Savorin's password.
          if (auto pw = settings_password(args.positional[0])) args.options["--password"] = *pw;
        }
      }
    }
    return cmd->run(args);
  } catch (const savorin_db::UsageError& e) {
    // Here the command is known, so only its own usage line is shown.
    return usage(e.message, cmd);
  } catch (const jet::Error& e) {
    // This handler has to stand before the one for std::exception, which would catch engine errors
    // too and print them untranslated and without the hint about the password.
    std::cerr << "savorin-db: " << savorin_db::engine_text(e);
    if (e.code() == jet::ErrorCode::kWrongPassword) {
      std::cerr << " "
                << i18n(
                       "Give the right one with --password-file, --password or %1 (see "
                       "\"savorin-db --help\").",
                       {kPasswordVariable});
    }
    std::cerr << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "savorin-db: " << e.what() << "\n";
    return 1;
  }
}
