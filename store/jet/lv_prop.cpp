#include "store/jet/lv_prop.h"

#include <cstring>

namespace jet {

namespace {

constexpr std::uint16_t kNamesBlock = 0x80;
constexpr std::size_t kBlockHeader = 6;

// A run of entries, each led by its 2-byte length, filling [at, end): the
// names of a names block hold their length alone, a value entry counts its
// own length bytes.
bool entries_fill(Bytes b, std::size_t at, std::size_t end, bool length_counts_itself) {
  while (at < end) {
    if (end - at < 2) return false;
    const std::size_t n = get_u16(b.data() + at);
    const std::size_t step = length_counts_itself ? n : n + 2;
    if (step < 2 || step > end - at) return false;
    at += step;
  }
  return true;
}

}  // namespace

std::string property_blob_problem(int version, Bytes blob) {
  const char* signature = version == 3 ? "KKD" : "MR2";
  if (blob.size() < 4 || std::memcmp(blob.data(), signature, 4) != 0) {
    return std::string("it does not begin with \"") + signature + "\"";
  }
  bool names = false;
  for (std::size_t at = 4; at < blob.size();) {
    if (blob.size() - at < kBlockHeader) return "its last block is cut short";
    const std::uint32_t length = get_u32(blob.data() + at);
    const std::uint16_t kind = get_u16(blob.data() + at + 4);
    if (length < kBlockHeader || length > blob.size() - at) {
      return "a block at byte " + std::to_string(at) + " claims " + std::to_string(length) +
             " bytes, " + std::to_string(blob.size() - at) + " are left";
    }
    const std::size_t end = at + length;
    if (kind == kNamesBlock) {
      if (!entries_fill(blob, at + kBlockHeader, end, false)) {
        return "its property names at byte " + std::to_string(at) + " do not fill their block";
      }
      names = true;
    } else if (kind <= 2) {
      // A value block: the 4-byte length of the object's name (itself
      // counted), the name, then the entries.
      if (!names) return "a block of values at byte " + std::to_string(at) + " precedes the names";
      if (length < kBlockHeader + 4)
        return "a block of values at byte " + std::to_string(at) + " is cut short";
      const std::uint32_t name = get_u32(blob.data() + at + kBlockHeader);
      if (name < 4 || name > length - kBlockHeader ||
          !entries_fill(blob, at + kBlockHeader + name, end, true)) {
        return "the values of the block at byte " + std::to_string(at) + " do not fill it";
      }
    } else {
      return "a block at byte " + std::to_string(at) + " is of unknown kind " +
             std::to_string(kind);
    }
    at = end;
  }
  return "";
}

}  // namespace jet
