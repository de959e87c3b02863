// savorin-db's options as a careless user or an attacker gives them: unknown
// and repeated options refused, "--opt=value" taken for every option, the
// password compared whole and taken from a file, standard input or the
// environment, and never shown in a message.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;
using ts::RunResult;

RunResult db(const std::vector<std::string>& args, const std::string& stdin_text = "") {
  std::vector<std::string> argv{ts::savorin_db().string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return ts::run(argv, stdin_text);
}

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("SAVORIN_DB_PASSWORD");
    file_ = (dir_ / "pw.mdb").string();
    ASSERT_EQ(db({"create", file_, "--password", "password"}).exit_code, 0);
    ASSERT_EQ(db({"add-category", file_, "Soups", "--password", "password"}).exit_code, 0);
  }
  void TearDown() override { unsetenv("SAVORIN_DB_PASSWORD"); }
  ts::TempDir dir_;
  std::string file_;
};

// Every command compares the password whole: a longer one with the right
// start is wrong, and a password holding ";" works everywhere.
TEST_F(OptionsTest, PasswordIsComparedWholeByEveryCommand) {
  const std::string csv = (dir_ / "in.csv").string();
  ts::write_file(csv, "Name\n\"Leek soup\"\n");
  const std::string before = ts::read_file(file_);
  const std::vector<std::vector<std::string>> commands = {
      {"tables", file_},
      {"schema", file_, "Soups"},
      {"export", file_, "Soups"},
      {"check", file_},
      {"import", file_, "Soups", csv},
      {"update", file_, "Soups", "--where", "Name=x", "Name=y"},
      {"delete", file_, "Soups", "--where", "Name=x"},
      {"add-category", file_, "Salads"},
      {"drop-table", file_, "Soups"},
  };
  for (auto args : commands) {
    SCOPED_TRACE(args[0]);
    args.insert(args.end(), {"--password", "password;junk"});
    RunResult r = db(args);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.err.find("password"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("junk"), std::string::npos) << r.err;
  }
  EXPECT_EQ(ts::read_file(file_), before);

  const std::string semi = (dir_ / "semi.mdb").string();
  ASSERT_EQ(db({"create", semi, "--password", "se;cret"}).exit_code, 0);
  EXPECT_EQ(db({"add-category", semi, "Breads", "--password", "se;cret"}).exit_code, 0);
  EXPECT_EQ(db({"tables", semi, "--password", "se;cret"}).exit_code, 0);
  EXPECT_EQ(db({"tables", semi, "--password", "se"}).exit_code, 1);
}

// A password the file cannot hold is refused when it is set, with the reason.
TEST_F(OptionsTest, CreateRefusesAPasswordTheFileCannotHold) {
  const std::string target = (dir_ / "long.mdb").string();
  RunResult r = db({"create", target, "--password", std::string(21, 'p')});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("at most 20 characters"), std::string::npos) << r.err;
  EXPECT_FALSE(ts::fs::exists(target));
}

