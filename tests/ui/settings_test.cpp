// The two settings from Savorin.ini, and where a password the user enters is
// kept: the keyring when one runs, else the settings file, private to the user.

#include "ui/main/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>

#include "tests/support/test_support.h"

namespace savorin {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

QString q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

// Stands in for the desktop's keyring. One that does not run reads as no value and refuses writes;
// one that runs but holds nothing also reads as no value.
class FakeKeyring : public SecretStore {
 public:
  explicit FakeKeyring(bool runs) : runs_(runs) {}
  std::optional<std::string> read() override {
    // Counted before anything else, so a test can tell that the keyring was not even asked.
    ++reads;
    if (!runs_) return std::nullopt;
    return secret;
  }
  bool write(const std::string& s) override {
    if (!runs_) return false;
    secret = s;
    return true;
  }
  std::optional<std::string> secret;
  int reads = 0;

 private:
  bool runs_;
};

// The struct starts zeroed, so a file that cannot be examined gives mode 0 and fails a comparison
// with 0600. stat follows links and reports on the target.
unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

constexpr char kIni[] =
    "[General]\ndbPassword=qehzom53704196\nWebSiteAddress=https://savorin.org/\n";

TEST(Settings, ReadBothValuesFromTheFileWithoutAskingTheKeyring) {
  TempDir dir;
  write_file(dir / "Savorin.ini", kIni);
  FakeKeyring keyring(true);
  keyring.secret = "not asked";
  Settings settings(q(dir / "Savorin.ini"), &keyring);
  EXPECT_EQ(settings.dbPassword(), "qehzom53704196");
  EXPECT_EQ(settings.WebSiteAddress(), "https://savorin.org/");
  // A keyring that runs and holds a secret does not override the file by itself; it comes first
  // only after store_password has put a password there.
  EXPECT_EQ(keyring.reads, 0);
}

// A key's value in the shipped Savorin.ini, read here as plain lines.
std::string shipped(const std::string& key) {
  const std::string text = read_file(SAVORIN_SOURCE_DIR "/assets/Savorin.ini");
  // The line break in front ties the key to the start of a line, so it cannot match the end of a
  // longer key. With no line break after the value, the length passed to substr is too large and
  // is cut to the rest of the text.
  const std::string prefix = "\n" + key + "=";
  const auto at = text.find(prefix);
  if (at == std::string::npos) return "(none)";
  const auto start = at + prefix.size();
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// Each key falls back on its own: a file with only the address keeps that address and gets the
// default password. A key that is present but empty is not missing, so the empty password stays.
TEST(Settings, AMissingOrUnreadableFileOrKeyGivesTheShippedDefault) {
  const struct {
    const char* label;
    const char* ini;  // nullptr: no file; "/": a folder where the file should be
    std::string password, site;
  } cases[] = {
      {"no file", nullptr, shipped("dbPassword"), shipped("WebSiteAddress")},
      {"a folder in its place", "/", shipped("dbPassword"), shipped("WebSiteAddress")},
      {"not an ini file", "\x01\x02 binary", shipped("dbPassword"), shipped("WebSiteAddress")},
      {"no keys", "[General]\n", shipped("dbPassword"), shipped("WebSiteAddress")},
      {"only the address", "[General]\nWebSiteAddress=http://example.org/\n", shipped("dbPassword"),
       "http://example.org/"},
      {"an empty password stays empty", "[General]\ndbPassword=\n", "", shipped("WebSiteAddress")},
  };
  // Checks the helper first; if it found nothing, the table would expect "(none)" for the
  // defaults.
  ASSERT_EQ(shipped("dbPassword"), "qehzom53704196");
  ASSERT_EQ(shipped("WebSiteAddress").rfind("https://", 0), 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    if (c.ini && std::string(c.ini) == "/") {
      // A folder under the file's name exists but cannot be read as a file.
      std::filesystem::create_directory(dir / "Savorin.ini");
    } else if (c.ini) {
      write_file(dir / "Savorin.ini", c.ini);
    }
    Settings settings(q(dir / "Savorin.ini"), nullptr);
    EXPECT_EQ(settings.dbPassword(), c.password);
    EXPECT_EQ(settings.WebSiteAddress(), c.site);
    EXPECT_EQ(Settings::default_value("dbPassword"), shipped("dbPassword"));
  }
}

TEST(Settings, TheShippedFileHoldsThePasswordAndAWebAddress) {
  Settings settings(QStringLiteral(SAVORIN_SOURCE_DIR "/assets/Savorin.ini"), nullptr);
  EXPECT_EQ(settings.dbPassword(), "qehzom53704196");
  EXPECT_EQ(settings.WebSiteAddress().rfind("https://", 0), 0u);
}

TEST(Settings, AnEnteredPasswordGoesToTheKeyringWhenOneRunsAndIsUsedFromThenOn) {
  TempDir dir;
  write_file(dir / "Savorin.ini", kIni);
  FakeKeyring keyring(true);
  {
    // The block destroys this object before the file is read back and a second Settings starts
    // from what was kept.
    Settings settings(q(dir / "Savorin.ini"), &keyring);
    EXPECT_EQ(settings.store_password("new;secret"), Settings::Stored::kKeyring);
    EXPECT_EQ(settings.dbPassword(), "new;secret");
  }
  EXPECT_EQ(keyring.secret, "new;secret");
  // The keyring took the password, so the file must not hold a copy of it.
  EXPECT_EQ(read_file(dir / "Savorin.ini").find("new;secret"), std::string::npos);
  Settings again(q(dir / "Savorin.ini"), &keyring);
  EXPECT_EQ(again.dbPassword(), "new;secret");
  EXPECT_EQ(again.WebSiteAddress(), "https://savorin.org/");

  // The keyring gone later: the file's own value is used.
  FakeKeyring gone(false);
  Settings without(q(dir / "Savorin.ini"), &gone);
  EXPECT_EQ(without.dbPassword(), "qehzom53704196");
}

TEST(Settings, WithoutAKeyringThePasswordGoesToAFileOnlyTheUserCanRead) {
  for (bool file_exists : {true, false}) {
    SCOPED_TRACE(file_exists ? "existing file" : "no file yet");
    TempDir dir;
    const auto ini = dir / "Savorin.ini";
    if (file_exists) {
      write_file(ini, kIni);
      // Set outright so that the starting mode does not depend on the umask. Storing must tighten
      // 0644 to 0600; in the other round the file has to be created with 0600.
      std::filesystem::permissions(ini, std::filesystem::perms(0644));
    }
    FakeKeyring keyring(false);
    {
      Settings settings(q(ini), &keyring);
      EXPECT_EQ(settings.store_password("p@ss word"), Settings::Stored::kSettingsFile);
    }
    EXPECT_EQ(mode_of(ini), 0600u);
    Settings again(q(ini), &keyring);
    EXPECT_EQ(again.dbPassword(), "p@ss word");
    if (file_exists) {
      // Storing the password must leave the file's other key as it was.
      EXPECT_EQ(again.WebSiteAddress(), "https://savorin.org/");
    }
  }
}

TEST(Settings, APasswordThatCannotBeKeptIsStillUsedForThisRun) {
  TempDir dir;
  // The folder does not exist, so nothing can be written, and there is no keyring either. The
  // password then lives only in this object, and the return value says that it was not kept.
  Settings settings(q(dir / "no/such/folder/Savorin.ini"), nullptr);
  EXPECT_EQ(settings.store_password("temp"), Settings::Stored::kNotStored);
  EXPECT_EQ(settings.dbPassword(), "temp");
}

TEST(Settings, APasswordNeverGoesThroughALinkSomeoneElsePlaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's";
  TempDir dir;
  const auto ini = dir / "Savorin.ini", elsewhere = dir / "theirs.ini";
  write_file(elsewhere, kIni);
  std::filesystem::create_symlink(elsewhere, ini);
  // lchown changes the owner of the link itself, where chown would change the file it points to.
  // The number only has to differ from root's, under which the test runs.
  ASSERT_EQ(::lchown(ini.c_str(), 65534, 65534), 0);
  Settings settings(q(ini), nullptr);
  EXPECT_EQ(settings.store_password("secret"), Settings::Stored::kNotStored);
  EXPECT_EQ(settings.dbPassword(), "secret");
  // The target must be unchanged to the byte: refusing after a partial write would not do.
  EXPECT_EQ(read_file(elsewhere), kIni);
  // The user's own link to a settings file kept elsewhere is followed.
  std::filesystem::remove(ini);
  std::filesystem::create_symlink(elsewhere, ini);
  // This link was made by the running user, so only the link's owner differs from the case above.
  Settings own(q(ini), nullptr);
  EXPECT_EQ(own.store_password("secret"), Settings::Stored::kSettingsFile);
  EXPECT_NE(read_file(elsewhere).find("secret"), std::string::npos);
}

}  // namespace
}  // namespace savorin
