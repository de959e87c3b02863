#include "ui/main/settings.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFile>
#include <QSettings>

#include "store/private_file.h"
#include "ui/main/runtime_folders.h"

namespace savorin {

namespace {

constexpr char kService[] = "Savorin";
constexpr char kPasswordKey[] = "dbPassword";
constexpr char kWebSiteKey[] = "WebSiteAddress";
// Not a secret: only says that the password lives in the keyring.
constexpr char kInKeyringKey[] = "dbPasswordInKeyring";

void wait_for(QKeychain::Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  // Clicks must not reach the window while a command waits for the keyring.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

class Keyring : public SecretStore {
 public:
  std::optional<std::string> read() override {
    QKeychain::ReadPasswordJob job(QString::fromLatin1(kService));
    job.setInsecureFallback(false);
    job.setKey(QString::fromLatin1(kPasswordKey));
    wait_for(job);
    if (job.error() != QKeychain::NoError) return std::nullopt;
    return job.textData().toStdString();
  }

  bool write(const std::string& secret) override {
    QKeychain::WritePasswordJob job(QString::fromLatin1(kService));
    job.setInsecureFallback(false);
    job.setKey(QString::fromLatin1(kPasswordKey));
    job.setTextData(QString::fromStdString(secret));
    wait_for(job);
    return job.error() == QKeychain::NoError;
  }
};

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The shipped Savorin.ini, compiled in: the one place the defaults are written.
constexpr char kDefaultsFile[] = ":/defaults/Savorin.ini";

// The key's value in the user's file; the shipped default when the file, or
// the key in it, is missing or cannot be read.
std::string value_or_default(const QSettings& ini, const QSettings& defaults, const char* key) {
  const QString k = QString::fromLatin1(key);
  const QSettings& from = ini.contains(k) ? ini : defaults;
  return from.value(k).toString().toStdString();
}

}  // namespace

std::string Settings::default_value(const char* key) {
  const QSettings defaults(QString::fromLatin1(kDefaultsFile), QSettings::IniFormat);
  return defaults.value(QString::fromLatin1(key)).toString().toStdString();
}

std::unique_ptr<SecretStore> make_keyring() {
  return std::make_unique<Keyring>();
}

QString Settings::default_path() {
  return runtime::data_file(QStringLiteral("Savorin.ini"));
}

Settings::Settings(const QString& ini_path, SecretStore* keyring)
    : path_(ini_path), keyring_(keyring) {
  QSettings ini(path_, QSettings::IniFormat);
  const QSettings defaults(QString::fromLatin1(kDefaultsFile), QSettings::IniFormat);
  db_password_ = value_or_default(ini, defaults, kPasswordKey);
  web_site_address_ = value_or_default(ini, defaults, kWebSiteKey);
  password_is_set_ = ini.contains(QString::fromLatin1(kPasswordKey));
  if (keyring_ && ini.value(QString::fromLatin1(kInKeyringKey)).toBool()) {
    if (auto secret = keyring_->read()) {
      db_password_ = *secret;
      password_is_set_ = true;
    }
  }
}

Settings::Stored Settings::store_password(const std::string& password) {
  db_password_ = password;
  password_is_set_ = true;
  if (is_foreign_link(QFile::encodeName(path_).toStdString())) return Stored::kNotStored;
  QSettings ini(path_, QSettings::IniFormat);
  if (keyring_ && keyring_->write(password)) {
    ini.setValue(QString::fromLatin1(kInKeyringKey), true);
    ini.sync();
    return Stored::kKeyring;
  }
  // The file must be private before the secret goes in; the rewrite keeps
  // the file's permissions, and they are set once more in case it did not.
  if (QFile::exists(path_) && !QFile::setPermissions(path_, kOwnerOnly)) {
    return Stored::kNotStored;
  }
  if (!QFile::exists(path_)) {
    QFile create(path_);
    if (!create.open(QIODevice::WriteOnly)) return Stored::kNotStored;
    create.close();
    if (!QFile::setPermissions(path_, kOwnerOnly)) return Stored::kNotStored;
  }
  ini.setValue(QString::fromLatin1(kPasswordKey), QString::fromStdString(password));
  ini.setValue(QString::fromLatin1(kInKeyringKey), false);
  ini.sync();
  if (ini.status() != QSettings::NoError) return Stored::kNotStored;
  if (!QFile::setPermissions(path_, kOwnerOnly)) return Stored::kNotStored;
  return Stored::kSettingsFile;
}

}  // namespace savorin
