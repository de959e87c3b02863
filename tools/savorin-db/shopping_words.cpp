#include "tools/savorin-db/shopping_words.h"

#include "store/language_choice.h"
#include "tools/savorin-db/language.h"

namespace savorin_db {

namespace {

// The list's words come into the catalogue from the window's list of them
// (ui/main/shopping_list_words.cpp); these two headings are the window's own
// texts there, so they are marked here.
[[maybe_unused]] constexpr const char* kHeadings[] = {N_("Own items"), N_("Lines not understood")};

std::string translated(const std::string& english) {
  return i18n(english.c_str());
}

}  // namespace

savorin::plan::ListWords shopping_words() {
  // Each of savorin-db's languages writes 1,5 where English writes 1.5.
  return savorin::plan::translated_words(translated, i18n("1.5")[1]);
}

std::string missing_sentence(const std::string& name, const std::string& category) {
  return savorin::language::fill(i18n(savorin::plan::ListWords{}.missing.c_str()),
                                 {name, category});
}

}  // namespace savorin_db
