#pragma once

// Which language the user wants the program's texts in, read from the
// environment as gettext reads it, and putting values into a translated
// sentence. The window and savorin-db choose alike.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace savorin::language {

// The languages Savorin has translations for, beside its English.
inline constexpr const char* kTranslated[] = {"de", "fr", "es", "it"};

// The language to speak ("de"), or "" for English: SAVORIN_LANGUAGE when
// set ("en" keeps English), else the first of LANGUAGE's list we have (an
// English entry first keeps English; ignored under the C locale, as gettext
// does), else LC_ALL, LC_MESSAGES, LANG. `env` gives a variable's value, ""
// or null when unset.
std::string chosen_code(const std::function<const char*(const char*)>& env);

// "de_DE.UTF-8", "de-AT" and "de" give "de"; "C", "POSIX" and languages we
// have no translation for give "".
std::string known_code(const std::string& value);

// `pattern` with each %1..%9 replaced by that value, in one pass (a value's
// own "%2" stays as it is).
std::string fill(const std::string& pattern, std::initializer_list<std::string> values);
std::string fill(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace savorin::language
