// savorin-db as documented: every command's --help describes it, the manual
// page says the same words and the README lists the same usage, and the
// messages a newcomer meets say what is wrong.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <sstream>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using ts::RunResult;

RunResult db(const std::vector<std::string>& args) {
  std::vector<std::string> argv{ts::savorin_db().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return ts::run(argv);
}

// Reduces each run of blanks and line breaks to one space and drops them at both ends, so "a\n   b
// " becomes "a b". Texts wrapped or indented differently can then be compared word for word.
std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The usage lines of the top-level --help, by command name.
std::map<std::string, std::string> usages() {
  std::map<std::string, std::string> out;
  std::istringstream in(db({"--help"}).out);
  for (std::string line; std::getline(in, line);) {
    const std::string lead = "  savorin-db ";
    if (line.rfind(lead, 0) != 0) continue;
    const std::string usage = line.substr(lead.size());
    const std::string name = usage.substr(0, usage.find(' '));
    // Only names that begin with a lower-case letter count as commands, which passes over lines
    // whose first word is an option or a placeholder.
    if (name.empty() || name[0] < 'a' || name[0] > 'z' || name == "COMMAND") continue;
    out[name] = usage;
  }
  return out;
}

// A manual page as the words it shows: requests give their arguments
// (alternating fonts join them), escapes become their characters.
std::string roff_text(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text[0] == '.') {
    std::istringstream in(text);
    std::string request;
    in >> request;
    std::vector<std::string> args;
    // Blanks between arguments are skipped first, then the next character decides: after a quote
    // the argument runs to the closing quote and may hold spaces, otherwise it ends at the next
    // space.
    for (char c; in >> std::ws && in.get(c);) {
      std::string arg;
      if (c == '"') {
        while (in.get(c) && c != '"') arg += c;
      } else {
        arg += c;
        while (in.get(c) && c != ' ') arg += c;
      }
      args.push_back(arg);
    }
    // Three characters, such as .BR or .BI, mark a request that alternates fonts and joins its
    // arguments without spaces: .BI "tables " file shows "tables file". The excluded requests are
    // just as long but do not join anything.
    const bool joined = request.size() == 3 && request != ".TP" && request != ".SH" &&
                        request != ".IP" && request != ".PP" && request != ".RS";
    text.clear();
    // Any other request leaves the text empty, so a paragraph break adds no words to the entry it
    // stands in.
    if (request == ".B" || request == ".I" || joined) {
      for (const auto& a : args) text += (text.empty() || joined ? "" : " ") + a;
    }
  }
  // The escape for a backslash comes last. Were it replaced earlier, the backslash it yields could
  // combine with the letters after it and be taken for a font change.
  const std::pair<const char*, const char*> escapes[] = {
      {"\\-", "-"}, {"\\(dq", "\""}, {"\\fB", ""}, {"\\fI", ""},
      {"\\fR", ""}, {"\\fP", ""},    {"\\&", ""},  {"\\e", "\\"}};
  for (const auto& [from, to] : escapes) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, std::strlen(from), to);
  }
  return text;
}

// The manual page's COMMANDS: each entry's first line (the command and its
// arguments) and the rest, as shown.
std::map<std::string, std::pair<std::string, std::string>> manual_commands() {
  std::istringstream in(ts::read_file(ts::fs::path(SAVORIN_SOURCE_DIR) / "packaging/savorin-db.1"));
  std::map<std::string, std::pair<std::string, std::string>> out;
  bool in_commands = false;
  std::string name;
  // Set by a .TP line, because the line after that request is the entry's title and all later
  // lines, up to the next .TP, are its body.
  bool title_next = false;
  for (std::string line; std::getline(in, line);) {
    // Each section heading is tested, so the one that follows COMMANDS switches collecting off
    // again.
    if (line.rfind(".SH", 0) == 0) {
      in_commands = line == ".SH COMMANDS";
      continue;
    }
    if (!in_commands) continue;
    if (line == ".TP") {
      title_next = true;
      continue;
    }
    const std::string text = roff_text(line);
    if (title_next) {
      name = text.substr(0, text.find(' '));
      out[name].first = squeezed(text);
      title_next = false;
    } else if (!name.empty()) {
      // Text between the section heading and the first .TP has no name to go under and is dropped.
      // The joining space keeps the last word of one line apart from the first of the next.
      out[name].second += " " + text;
    }
  }
  for (auto& [n, entry] : out) entry.second = squeezed(entry.second);
  return out;
}

