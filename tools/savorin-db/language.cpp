#include "tools/savorin-db/language.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/jet/error.h"
#include "store/language_choice.h"

namespace savorin_db {

namespace {

constexpr const char* kDomain = "savorin-db";

std::string& chosen() {
  static std::string code;
  return code;
}

std::string& catalogues() {
  static std::string folder;
  return folder;
}

// The folder the program lies in.
std::string program_folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

// Opens the catalogue when the first message is wanted: a command that
// prints none pays nothing for its language.
void open_catalogue() {
  static const bool opened = [] {
    // gettext reads messages in the language LANGUAGE names, but only under
    // a locale other than C; the user's own may not be installed (a fresh
    // system has C.UTF-8 alone), so C.UTF-8 serves when it is missing or C.
    const char* locale = std::setlocale(LC_MESSAGES, "");
    const std::string name = locale ? locale : "C";
    if (name == "C" || name == "POSIX") std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", chosen().c_str(), 1);
    bindtextdomain(kDomain, catalogues().c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    return true;
  }();
  (void)opened;
}

}  // namespace

void start_language() {
  const std::string code = savorin::language::chosen_code(std::getenv);
  if (code.empty()) return;
  const std::string folder = program_folder();
  for (const std::string& dir : {folder + "/locale", folder + "/../share/locale"}) {
    if (access((dir + "/" + code + "/LC_MESSAGES/" + kDomain + ".mo").c_str(), R_OK) == 0) {
      catalogues() = dir;
      chosen() = code;
      return;
    }
  }
}

const char* i18n(const char* english) {
  if (chosen().empty()) return english;
  open_catalogue();
  return dgettext(kDomain, english);
}

std::string i18n(const char* english, std::initializer_list<std::string> values) {
  return savorin::language::fill(i18n(english), values);
}

std::string i18np(const char* singular, const char* plural, unsigned long n,
                  std::initializer_list<std::string> values) {
  const char* pattern = n == 1 ? singular : plural;
  if (!chosen().empty()) {
    open_catalogue();
    pattern = dngettext(kDomain, singular, plural, n);
  }
  std::vector<std::string> all{std::to_string(n)};
  all.insert(all.end(), values);
  return savorin::language::fill(pattern, all);
}

std::string engine_text(const std::exception& failure) {
  const auto* error = dynamic_cast<const jet::Error*>(&failure);
  if (!error || error->sentence().pattern.empty()) return i18n(failure.what());
  return jet::translated(error->sentence(),
                         [](const std::string& text) { return std::string(i18n(text.c_str())); });
}

}  // namespace savorin_db
