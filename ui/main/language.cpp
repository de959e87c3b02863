/*
 * Picks the interface language from the environment, installs its translators and keeps the number
 * format that goes with it. install() first undoes an earlier load and then tries the new one, so
 * a translation that is not found ends in English with C numbers. tx() reads whichever translators
 * are installed at the time, and numbers() gives the locale install() stored last.
 */
#include "ui/main/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <deque>

namespace savorin::language {

namespace {

QLocale& loaded_numbers() {
  static QLocale numbers = QLocale::c();
  return numbers;
}

}  // namespace

QLocale numbers() {
  return loaded_numbers();
}

QString chosen(const std::function<QString(const char*)>& env) {
  std::deque<QByteArray> values;  // alive while chosen_code reads them
  return QString::fromStdString(chosen_code(
      [&](const char* name) { return values.emplace_back(env(name).toUtf8()).constData(); }));
}

QString chosen() {
  return chosen([](const char* name) { return qEnvironmentVariable(name); });
}

bool install(QCoreApplication& app, const QString& language, QStringList folders) {
  const QString kOwn = QStringLiteral("savorin-translation");
  // Matched by object name among the direct children, so translators that other code gave the
  // application stay.
  for (QTranslator* loaded : app.findChildren<QTranslator*>(kOwn, Qt::FindDirectChildrenOnly))
    delete loaded;  // also removes it from the application
  loaded_numbers() = QLocale::c();
  // Without a translation the two formats differ: QLocale() follows the system while numbers()
  // stays with C.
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
  // Installed after Qt's, because Qt searches the newest translator first and ours should win.
  QCoreApplication::installTranslator(ours);
  QLocale::setDefault(QLocale(language));
  loaded_numbers() = QLocale(language);
  return true;
}

std::string tx(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace savorin::language
