#pragma once

// Page 0, the database definition page: the engine that wrote the file, its
// version, the database key and the database password. Bytes 0x18.. of the
// page are RC4-obfuscated with a fixed key; the Jet 4 password is further
// masked with the creation date stored on the same page.

#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/format.h"

namespace jet {

struct Header {
  const Format* format = nullptr;
  std::uint32_t db_key = 0;  // 0: pages are stored plainly
  std::uint16_t code_page = 0;
  std::uint32_t sort_order = 0;
  double creation_date = 0;  // Jet 4 only
  std::string password;      // UTF-8; empty when the database has none
};

// Parses page 0 (at least the first 0x100 bytes of the file). Throws
// kNotADatabase, kUnsupportedVersion (naming what the file is), kDamaged.
Header parse_header(Bytes page0);

// Both rewrite page 0 in place (what the header obfuscation needs), for tests
// and for new databases. `password` is UTF-8, at most 20 characters; one
// password_problem (database.h) refuses throws kInvalidArgument.
void set_header_password(std::vector<std::uint8_t>& page0, const std::string& password);
void set_header_db_key(std::vector<std::uint8_t>& page0, std::uint32_t db_key);

// The password of a DAO connect string (";Pwd=secret"): everything after the
// first "Pwd=" key (any letter case) to the end of the string, ";" and all,
// so a password is never cut; empty when absent.
std::string connect_password(const std::string& connect);

}  // namespace jet