// What `COMMAND --help` says of the command: between its usage line and the
// options that every command shares.
std::string command_help(const std::string& name) {
  const std::string out = db({name, "--help"}).out;
  const std::size_t from = out.find("\n\n");
  const std::size_t to = out.find("\nFILE is a Jet");
  // If either mark is absent the result is empty, and the caller's search for the "Example:" text
  // then fails and reports it.
  if (from == std::string::npos || to == std::string::npos || to < from) return {};
  return squeezed(out.substr(from, to - from));
}

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and a plain char may be negative
  // for bytes beyond ASCII, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(SavorinDbHelp, EveryCommandIsDescribedAlikeInHelpManualAndReadme) {
  const auto commands = usages();
  // Guards the loop below: if the usage lines could not be read, the map would be empty and each
  // check in the loop would pass unrun.
  ASSERT_GE(commands.size(), 13u);
  const auto manual = manual_commands();
  const std::string readme = ts::read_file(ts::fs::path(SAVORIN_SOURCE_DIR) / "README.md");
  for (const auto& [name, usage] : commands) {
    SCOPED_TRACE(name);
    const std::string help = command_help(name);
    EXPECT_NE(help.find("Example: savorin-db " + name + " "), std::string::npos) << help;
    EXPECT_EQ(db({"help", name}).out, db({name, "--help"}).out);
    // This has to stop the test, since manual.at(name) further down throws when the entry is
    // missing.
    ASSERT_EQ(manual.count(name), 1u) << "the manual page has no entry for " << name;
    std::string shown = usage;
    // The manual's titles leave out this shared option, so it is cut from the usage before the
    // comparison. The README check for a usage without alternatives still uses the full text.
    const std::string password = " [--password P]";
    if (shown.size() > password.size() && shown.ends_with(password))
      shown.resize(shown.size() - password.size());
    // The manual writes its placeholders in lower case where the help has capitals: a usage
    // "tables FILE [--all]" is compared as "tables file [--all]".
    EXPECT_EQ(manual.at(name).first, lower(shown));
    EXPECT_EQ(manual.at(name).second, help);
    // A usage of alternatives ("plan FILE add ... | list ...") is listed one
    // alternative a line, each after the command and its file.
    const std::size_t bar = shown.find(" | ");
    if (bar == std::string::npos) {
      EXPECT_NE(readme.find("savorin-db " + usage), std::string::npos) << "README lacks: " << usage;
    } else {
      // The first two words with the space after them: for "plan FILE add ... | list ..." this is
      // "plan FILE ".
      const std::string head = shown.substr(0, shown.find(' ', shown.find(' ') + 1) + 1);
      std::string rest = shown;
      for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t next = rest.find(" | ", at);
        std::string alt =
            rest.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // The first alternative already begins with the command and file. Later ones do not, so
        // "list ..." becomes "plan FILE list ..." before it is looked up.
        if (at != 0) alt = head + alt;
        EXPECT_NE(readme.find("savorin-db " + alt), std::string::npos) << "README lacks: " << alt;
        // Steps over the three characters of " | ". When no bar is left, npos ends the loop.
        at = next == std::string::npos ? next : next + 3;
      }
    }
  }
  // The loop above finds commands the manual lacks; this one finds manual entries with no command
  // behind them.
  for (const auto& [name, entry] : manual) {
    EXPECT_EQ(commands.count(name), 1u) << "the manual page describes no command " << name;
  }
}

TEST(SavorinDbHelp, VersionAndHelpPrintAndSucceed) {
  const RunResult version = db({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("savorin-db [0-9]+\\.[0-9]+\n")))
      << version.out;
  const std::string manual =
      ts::read_file(ts::fs::path(SAVORIN_SOURCE_DIR) / "packaging/savorin-db.1");
  // "savorin-db " is 11 characters and the line break is one more, so for "savorin-db 1.2\n", 15
  // long, the piece is the 3 characters "1.2". The manual must carry the same version, in quotes
  // after "Savorin".
  EXPECT_NE(manual.find("\"Savorin " + version.out.substr(11, version.out.size() - 12) + "\""),
            std::string::npos);
  const RunResult top = db({"--help"});
  EXPECT_EQ(top.exit_code, 0);
  EXPECT_NE(top.out.find("Savorin.ini"), std::string::npos);
  EXPECT_EQ(top.err, "");
}

