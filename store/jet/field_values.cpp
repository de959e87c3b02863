/*
 * Packs C++ values into non-null FieldValue bytes, and gives the current time as a day count that
 * date_field can pack. The number builders size the buffer first, because the put helpers write
 * into storage that must already be there.
 */
#include "store/jet/field_values.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "store/jet/format.h"

namespace jet {

FieldValue long_field(std::int32_t v) {
  FieldValue out;
  out.null = false;
  out.bytes.resize(4);
  put_u32(out.bytes.data(), static_cast<std::uint32_t>(v));
  return out;
}

FieldValue short_field(std::int16_t v) {
  FieldValue out;
  out.null = false;
  out.bytes.resize(2);
  put_u16(out.bytes.data(), static_cast<std::uint16_t>(v));
  return out;
}

FieldValue date_field(double days) {
  FieldValue out;
  out.null = false;
  out.bytes.resize(8);
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof days);
  // Copies the bit pattern; a cast would turn 1.5 into the integer 1.
  std::memcpy(&bits, &days, sizeof bits);
  put_u64(out.bytes.data(), bits);
  return out;
}

FieldValue bytes_field(std::vector<std::uint8_t> bytes) {
  FieldValue out;
  out.null = false;
  out.bytes = std::move(bytes);
  return out;
}

double now_as_jet_date() {
  // A reproducible build fixes "now" (SOURCE_DATE_EPOCH, in UTC), so that
  // the book it makes is the same bytes every time.
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  const long long epoch = fixed ? std::strtoll(fixed, &end, 10) : 0;
  // The whole text must be a non-negative number: "12x" stops at the x and the clock is used
  // instead.
  const bool use_fixed = fixed && *fixed && end && *end == '\0' && epoch >= 0;
  const std::time_t t = use_fixed ? static_cast<std::time_t>(epoch) : std::time(nullptr);
  std::tm local{};
  if (use_fixed) {
    gmtime_r(&t, &local);
  } else {
    localtime_r(&t, &local);
  }
  // Days of the proleptic Gregorian calendar, counted from 1970-01-01.
  auto days_from_civil = [](int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: 1 March is day 0, and 1 January
    // is day 306 of the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
  };
  // Day 0 is 1899-12-30, so 1970-01-01 is 25569, and noon on that day returns 25569.5.
  const int day = days_from_civil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                  static_cast<unsigned>(local.tm_mday)) -
                  days_from_civil(1899, 12, 30);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return day + seconds / 86400.0;
}

}  // namespace jet
