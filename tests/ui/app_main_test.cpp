// savorin --help and --version answer on standard output and exit, without a
// display and without opening the book.

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

TEST(AppMain, HelpAndVersionPrintAndExitWithoutAWindow) {
  const auto program = ts::app_dir() / "savorin";
  ASSERT_TRUE(ts::fs::exists(program));
  ts::TempDir home;
  struct Case {
    const char* option;
    const char* language;
    const char* shape;
  };
  const Case cases[] = {
      {"--version", "en", "savorin [0-9]+\\.[0-9]+\n"},
      {"--help", "en", "usage: savorin \\[--help \\| --version\\]\n[^]*savorin-db --help[^]*"},
      // The help in the user's language, its options as they are.
      {"--help", "de",
       "Aufruf: savorin \\[--help \\| --version\\]\n[^]*Rezeptbuch[^]*  --help     [^]*"
       "savorin-db --help[^]*"},
      {"--version", "de", "savorin [0-9]+\\.[0-9]+\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.language);
    // No display: a window would fail to open, so a pass means none was tried.
    const auto r = ts::run({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                            std::string("SAVORIN_LANGUAGE=") + c.language,
                            "XDG_DATA_HOME=" + home.path().string(), program.string(), c.option});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex(c.shape))) << r.out;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_TRUE(ts::fs::is_empty(home.path()));
}

}  // namespace