// The messages a newcomer meets: what is wrong, in the tool's own words.
TEST(SavorinDbHelp, MessagesSayWhatIsWrong) {
  ts::TempDir dir;
  const std::string file = (dir / "Book.mdb").string();
  ASSERT_EQ(db({"create", file}).exit_code, 0);
  ASSERT_EQ(db({"add-category", file, "Soups"}).exit_code, 0);
  const std::string csv = (dir / "in.csv").string();
  ts::write_file(csv, "Name\n\"Leek soup\"\n");
  ASSERT_EQ(db({"import", file, "Soups", csv}).exit_code, 0);
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* out;  // the whole of stdout, or nullptr for any
    const char* err;  // part of stderr
  };
  // Misuse of the command line exits with 2, a request that cannot be met with 1. A search without
  // a hit also exits with 1, with nothing on stdout. As err is only searched for, "" there accepts
  // any message.
  const Case cases[] = {
      {{"tables", file, "Soups"}, 2, "", "too many arguments"},
      {{"schema", file, "Soups", "extra"}, 2, "", "too many arguments"},
      {{"import-recipes", file, "Soups", csv, "x"}, 2, "", "too many arguments"},
      {{"frobnicate", file}, 2, "", "unknown command \"frobnicate\""},
      {{"schema", file, "Stews"}, 1, "", "The database has no table named \"Stews\"."},
      {{"drop-table", file, "Stews"}, 1, "", "The database has no table named \"Stews\"."},
      {{"find", file, "gazpacho"}, 1, "", ""},
      {{"find", file, "leek"}, 0, "Soups\tLeek soup\n", ""},
      {{"tables", file}, 0, "Soups\n", ""},
      {{"tables", file, "--all"}, 0, nullptr, ""},
      {{"tables", (dir / "Book").string()}, 0, "Soups\n", ""},  // ".mdb" added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const RunResult r = db(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    if (c.out) {
      EXPECT_EQ(r.out, c.out);
    }
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // With --all the system tables are listed beside the user's own, while the plain "tables" case
  // above expects "Soups" alone.
  const std::string all = db({"tables", file, "--all"}).out;
  EXPECT_NE(all.find("MSysObjects\n"), std::string::npos) << all;
  EXPECT_NE(all.find("Soups\n"), std::string::npos) << all;
}

// One wording for a wrong password, from the commands that read and the
// checker alike; the Savorin.ini beside the book gives the password.
TEST(SavorinDbHelp, PasswordFromTheSettingsBesideTheBook) {
  // The commands below rely on the password coming from the settings file or the option, so one
  // left in the test's environment must not reach them.
  unsetenv("SAVORIN_DB_PASSWORD");
  ts::TempDir dir;
  const std::string file = (dir / "Recipe.mdb").string();
  ASSERT_EQ(db({"create", file, "--password", "se\"cret"}).exit_code, 0);
  ASSERT_EQ(db({"add-category", file, "Soups", "--password", "se\"cret"}).exit_code, 0);
  // No settings file exists yet, so both commands run without a password. The message has to open
  // stderr and gives the file's name without its directory.
  for (const char* command : {"tables", "check"}) {
    SCOPED_TRACE(command);
    const RunResult r = db({command, file});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err.rfind("savorin-db: The password for the database \"Recipe.mdb\" is wrong.", 0),
              0u)
        << r.err;
  }
  struct Case {
    const char* ini;
    int exit_code;
  };
  // The password holds a quote to test both ways of writing it: bare, and as "se\"cret" in quotes
  // with a backslash, with blanks around the equals sign and CRLF line ends. The key counts only
  // under [General].
  const Case cases[] = {
      {"[General]\ndbPassword=se\"cret\n", 0},
      {"[General]\r\ndbPassword = \"se\\\"cret\"\r\n", 0},  // as QSettings quotes it
      {"[Other]\ndbPassword=se\"cret\n", 1},
      {"[General]\ndbPassword=wrong\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    // Each case overwrites the file beside the book, so no setting carries over from the case
    // before.
    ts::write_file(dir / "Savorin.ini", c.ini);
    EXPECT_EQ(db({"tables", file}).exit_code, c.exit_code);
    EXPECT_EQ(db({"check", file}).exit_code, c.exit_code);
  }
  ts::write_file(dir / "Savorin.ini", "[General]\ndbPassword=wrong\n");
  EXPECT_EQ(db({"tables", file, "--password", "se\"cret"}).exit_code, 0);  // given comes first
  // A new file never takes the setting's password.
  ASSERT_EQ(db({"create", (dir / "New.mdb").string()}).exit_code, 0);
  // The new file was made while the setting still said "wrong". Emptying the setting and opening
  // with "x" shows that the file has no password at all: had it taken "wrong", "x" would be
  // refused.
  ts::write_file(dir / "Savorin.ini", "");
  EXPECT_EQ(db({"tables", (dir / "New.mdb").string(), "--password", "x"}).exit_code, 0);
}

}  // namespace
