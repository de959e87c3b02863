#pragma once

// Building row values (row.h's FieldValue) for the catalog rows the engine
// writes itself, and the date Access stores for "now".

#include <cstdint>
#include <vector>

#include "store/jet/row.h"

namespace jet {

FieldValue long_field(std::int32_t v);
FieldValue short_field(std::int16_t v);
FieldValue date_field(double days);
FieldValue bytes_field(std::vector<std::uint8_t> bytes);

// The local time as Access stores dates: days since 1899-12-30, the time of
// day as the fraction.
double now_as_jet_date();

}  // namespace jet
