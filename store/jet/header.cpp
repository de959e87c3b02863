#include "store/jet/header.h"

#include <cctype>
#include <cstring>

#include "store/jet/database.h"
#include "store/jet/error.h"
#include "store/jet/rc4.h"
#include "store/jet/value_text.h"

namespace jet {

namespace {

constexpr std::uint8_t kHeaderKey[4] = {0xC7, 0xDA, 0x39, 0x6B};
constexpr std::size_t kRc4Start = 0x18;
constexpr std::size_t kPasswordOffset = 0x42;
constexpr std::size_t kDbKeyOffset = 0x3E;
constexpr std::size_t kCodePageOffset = 0x3C;
constexpr std::size_t kDateOffset = 0x72;
constexpr std::size_t kMinHeader = 0x100;

const Format& format_of(Bytes page0) {
  if (page0.size() < 0x18 || page0[0] != 0x00 || page0[1] != 0x01 || page0[2] != 0 ||
      page0[3] != 0) {
    throw Error(ErrorCode::kNotADatabase,
                "This file is not a Microsoft Access database (its first page is not a Jet "
                "database header).");
  }
  const char* id = reinterpret_cast<const char*>(page0.data() + 4);
  bool jet = std::memcmp(id, "Standard Jet DB", 15) == 0;
  bool ace = std::memcmp(id, "Standard ACE DB", 15) == 0;
  if (!jet && !ace) {
    if (std::memcmp(id, "MSISAM Database", 15) == 0) {
      throw Error(ErrorCode::kUnsupportedVersion,
                  "This is a Microsoft Money file, not an Access database; it cannot be opened.");
    }
    throw Error(ErrorCode::kNotADatabase,
                "This file is not a Microsoft Access database (unknown engine name in its "
                "header).");
  }
  std::uint8_t code = page0[0x14];
  if (!ace && code == 0) return jet3_format();
  if (!ace && code == 1) return jet4_format();
  if (code >= 2) {
    throw Error(ErrorCode::kUnsupportedVersion,
                "This is an Access 2007 or later database (.accdb format); only Access 97 and "
                "Access 2000-2003 databases (Jet 3 and Jet 4 .mdb files) can be opened. Save it "
                "in Access as an Access 2002-2003 database.");
  }
  throw Error(ErrorCode::kUnsupportedVersion,
              "This database has an unknown Jet version (" + std::to_string(code) +
                  "); only Access 97 and Access 2000-2003 databases can be opened.");
}

std::vector<std::uint8_t> decoded_header(Bytes page0, const Format& f) {
  std::vector<std::uint8_t> h(page0.begin(), page0.begin() + kMinHeader);
  rc4_apply(kHeaderKey, std::span<std::uint8_t>(h.data() + kRc4Start, f.header_rc4_length));
  return h;
}

// The Jet 4 password mask: the creation date's whole days as 4 bytes.
void date_mask(const std::vector<std::uint8_t>& h, std::uint8_t mask[4]) {
  double date;
  std::uint64_t bits = get_u64(h.data() + kDateOffset);
  std::memcpy(&date, &bits, sizeof date);
  std::int32_t days = 0;
  if (date == date && date > -2147483648.0 && date < 2147483648.0) {
    days = static_cast<std::int32_t>(date);
  }
  put_u32(mask, static_cast<std::uint32_t>(days));
}

}  // namespace

Header parse_header(Bytes page0) {
  if (page0.size() < kMinHeader) {
    if (page0.size() >= 0x18) format_of(page0);
    throw Error(ErrorCode::kNotADatabase,
                "This file is not a Microsoft Access database (it is too short).");
  }
  Header out;
  out.format = &format_of(page0);
  const Format& f = *out.format;
  auto h = decoded_header(page0, f);
  out.db_key = get_u32(h.data() + kDbKeyOffset);
  out.code_page = get_u16(h.data() + kCodePageOffset);
  out.sort_order = f.version == 3 ? get_u16(h.data() + 0x3A) : get_u32(h.data() + 0x6E);
  std::vector<std::uint8_t> pwd(h.begin() + kPasswordOffset,
                                h.begin() + kPasswordOffset + f.password_size);
  if (f.version == 4) {
    std::uint64_t bits = get_u64(h.data() + kDateOffset);
    std::memcpy(&out.creation_date, &bits, sizeof out.creation_date);
    std::uint8_t mask[4];
    date_mask(h, mask);
    for (std::size_t i = 0; i < pwd.size(); ++i) pwd[i] ^= mask[i % 4];
    std::size_t chars = 0;
    while (chars < pwd.size() / 2 && (pwd[2 * chars] || pwd[2 * chars + 1])) ++chars;
    out.password = utf8_from_ucs2(Bytes(pwd.data(), chars * 2));
  } else {
    std::size_t n = 0;
    while (n < pwd.size() && pwd[n]) ++n;
    out.password = utf8_from_cp1252(Bytes(pwd.data(), n));
  }
  return out;
}

void set_header_password(std::vector<std::uint8_t>& page0, const std::string& password) {
  const Format& f = format_of(page0);
  auto h = decoded_header(page0, f);
  std::vector<std::uint8_t> pwd(f.password_size, 0);
  if (std::string why = password_problem(password); !why.empty()) {
    throw Error(ErrorCode::kInvalidArgument, why);
  }
  std::vector<std::uint8_t> enc =
      f.version == 4 ? ucs2_from_utf8(password) : cp1252_from_utf8(password);
  if (enc.size() > pwd.size()) {
    throw Error(ErrorCode::kInvalidArgument, "A database password is at most 20 characters long.");
  }
  std::copy(enc.begin(), enc.end(), pwd.begin());
  if (f.version == 4) {
    std::uint8_t mask[4];
    date_mask(h, mask);
    for (std::size_t i = 0; i < pwd.size(); ++i) pwd[i] ^= mask[i % 4];
  }
  std::copy(pwd.begin(), pwd.end(), h.begin() + kPasswordOffset);
  rc4_apply(kHeaderKey, std::span<std::uint8_t>(h.data() + kRc4Start, f.header_rc4_length));
  std::copy(h.begin() + kRc4Start, h.begin() + kRc4Start + f.header_rc4_length,
            page0.begin() + kRc4Start);
}

void set_header_db_key(std::vector<std::uint8_t>& page0, std::uint32_t db_key) {
  const Format& f = format_of(page0);
  auto h = decoded_header(page0, f);
  put_u32(h.data() + kDbKeyOffset, db_key);
  rc4_apply(kHeaderKey, std::span<std::uint8_t>(h.data() + kRc4Start, f.header_rc4_length));
  std::copy(h.begin() + kRc4Start, h.begin() + kRc4Start + f.header_rc4_length,
            page0.begin() + kRc4Start);
}

std::string connect_password(const std::string& connect) {
  // The password runs to the end of the string, so that one holding ";"
  // is taken whole, never cut at it.
  for (std::size_t at = 0; at + 4 <= connect.size();) {
    std::string key = connect.substr(at, 4);
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "pwd=") return connect.substr(at + 4);
    const std::size_t next = connect.find(';', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return {};
}

std::string password_problem(const std::string& password) {
  auto chars = utf8_to_code_points(password);
  if (!chars) return "A database password must be valid UTF-8 text.";
  std::size_t units = 0;
  for (char32_t c : *chars) {
    if (c == 0) return "A database password cannot hold the character U+0000.";
    units += c >= 0x10000 ? 2 : 1;
  }
  if (units > jet4_format().password_size / 2) {
    return "A database password is at most 20 characters long.";
  }
  return {};
}

}  // namespace jet
