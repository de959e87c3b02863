#pragma once

// The catalog's property blobs (MSysObjects.LvProp): a 4-byte signature
// ("KKD\0" in Jet 3, "MR2\0" in Jet 4), then blocks, each a 4-byte length
// (the block's own six header bytes included) and a 2-byte kind: 0x80 the
// property names, 0x00-0x02 the values of an object or of one column.

#include <string>

#include "store/jet/format.h"

namespace jet {

// Why `blob` is not a property blob of a file of `version`, or "" when its
// blocks fit one another. Other readers give up on a table whose blob does
// not parse.
std::string property_blob_problem(int version, Bytes blob);

}  // namespace jet
