#include "ui/main/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace savorin::language {

namespace {

// "de_DE.UTF-8" and "de" give "de"; "C", "POSIX" and the unknown give "".
QString known(const QString& value) {
  QString code = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  code = code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
  for (const char* ours : kTranslated) {
    if (code == QLatin1String(ours)) return code;
  }
  return {};
}

QLocale& loaded_numbers() {
  static QLocale numbers = QLocale::c();
  return numbers;
}

}  // namespace

QLocale numbers() {
  return loaded_numbers();
}

QString chosen(const std::function<QString(const char*)>& env) {
  // A choice made for Savorin alone wins, English ("en") included.
  if (const QString own = env("SAVORIN_LANGUAGE").trimmed(); !own.isEmpty()) return known(own);
  // The locale that sets messages: LC_ALL over LC_MESSAGES over LANG.
  QString locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = env(name).trimmed();
    if (!locale.isEmpty()) break;
  }
  // gettext ignores LANGUAGE when that locale is C.
  const QString base = locale.section(QLatin1Char('.'), 0, 0);
  if (!locale.isEmpty() && base != QLatin1String("C") && base != QLatin1String("POSIX")) {
    for (const QString& entry : env("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
      // An English entry before any translated one keeps English.
      if (entry.startsWith(QLatin1String("en"))) return {};
      if (const QString code = known(entry); !code.isEmpty()) return code;
    }
  }
  return known(locale);
}

QString chosen() {
  return chosen([](const char* name) { return qEnvironmentVariable(name); });
}

bool install(QCoreApplication& app, const QString& language, QStringList folders) {
  const QString kOwn = QStringLiteral("savorin-translation");
  for (QTranslator* loaded : app.findChildren<QTranslator*>(kOwn, Qt::FindDirectChildrenOnly))
    delete loaded;  // also removes it from the application
  loaded_numbers() = QLocale::c();
  QLocale::setDefault(QLocale::system());
  if (language.isEmpty()) return false;
  if (folders.isEmpty()) {
    const QString program = QCoreApplication::applicationDirPath();
    folders = {program + QStringLiteral("/translations"),
               program + QStringLiteral("/../share/savorin/translations")};
  }
  auto* ours = new QTranslator(&app);
  ours->setObjectName(kOwn);
  bool found = false;
  for (const QString& folder : folders) {
    if (ours->load(QStringLiteral("savorin_") + language, QDir::cleanPath(folder))) {
      found = true;
      break;
    }
  }
  if (!found) {
    delete ours;
    return false;
  }
  // Qt's own dialogs (file, print) in the same language, when Debian has it.
  auto* qt = new QTranslator(&app);
  qt->setObjectName(kOwn);
  if (qt->load(QStringLiteral("qtbase_") + language,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  QCoreApplication::installTranslator(ours);
  QLocale::setDefault(QLocale(language));
  loaded_numbers() = QLocale(language);
  return true;
}

std::string tx(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

std::string fill(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      out += *(values.begin() + index);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace savorin::language
