#pragma once

// savorin-db's messages in the user's language, through gettext (glibc's
// own, so the tool still links nothing more). Only messages, errors and help
// are translated; what scripts read (tables, CSV, JSON, recipe text) never.
//
// English costs nothing: no catalogue is opened and i18n() hands back its
// argument. The names are KDE's for the same %1 style of sentence (and not
// Qt's tr(), which the window's translation tools would collect).

#include <exception>
#include <initializer_list>
#include <string>

// Marks a text for the catalogue where it is defined; i18n() translates it
// where it is used.
#define N_(text) text

namespace savorin_db {

// Chooses the language as the window does (store/language_choice.h) and,
// unless it is English, finds its catalogue: locale/LANG/LC_MESSAGES/
// savorin-db.mo beside the program (the build), else ../share/locale (the
// install); English when there is none. The catalogue is opened with the
// first message. Call once, first thing.
void start_language();

// `english` in the chosen language.
const char* i18n(const char* english);
// `english` translated, with %1..%9 filled in by `values`, kept as given.
std::string i18n(const char* english, std::initializer_list<std::string> values);
// The form for `n` of a sentence with a count ("%1 recipe" / "%1 recipes"),
// %1 being `n` and %2.. the further values.
std::string i18np(const char* singular, const char* plural, unsigned long n,
                  std::initializer_list<std::string> values = {});

// The engine's text in the chosen language: a fixed one as a whole, one
// naming values by its pattern (the values as given); English when the
// catalogue has neither (ui/main/engine_texts.cpp lists those it has).
std::string engine_text(const std::exception& failure);

}  // namespace savorin_db
