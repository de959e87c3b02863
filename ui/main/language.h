#pragma once

// The user's language: which one Savorin speaks, and loading its
// translations (ours and Qt's own) at startup.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>

#include "store/language_choice.h"

class QCoreApplication;

namespace savorin::language {

// The language to speak ("de"), or "" for English, as chosen_code() reads
// the environment. `env` gives a variable's value ("" if unset).
QString chosen(const std::function<QString(const char*)>& env);
QString chosen();

// Loads Qt's and our translations for `language` into `app` in place of
// any loaded before, and makes that language's number format the default.
// Looks in `folders`, by default beside the program (app/translations in the
// build), then in PREFIX/share/savorin/translations. Returns false, leaving
// English, for "" or when our translation is not found.
bool install(QCoreApplication& app, const QString& language, QStringList folders = {});

// How the loaded translation writes numbers ("1,5", "1.234"); English's
// (C's) when none is loaded, whatever the system's locale.
QLocale numbers();

// `source` translated in `context`, for code that speaks std::string.
// lupdate reads calls to it as it reads QCoreApplication::translate.
std::string tx(const char* context, const char* source);

}  // namespace savorin::language
