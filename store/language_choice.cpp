#include "store/language_choice.h"

#include <cctype>

#include "store/jet/error.h"

namespace savorin::language {

namespace {

std::string trimmed(const char* value) {
  std::string s = value ? value : "";
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string known_code(const std::string& value) {
  std::string code = value.substr(0, value.find_first_of(".@_-"));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ours : kTranslated) {
    if (code == ours) return code;
  }
  return {};
}

std::string chosen_code(const std::function<const char*(const char*)>& env) {
  // A choice made for Savorin alone wins, English ("en") included.
  if (const std::string own = trimmed(env("SAVORIN_LANGUAGE")); !own.empty()) {
    return known_code(own);
  }
  // The locale that sets messages: LC_ALL over LC_MESSAGES over LANG.
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = trimmed(env(name));
    if (!locale.empty()) break;
  }
  // gettext ignores LANGUAGE when that locale is C.
  const std::string base = locale.substr(0, locale.find('.'));
  if (!locale.empty() && base != "C" && base != "POSIX") {
    const std::string list = trimmed(env("LANGUAGE"));
    for (std::size_t from = 0; from < list.size();) {
      std::size_t end = list.find(':', from);
      if (end == std::string::npos) end = list.size();
      const std::string entry = list.substr(from, end - from);
      from = end + 1;
      if (entry.empty()) continue;
      // An English entry before any translated one keeps English.
      if (entry.rfind("en", 0) == 0) return {};
      if (std::string code = known_code(entry); !code.empty()) return code;
    }
  }
  return known_code(locale);
}

std::string fill(const std::string& pattern, std::initializer_list<std::string> values) {
  return fill(pattern, std::vector<std::string>(values));
}

std::string fill(const std::string& pattern, const std::vector<std::string>& values) {
  return jet::filled(pattern, values);
}

}  // namespace savorin::language