// Unknown, repeated and malformed options are usage errors (exit 2) that
// change nothing and show no value; "--opt=value" works for every option.
TEST_F(OptionsTest, OptionsAreTakenOrRefusedNeverIgnored) {
  const std::string before = ts::read_file(file_);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case refused[] = {
      {{"update", file_, "Soups", "--where", "Name=x", "--pasword", "S3cret!"},
       "unknown option --pasword"},
      {{"update", file_, "Soups", "--where", "Name=x", "--pasword=S3cret!"},
       "unknown option --pasword"},
      {{"tables", file_, "-p", "S3cret!"}, "unknown option -p"},
      {{"delete", file_, "Soups", "--where", "Name=x", "--where", "Name=S3cret!"},
       "--where is given more than once"},
      {{"tables", file_, "--password", "S3cret!", "--password=S3cret!"},
       "--password is given more than once"},
      {{"tables", file_, "--password", "S3cret!", "--password-file", "-"}, "not both"},
      {{"tables", file_, "--help=S3cret!"}, "--help takes no value"},
      {{"tables", file_, "--password"}, "--password needs a value"},
      {{"update", file_, "Soups", "--where", "Name=x", "S3cret!"}, "change 1 is not"},
      {{"update", file_, "Soups", "--where", "S3cret!", "Name=y"}, "--where is not"},
      {{"--password", "S3cret!", "tables", file_}, "the command comes first"},
      {{"S3cret!", file_}, "unknown command"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    RunResult r = db(c.args);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("S3cret"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
  }
  EXPECT_EQ(ts::read_file(file_), before);

  // The "=" form of every option.
  const std::string other = (dir_ / "eq.mdb").string();
  ASSERT_EQ(db({"create", other, "--password=secret"}).exit_code, 0);
  EXPECT_EQ(db({"tables", other}).exit_code, 1);  // it has the password
  EXPECT_EQ(db({"tables", other, "--password=secret"}).exit_code, 0);
  const std::string csv = (dir_ / "in.csv").string();
  ts::write_file(csv, "Name,Author\n\"Leek\",\"Ann\"\n");
  ASSERT_EQ(db({"import", file_, "Soups", csv, "--password=password"}).exit_code, 0);
  RunResult r =
      db({"update", file_, "Soups", "--where=Name=Leek", "Author=Bo=b", "--password=password"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(db({"export", file_, "Soups", "--password=password"}).out.find("\"Leek\",\"Bo=b\""),
            std::string::npos);
  // "--" ends the options: a table whose name starts with a dash.
  ASSERT_EQ(db({"add-category", file_, "--password=password", "--", "-Dash"}).exit_code, 0);
  EXPECT_EQ(db({"schema", file_, "--password", "password", "--", "-Dash"}).exit_code, 0);
}

// The password can stay out of the command line: a file (its first line),
// standard input, or the environment; the command line comes first.
TEST_F(OptionsTest, PasswordFromFileStandardInputOrEnvironment) {
  const std::string pw_file = (dir_ / "password").string();
  ts::write_file(pw_file, "password\r\nsecond line\n");
  EXPECT_EQ(db({"tables", file_, "--password-file", pw_file}).exit_code, 0);
  EXPECT_EQ(db({"tables", file_, "--password-file=" + pw_file}).exit_code, 0);
  EXPECT_EQ(db({"tables", file_, "--password-file", "-"}, "password\n").exit_code, 0);
  EXPECT_EQ(db({"tables", file_, "--password-file", "-"}, "password").exit_code, 0);
  EXPECT_EQ(db({"tables", file_, "--password-file", "-"}, "wrong\n").exit_code, 1);
  RunResult missing = db({"tables", file_, "--password-file", (dir_ / "none").string()});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("password file"), std::string::npos) << missing.err;
  // What is no file is refused, not read as an empty (or endless) password.
  for (const std::string& not_a_file : {dir_.path().string(), std::string("/dev/zero")}) {
    RunResult r = db({"tables", file_, "--password-file", not_a_file});
    EXPECT_EQ(r.exit_code, 1) << not_a_file;
    EXPECT_NE(r.err.find("is not a file"), std::string::npos) << r.err;
  }

  setenv("SAVORIN_DB_PASSWORD", "password", 1);
  EXPECT_EQ(db({"tables", file_}).exit_code, 0);
  EXPECT_EQ(db({"tables", file_, "--password", "wrong"}).exit_code, 1);
  setenv("SAVORIN_DB_PASSWORD", "wrong", 1);
  EXPECT_EQ(db({"tables", file_}).exit_code, 1);
  EXPECT_EQ(db({"tables", file_, "--password-file", pw_file}).exit_code, 0);
  unsetenv("SAVORIN_DB_PASSWORD");
}

TEST_F(OptionsTest, HelpDescribesCommandsAndPasswordSources) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}, {"tables", "--help"}}) {
    RunResult r = db(args);
    EXPECT_EQ(r.exit_code, 0) << args[0];
    for (const char* part : {"savorin-db tables FILE", "--password-file", "SAVORIN_DB_PASSWORD",
                             "standard input", "Exit status"}) {
      EXPECT_NE(r.out.find(part), std::string::npos) << part << " in: " << r.out;
    }
  }
  EXPECT_EQ(db({"tables", "--help"}).out.find("savorin-db export"), std::string::npos);
}

}  // namespace
