#pragma once

// The program's two settings, read from Savorin.ini in the data folder
// (runtime_folders.h): `dbPassword` (the database password) and
// `WebSiteAddress`. A setting the file does not hold, or a file that is
// missing or cannot be read, gives the setting's default: its value in the
// Savorin.ini the program ships with, which is compiled in. A password the
// user enters later is kept in the desktop keyring when one runs, else in
// Savorin.ini made readable by the user alone, and is used from then on.
// The password is never logged or shown.

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace savorin {

// Where a secret can be kept outside the settings file.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The stored secret; nullopt when none is stored or no keyring runs.
  virtual std::optional<std::string> read() = 0;
  // False when no keyring runs or it refused the secret.
  virtual bool write(const std::string& secret) = 0;
};

// The desktop keyring through QtKeychain (service "Savorin", key
// "dbPassword"). Waits for the keyring without taking user input meanwhile.
std::unique_ptr<SecretStore> make_keyring();

class Settings {
 public:
  // Reads `ini_path`; a missing file or key gives the default. The keyring
  // is asked only when the file says a password was put there; nullptr means
  // there is none.
  Settings(const QString& ini_path, SecretStore* keyring);

  // Savorin.ini in the user's data folder (runtime_folders.h).
  static QString default_path();

  const std::string& dbPassword() const { return db_password_; }
  const std::string& WebSiteAddress() const { return web_site_address_; }
  const QString& path() const { return path_; }
  // Whether the password is the user's own (from the file or the keyring)
  // rather than the default.
  bool password_is_set() const { return password_is_set_; }
  // A setting's shipped default ("dbPassword", "WebSiteAddress").
  static std::string default_value(const char* key);

  enum class Stored { kKeyring, kSettingsFile, kNotStored };
  // Keeps a password the user entered: in the keyring when it takes it, else
  // in the settings file, which is made readable by the user alone first.
  // From now on dbPassword() returns it, even when it could not be stored.
  Stored store_password(const std::string& password);

 private:
  QString path_;
  SecretStore* keyring_;
  std::string db_password_;
  bool password_is_set_ = false;
  std::string web_site_address_;
};

}  // namespace savorin
