// A test that needs the corpus or Jackcess's judge and cannot find it is
// skipped with one line, except under CI=true or when the environment names a
// wrong folder: then it fails, so a run cannot pass by skipping.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

// Run only by the test below, in a child process, with no ../shared.
TEST(SharedDataProbe, DISABLED_NeedsTheCorpus) {
  ts::TempDir nothing;
  // The folder is empty, so the lookup under it finds nothing. The change holds for the whole
  // process and would spoil other tests if this one ran among them.
  ts::set_shared_dir(nothing.path());
  // Should not return: the helper ends the test with an exception. The file's name plays no part,
  // as only the folder is checked.
  ts::corpus("testV1997.mdb");
  ADD_FAILURE() << "went on without the corpus";
}

TEST(SharedDataProbe, DISABLED_NeedsJetjudge) {
  ts::TempDir nothing;
  ts::set_shared_dir(nothing.path());
  ts::jetjudge_jar();
  ADD_FAILURE() << "went on without jetjudge";
}

// Starts this same program through env with the three variables removed, so that the settings of
// the machine do not decide the result; the ones passed in are set after that.
ts::RunResult probe(const std::string& test, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {
      "env", "-u", "CI", "-u", "SAVORIN_CORPUS", "-u", "SAVORIN_JACKCESS"};
  argv.insert(argv.end(), env.begin(), env.end());
  // Resolved here, before env runs: left as /proc/self/exe it would name the env program itself.
  argv.insert(argv.end(), {std::filesystem::read_symlink("/proc/self/exe").string(),
                           "--gtest_also_run_disabled_tests",
                           "--gtest_filter=SharedDataProbe.DISABLED_" + test});
  return ts::run(argv);
}

TEST(SharedData, MissingSkipsWithOneLineAndFailsUnderCi) {
  ts::TempDir empty;
  struct Case {
    const char* test;
    std::vector<std::string> env;
    bool passes;
    const char* says;
  };
  // Only the exact value "true" counts as CI. The corpus case names a folder that does not exist,
  // since an existing one would be accepted even when empty; the jetjudge case can name an
  // existing one, as the jar itself is looked for.
  const Case cases[] = {
      {"NeedsTheCorpus",
       {},
       true,
       "the Access corpus is missing: set SAVORIN_CORPUS to its folder or put it at "},
      {"NeedsTheCorpus", {"CI=true"}, false, "under CI=true that fails the run"},
      {"NeedsTheCorpus", {"CI=false"}, true, "the Access corpus is missing"},
      {"NeedsTheCorpus",
       {"SAVORIN_CORPUS=" + (empty / "none").string()},
       false,
       "SAVORIN_CORPUS names "},
      {"NeedsJetjudge", {}, true, "Jackcess's jetjudge is missing: set SAVORIN_JACKCESS"},
      {"NeedsJetjudge", {"CI=true"}, false, "under CI=true that fails the run"},
      {"NeedsJetjudge",
       {"SAVORIN_JACKCESS=" + empty.path().string()},
       false,
       "jetjudge.jar is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.test) + (c.env.empty() ? "" : " " + c.env[0]));
    const ts::RunResult r = probe(c.test, c.env);
    // gtest ends with 0 when a test was only skipped.
    EXPECT_EQ(r.exit_code, c.passes ? 0 : 1) << r.out << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.passes ? "[  SKIPPED ] 1 test" : "[  FAILED  ] 1 test"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("went on without"), std::string::npos) << r.out;
  }
}

TEST(SharedData, TheNamedCorpusIsUsed) {
  ts::TempDir folder;
  ts::write_file(folder / "x.mdb", "x");
  // Copied into a string, as the pointer from getenv may not outlive setenv. A variable that was
  // set to "" ends up unset, which locate treats in the same way.
  const std::string saved = std::getenv("SAVORIN_CORPUS") ? std::getenv("SAVORIN_CORPUS") : "";
  setenv("SAVORIN_CORPUS", folder.path().c_str(), 1);
  const auto path = ts::corpus("x.mdb");
  const bool have = ts::have_corpus();
  if (saved.empty())
    unsetenv("SAVORIN_CORPUS");
  else
    setenv("SAVORIN_CORPUS", saved.c_str(), 1);
  EXPECT_EQ(path, folder / "x.mdb");
  EXPECT_TRUE(have);
}

}  // namespace
