#include "store/jet/index_key.h"

#include <algorithm>
#include <array>
#include <utility>

#include "store/jet/error.h"
#include "store/jet/value_text.h"

namespace jet {
namespace {

constexpr std::uint8_t kAscendingFlag = 0x7F;
constexpr std::uint8_t kDescendingFlag = 0x80;
constexpr std::uint8_t kAscendingNull = 0x00;
constexpr std::uint8_t kDescendingNull = 0xFF;

struct KeyCode {
  char32_t ch;
  std::uint8_t code;
};

// Access 97's General order, as its own index pages show it: one byte per
// character, no accent or case bytes. Sorted by code point.
constexpr KeyCode kJet3Codes[] = {
    // Code page 1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they are
    // read as the C1 code points of the same number.
    // Jet 3: code point, key byte. Ø ø Þ þ (and Ÿ ÿ below): testIndexCodesV1997,
    // whose every index entry these tables give.
    {0x0001, 0x10}, {0x0002, 0x10}, {0x0003, 0x10}, {0x0004, 0x10}, {0x0005, 0x10}, {0x0006, 0x10},
    {0x0007, 0x10}, {0x0008, 0x10}, {0x0009, 0x11}, {0x000A, 0x10}, {0x000B, 0x10}, {0x000C, 0x10},
    {0x000D, 0x10}, {0x000E, 0x10}, {0x000F, 0x10}, {0x0010, 0x10}, {0x0011, 0x10}, {0x0012, 0x10},
    {0x0013, 0x10}, {0x0014, 0x10}, {0x0015, 0x10}, {0x0016, 0x10}, {0x0017, 0x10}, {0x0018, 0x10},
    {0x0019, 0x10}, {0x001B, 0x10}, {0x001C, 0x10}, {0x001D, 0x10}, {0x001E, 0x10}, {0x001F, 0x10},
    {0x0020, 0x11}, {0x0021, 0x12}, {0x0022, 0x13}, {0x0023, 0x14}, {0x0024, 0x15}, {0x0025, 0x16},
    {0x0026, 0x17}, {0x0027, 0x18}, {0x0028, 0x19}, {0x0029, 0x1A}, {0x002A, 0x1B}, {0x002B, 0x1C},
    {0x002C, 0x1D}, {0x002D, 0x1E}, {0x002E, 0x1F}, {0x002F, 0x20}, {0x0030, 0x56}, {0x0031, 0x57},
    {0x0032, 0x58}, {0x0033, 0x59}, {0x0034, 0x5A}, {0x0035, 0x5B}, {0x0036, 0x5C}, {0x0037, 0x5D},
    {0x0038, 0x5E}, {0x0039, 0x5F}, {0x003A, 0x21}, {0x003B, 0x22}, {0x003C, 0x23}, {0x003D, 0x24},
    {0x003E, 0x25}, {0x003F, 0x26}, {0x0040, 0x27}, {0x0041, 0x60}, {0x0042, 0x61}, {0x0043, 0x62},
    {0x0044, 0x64}, {0x0045, 0x66}, {0x0046, 0x67}, {0x0047, 0x68}, {0x0048, 0x69}, {0x0049, 0x6A},
    {0x004A, 0x6B}, {0x004B, 0x6C}, {0x004C, 0x6D}, {0x004D, 0x6F}, {0x004E, 0x70}, {0x004F, 0x72},
    {0x0050, 0x73}, {0x0051, 0x74}, {0x0052, 0x75}, {0x0053, 0x76}, {0x0054, 0x77}, {0x0055, 0x78},
    {0x0056, 0x7A}, {0x0057, 0x7B}, {0x0058, 0x7C}, {0x0059, 0x7D}, {0x005A, 0x7E}, {0x005B, 0x28},
    {0x005C, 0x29}, {0x005D, 0x2A}, {0x005E, 0x2B}, {0x005F, 0x2C}, {0x0060, 0x2D}, {0x0061, 0x60},
    {0x0062, 0x61}, {0x0063, 0x62}, {0x0064, 0x64}, {0x0065, 0x66}, {0x0066, 0x67}, {0x0067, 0x68},
    {0x0068, 0x69}, {0x0069, 0x6A}, {0x006A, 0x6B}, {0x006B, 0x6C}, {0x006C, 0x6D}, {0x006D, 0x6F},
    {0x006E, 0x70}, {0x006F, 0x72}, {0x0070, 0x73}, {0x0071, 0x74}, {0x0072, 0x75}, {0x0073, 0x76},
    {0x0074, 0x77}, {0x0075, 0x78}, {0x0076, 0x7A}, {0x0077, 0x7B}, {0x0078, 0x7C}, {0x0079, 0x7D},
    {0x007A, 0x7E}, {0x007B, 0x2E}, {0x007C, 0x2F}, {0x007D, 0x30}, {0x007E, 0x31}, {0x007F, 0x10},
    {0x0081, 0x10}, {0x008D, 0x10}, {0x008F, 0x10}, {0x0090, 0x10}, {0x009D, 0x10}, {0x00A0, 0x11},
    {0x00A1, 0x3B}, {0x00A2, 0x3C}, {0x00A3, 0x3D}, {0x00A4, 0x3E}, {0x00A5, 0x3F}, {0x00A6, 0x40},
    {0x00A7, 0x41}, {0x00A8, 0x42}, {0x00A9, 0x43}, {0x00AA, 0x44}, {0x00AB, 0x13}, {0x00AC, 0x45},
    {0x00AD, 0x1E}, {0x00AE, 0x46}, {0x00AF, 0x47}, {0x00B0, 0x48}, {0x00B1, 0x49}, {0x00B2, 0x58},
    {0x00B3, 0x59}, {0x00B4, 0x4A}, {0x00B5, 0x4B}, {0x00B6, 0x4C}, {0x00B7, 0x4D}, {0x00B8, 0x4E},
    {0x00B9, 0x57}, {0x00BA, 0x4F}, {0x00BB, 0x13}, {0x00BC, 0x50}, {0x00BD, 0x51}, {0x00BE, 0x52},
    {0x00BF, 0x53}, {0x00D0, 0x65}, {0x00D7, 0x54}, {0x00D8, 0x81}, {0x00DE, 0x7F}, {0x00F0, 0x65},
    {0x00F7, 0x55}, {0x00F8, 0x81}, {0x00FE, 0x7F}, {0x017D, 0x10}, {0x017E, 0x10}, {0x0192, 0x32},
    {0x02C6, 0x36}, {0x02DC, 0x39}, {0x2013, 0x1E}, {0x2014, 0x1E}, {0x2018, 0x18}, {0x2019, 0x18},
    {0x201A, 0x18}, {0x201C, 0x13}, {0x201D, 0x13}, {0x201E, 0x13}, {0x2020, 0x34}, {0x2021, 0x35},
    {0x2022, 0x38}, {0x2026, 0x33}, {0x2030, 0x37}, {0x2039, 0x18}, {0x203A, 0x18}, {0x20AC, 0x10},
    {0x2122, 0x3A},
};

// Access 2000-2003's General order for U+0001 to U+00FF, one entry per code
// point. Case is ignored. A plain character writes its bytes in line; an
// accented one writes its base letter's byte in line and an accent byte after
// the characters; an unprintable one (the apostrophe, the hyphen, control
// characters) writes nothing in line and a code in a last section.
// Every entry is proven by testUnicodeCompV2003's row holding U+0001 to U+00FF
// in order, whose stored key this table gives byte for byte; it agrees with
// the published table of the General order's codes (Jackcess,
// index_codes_genleg.txt). Also proven by the corpus: ä ö (Table "ääkkösiä"),
// ü (Table "ümlaut"), a leading hyphen (fixedTextTestV2003 users "-1").
enum Jet4Kind : std::uint8_t { kPlain, kAccent, kUnprintable };
struct Jet4Code {
  char32_t ch;
  Jet4Kind kind;
  std::uint8_t code[2];  // in-line bytes (plain, accent); a zero second byte is absent
  std::uint8_t extra;    // the accent byte, or the unprintable code
};
constexpr Jet4Code kJet4Codes[] = {
    {0x0001, kUnprintable, {}, 0x03},      // U+0001
    {0x0002, kUnprintable, {}, 0x04},      // U+0002
    {0x0003, kUnprintable, {}, 0x05},      // U+0003
    {0x0004, kUnprintable, {}, 0x06},      // U+0004
    {0x0005, kUnprintable, {}, 0x07},      // U+0005
    {0x0006, kUnprintable, {}, 0x08},      // U+0006
    {0x0007, kUnprintable, {}, 0x09},      // U+0007
    {0x0008, kUnprintable, {}, 0x0A},      // U+0008
    {0x0009, kPlain, {0x08, 0x03}, 0x00},  // U+0009
    {0x000A, kPlain, {0x08, 0x04}, 0x00},  // U+000A
    {0x000B, kPlain, {0x08, 0x05}, 0x00},  // U+000B
    {0x000C, kPlain, {0x08, 0x06}, 0x00},  // U+000C
    {0x000D, kPlain, {0x08, 0x07}, 0x00},  // U+000D
    {0x000E, kUnprintable, {}, 0x0B},      // U+000E
    {0x000F, kUnprintable, {}, 0x0C},      // U+000F
    {0x0010, kUnprintable, {}, 0x0D},      // U+0010
    {0x0011, kUnprintable, {}, 0x0E},      // U+0011
    {0x0012, kUnprintable, {}, 0x0F},      // U+0012
    {0x0013, kUnprintable, {}, 0x10},      // U+0013
    {0x0014, kUnprintable, {}, 0x11},      // U+0014
    {0x0015, kUnprintable, {}, 0x12},      // U+0015
    {0x0016, kUnprintable, {}, 0x13},      // U+0016
    {0x0017, kUnprintable, {}, 0x14},      // U+0017
    {0x0018, kUnprintable, {}, 0x15},      // U+0018
    {0x0019, kUnprintable, {}, 0x16},      // U+0019
    {0x001A, kUnprintable, {}, 0x17},      // U+001A
    {0x001B, kUnprintable, {}, 0x18},      // U+001B
    {0x001C, kUnprintable, {}, 0x19},      // U+001C
    {0x001D, kUnprintable, {}, 0x1A},      // U+001D
    {0x001E, kUnprintable, {}, 0x1B},      // U+001E
    {0x001F, kUnprintable, {}, 0x1C},      // U+001F
    {0x0020, kPlain, {0x07}, 0x00},        //
    {0x0021, kPlain, {0x09}, 0x00},        // !
    {0x0022, kPlain, {0x0A}, 0x00},        // "
    {0x0023, kPlain, {0x0C}, 0x00},        // #
    {0x0024, kPlain, {0x0E}, 0x00},        // $
    {0x0025, kPlain, {0x10}, 0x00},        // %
    {0x0026, kPlain, {0x12}, 0x00},        // &
    {0x0027, kUnprintable, {}, 0x80},      // '
    {0x0028, kPlain, {0x14}, 0x00},        // (
    {0x0029, kPlain, {0x16}, 0x00},        // )
    {0x002A, kPlain, {0x18}, 0x00},        // *
    {0x002B, kPlain, {0x2C}, 0x00},        // +
    {0x002C, kPlain, {0x1A}, 0x00},        // ,
    {0x002D, kUnprintable, {}, 0x82},      // -
    {0x002E, kPlain, {0x1C}, 0x00},        // .
    {0x002F, kPlain, {0x1E}, 0x00},        // /
    {0x0030, kPlain, {0x36}, 0x00},        // 0
    {0x0031, kPlain, {0x38}, 0x00},        // 1
    {0x0032, kPlain, {0x3A}, 0x00},        // 2
    {0x0033, kPlain, {0x3C}, 0x00},        // 3
    {0x0034, kPlain, {0x3E}, 0x00},        // 4
    {0x0035, kPlain, {0x40}, 0x00},        // 5
    {0x0036, kPlain, {0x42}, 0x00},        // 6
    {0x0037, kPlain, {0x44}, 0x00},        // 7
    {0x0038, kPlain, {0x46}, 0x00},        // 8
    {0x0039, kPlain, {0x48}, 0x00},        // 9
    {0x003A, kPlain, {0x20}, 0x00},        // :
    {0x003B, kPlain, {0x22}, 0x00},        // ;
    {0x003C, kPlain, {0x2E}, 0x00},        // <
    {0x003D, kPlain, {0x30}, 0x00},        // =
    {0x003E, kPlain, {0x32}, 0x00},        // >
    {0x003F, kPlain, {0x24}, 0x00},        // ?
    {0x0040, kPlain, {0x26}, 0x00},        // @
    {0x0041, kPlain, {0x4A}, 0x00},        // A
    {0x0042, kPlain, {0x4C}, 0x00},        // B
    {0x0043, kPlain, {0x4D}, 0x00},        // C
    {0x0044, kPlain, {0x4F}, 0x00},        // D
    {0x0045, kPlain, {0x51}, 0x00},        // E
    {0x0046, kPlain, {0x53}, 0x00},        // F
    {0x0047, kPlain, {0x55}, 0x00},        // G
    {0x0048, kPlain, {0x57}, 0x00},        // H
    {0x0049, kPlain, {0x59}, 0x00},        // I
    {0x004A, kPlain, {0x5B}, 0x00},        // J
    {0x004B, kPlain, {0x5C}, 0x00},        // K
    {0x004C, kPlain, {0x5E}, 0x00},        // L
    {0x004D, kPlain, {0x60}, 0x00},        // M
    {0x004E, kPlain, {0x62}, 0x00},        // N
    {0x004F, kPlain, {0x64}, 0x00},        // O
    {0x0050, kPlain, {0x66}, 0x00},        // P
    {0x0051, kPlain, {0x68}, 0x00},        // Q
    {0x0052, kPlain, {0x69}, 0x00},        // R
    {0x0053, kPlain, {0x6B}, 0x00},        // S
    {0x0054, kPlain, {0x6D}, 0x00},        // T
    {0x0055, kPlain, {0x6F}, 0x00},        // U
    {0x0056, kPlain, {0x71}, 0x00},        // V
    {0x0057, kPlain, {0x73}, 0x00},        // W
    {0x0058, kPlain, {0x75}, 0x00},        // X
    {0x0059, kPlain, {0x76}, 0x00},        // Y
    {0x005A, kPlain, {0x78}, 0x00},        // Z
    {0x005B, kPlain, {0x27}, 0x00},        // [
    {0x005C, kPlain, {0x29}, 0x00},        // backslash
    {0x005D, kPlain, {0x2A}, 0x00},        // ]
    {0x005E, kPlain, {0x2B, 0x02}, 0x00},  // ^
    {0x005F, kPlain, {0x2B, 0x03}, 0x00},  // _
    {0x0060, kPlain, {0x2B, 0x07}, 0x00},  // `
    {0x0061, kPlain, {0x4A}, 0x00},        // a
    {0x0062, kPlain, {0x4C}, 0x00},        // b
    {0x0063, kPlain, {0x4D}, 0x00},        // c
    {0x0064, kPlain, {0x4F}, 0x00},        // d
    {0x0065, kPlain, {0x51}, 0x00},        // e
    {0x0066, kPlain, {0x53}, 0x00},        // f
    {0x0067, kPlain, {0x55}, 0x00},        // g
    {0x0068, kPlain, {0x57}, 0x00},        // h
    {0x0069, kPlain, {0x59}, 0x00},        // i
    {0x006A, kPlain, {0x5B}, 0x00},        // j
    {0x006B, kPlain, {0x5C}, 0x00},        // k
    {0x006C, kPlain, {0x5E}, 0x00},        // l
    {0x006D, kPlain, {0x60}, 0x00},        // m
    {0x006E, kPlain, {0x62}, 0x00},        // n
    {0x006F, kPlain, {0x64}, 0x00},        // o
    {0x0070, kPlain, {0x66}, 0x00},        // p
    {0x0071, kPlain, {0x68}, 0x00},        // q
    {0x0072, kPlain, {0x69}, 0x00},        // r
    {0x0073, kPlain, {0x6B}, 0x00},        // s
    {0x0074, kPlain, {0x6D}, 0x00},        // t
    {0x0075, kPlain, {0x6F}, 0x00},        // u
    {0x0076, kPlain, {0x71}, 0x00},        // v
    {0x0077, kPlain, {0x73}, 0x00},        // w
    {0x0078, kPlain, {0x75}, 0x00},        // x
    {0x0079, kPlain, {0x76}, 0x00},        // y
    {0x007A, kPlain, {0x78}, 0x00},        // z
    {0x007B, kPlain, {0x2B, 0x09}, 0x00},  // {
    {0x007C, kPlain, {0x2B, 0x0B}, 0x00},  // |
    {0x007D, kPlain, {0x2B, 0x0D}, 0x00},  // }
    {0x007E, kPlain, {0x2B, 0x0F}, 0x00},  // ~
    {0x007F, kUnprintable, {}, 0x1D},      // U+007F
    {0x0080, kUnprintable, {}, 0x1E},      // U+0080
    {0x0081, kUnprintable, {}, 0x1F},      // U+0081
    {0x0082, kUnprintable, {}, 0x20},      // U+0082
    {0x0083, kUnprintable, {}, 0x21},      // U+0083
    {0x0084, kUnprintable, {}, 0x22},      // U+0084
    {0x0085, kUnprintable, {}, 0x23},      // U+0085
    {0x0086, kUnprintable, {}, 0x24},      // U+0086
    {0x0087, kUnprintable, {}, 0x25},      // U+0087
    {0x0088, kUnprintable, {}, 0x26},      // U+0088
    {0x0089, kUnprintable, {}, 0x27},      // U+0089
    {0x008A, kUnprintable, {}, 0x28},      // U+008A
    {0x008B, kUnprintable, {}, 0x29},      // U+008B
    {0x008C, kUnprintable, {}, 0x2A},      // U+008C
    {0x008D, kUnprintable, {}, 0x2B},      // U+008D
    {0x008E, kUnprintable, {}, 0x2C},      // U+008E
    {0x008F, kUnprintable, {}, 0x2D},      // U+008F
    {0x0090, kUnprintable, {}, 0x2E},      // U+0090
    {0x0091, kUnprintable, {}, 0x2F},      // U+0091
    {0x0092, kUnprintable, {}, 0x30},      // U+0092
    {0x0093, kUnprintable, {}, 0x31},      // U+0093
    {0x0094, kUnprintable, {}, 0x32},      // U+0094
    {0x0095, kUnprintable, {}, 0x33},      // U+0095
    {0x0096, kUnprintable, {}, 0x34},      // U+0096
    {0x0097, kUnprintable, {}, 0x35},      // U+0097
    {0x0098, kUnprintable, {}, 0x36},      // U+0098
    {0x0099, kUnprintable, {}, 0x37},      // U+0099
    {0x009A, kUnprintable, {}, 0x38},      // U+009A
    {0x009B, kUnprintable, {}, 0x39},      // U+009B
    {0x009C, kUnprintable, {}, 0x3A},      // U+009C
    {0x009D, kUnprintable, {}, 0x3B},      // U+009D
    {0x009E, kUnprintable, {}, 0x3C},      // U+009E
    {0x009F, kUnprintable, {}, 0x3D},      // U+009F
    {0x00A0, kPlain, {0x08, 0x02}, 0x00},  // no-break space
    {0x00A1, kPlain, {0x2B, 0x10}, 0x00},  // ¡
    {0x00A2, kPlain, {0x34, 0xA6}, 0x00},  // ¢
    {0x00A3, kPlain, {0x34, 0xA7}, 0x00},  // £
    {0x00A4, kPlain, {0x34, 0xA8}, 0x00},  // ¤
    {0x00A5, kPlain, {0x34, 0xA9}, 0x00},  // ¥
    {0x00A6, kPlain, {0x2B, 0x11}, 0x00},  // ¦
    {0x00A7, kPlain, {0x34, 0xAA}, 0x00},  // §
    {0x00A8, kPlain, {0x2B, 0x12}, 0x00},  // ¨
    {0x00A9, kPlain, {0x34, 0xAB}, 0x00},  // ©
    {0x00AA, kAccent, {0x4A}, 0x03},       // ª
    {0x00AB, kPlain, {0x33, 0x05}, 0x00},  // «
    {0x00AC, kPlain, {0x34, 0xAC}, 0x00},  // ¬
    {0x00AD, kUnprintable, {}, 0x83},      // soft hyphen
    {0x00AE, kPlain, {0x34, 0xAD}, 0x00},  // ®
    {0x00AF, kPlain, {0x2B, 0x13}, 0x00},  // ¯
    {0x00B0, kPlain, {0x34, 0xAE}, 0x00},  // °
    {0x00B1, kPlain, {0x33, 0x04}, 0x00},  // ±
    {0x00B2, kPlain, {0x3A}, 0x00},        // ²
    {0x00B3, kPlain, {0x3C}, 0x00},        // ³
    {0x00B4, kPlain, {0x2B, 0x14}, 0x00},  // ´
    {0x00B5, kPlain, {0x34, 0xAF}, 0x00},  // µ
    {0x00B6, kPlain, {0x34, 0xB0}, 0x00},  // ¶
    {0x00B7, kPlain, {0x34, 0xB1}, 0x00},  // ·
    {0x00B8, kPlain, {0x2B, 0x15}, 0x00},  // ¸
    {0x00B9, kPlain, {0x38}, 0x00},        // ¹
    {0x00BA, kAccent, {0x64}, 0x03},       // º
    {0x00BB, kPlain, {0x33, 0x07}, 0x00},  // »
    {0x00BC, kPlain, {0x37, 0x12}, 0x00},  // ¼
    {0x00BD, kPlain, {0x37, 0x16}, 0x00},  // ½
    {0x00BE, kPlain, {0x37, 0x1A}, 0x00},  // ¾
    {0x00BF, kPlain, {0x2B, 0x16}, 0x00},  // ¿
    {0x00C0, kAccent, {0x4A}, 0x0F},       // À
    {0x00C1, kAccent, {0x4A}, 0x0E},       // Á
    {0x00C2, kAccent, {0x4A}, 0x12},       // Â
    {0x00C3, kAccent, {0x4A}, 0x19},       // Ã
    {0x00C4, kAccent, {0x4A}, 0x13},       // Ä
    {0x00C5, kAccent, {0x4A}, 0x1A},       // Å
    {0x00C6, kPlain, {0x4A, 0x51}, 0x00},  // Æ
    {0x00C7, kAccent, {0x4D}, 0x1C},       // Ç
    {0x00C8, kAccent, {0x51}, 0x0F},       // È
    {0x00C9, kAccent, {0x51}, 0x0E},       // É
    {0x00CA, kAccent, {0x51}, 0x12},       // Ê
    {0x00CB, kAccent, {0x51}, 0x13},       // Ë
    {0x00CC, kAccent, {0x59}, 0x0F},       // Ì
    {0x00CD, kAccent, {0x59}, 0x0E},       // Í
    {0x00CE, kAccent, {0x59}, 0x12},       // Î
    {0x00CF, kAccent, {0x59}, 0x13},       // Ï
    {0x00D0, kAccent, {0x4F}, 0x68},       // Ð
    {0x00D1, kAccent, {0x62}, 0x19},       // Ñ
    {0x00D2, kAccent, {0x64}, 0x0F},       // Ò
    {0x00D3, kAccent, {0x64}, 0x0E},       // Ó
    {0x00D4, kAccent, {0x64}, 0x12},       // Ô
    {0x00D5, kAccent, {0x64}, 0x19},       // Õ
    {0x00D6, kAccent, {0x64}, 0x13},       // Ö
    {0x00D7, kPlain, {0x33, 0x09}, 0x00},  // ×
    {0x00D8, kAccent, {0x64}, 0x21},       // Ø
    {0x00D9, kAccent, {0x6F}, 0x0F},       // Ù
    {0x00DA, kAccent, {0x6F}, 0x0E},       // Ú
    {0x00DB, kAccent, {0x6F}, 0x12},       // Û
    {0x00DC, kAccent, {0x6F}, 0x13},       // Ü
    {0x00DD, kAccent, {0x76}, 0x0E},       // Ý
    {0x00DE, kPlain, {0x6D, 0x57}, 0x00},  // Þ
    {0x00DF, kPlain, {0x6B, 0x6B}, 0x00},  // ß
    {0x00E0, kAccent, {0x4A}, 0x0F},       // à
    {0x00E1, kAccent, {0x4A}, 0x0E},       // á
    {0x00E2, kAccent, {0x4A}, 0x12},       // â
    {0x00E3, kAccent, {0x4A}, 0x19},       // ã
    {0x00E4, kAccent, {0x4A}, 0x13},       // ä
    {0x00E5, kAccent, {0x4A}, 0x1A},       // å
    {0x00E6, kPlain, {0x4A, 0x51}, 0x00},  // æ
    {0x00E7, kAccent, {0x4D}, 0x1C},       // ç
    {0x00E8, kAccent, {0x51}, 0x0F},       // è
    {0x00E9, kAccent, {0x51}, 0x0E},       // é
    {0x00EA, kAccent, {0x51}, 0x12},       // ê
    {0x00EB, kAccent, {0x51}, 0x13},       // ë
    {0x00EC, kAccent, {0x59}, 0x0F},       // ì
    {0x00ED, kAccent, {0x59}, 0x0E},       // í
    {0x00EE, kAccent, {0x59}, 0x12},       // î
    {0x00EF, kAccent, {0x59}, 0x13},       // ï
    {0x00F0, kAccent, {0x4F}, 0x68},       // ð
    {0x00F1, kAccent, {0x62}, 0x19},       // ñ
    {0x00F2, kAccent, {0x64}, 0x0F},       // ò
    {0x00F3, kAccent, {0x64}, 0x0E},       // ó
    {0x00F4, kAccent, {0x64}, 0x12},       // ô
    {0x00F5, kAccent, {0x64}, 0x19},       // õ
    {0x00F6, kAccent, {0x64}, 0x13},       // ö
    {0x00F7, kPlain, {0x33, 0x0A}, 0x00},  // ÷
    {0x00F8, kAccent, {0x64}, 0x21},       // ø
    {0x00F9, kAccent, {0x6F}, 0x0F},       // ù
    {0x00FA, kAccent, {0x6F}, 0x0E},       // ú
    {0x00FB, kAccent, {0x6F}, 0x12},       // û
    {0x00FC, kAccent, {0x6F}, 0x13},       // ü
    {0x00FD, kAccent, {0x76}, 0x0E},       // ý
    {0x00FE, kPlain, {0x6D, 0x57}, 0x00},  // þ
    {0x00FF, kAccent, {0x76}, 0x13},       // ÿ
};

constexpr bool jet4_codes_in_order() {
  for (std::size_t i = 0; i < std::size(kJet4Codes); ++i) {
    if (kJet4Codes[i].ch != i + 1) return false;
  }
  return true;
}
static_assert(jet4_codes_in_order(), "indexed by code point - 1");

// Jet 4 ends the in-line characters with 0x01, and the whole text with 0x00.
// Between them: the accent bytes, one per in-line character up to the last
// accented one, 0x02 for a character without an accent; then, when there are
// unprintable characters, 0x01 0x01 0x01 and per such character its position
// (7 + 4 * the number of in-line characters before it, big-endian, with 0x8000
// set), 0x06 and its code.
constexpr std::uint8_t kJet4EndChars = 0x01;
constexpr std::uint8_t kJet4NoAccent = 0x02;
constexpr std::uint8_t kJet4Unprintables[] = {0x01, 0x01, 0x01};
constexpr std::uint8_t kJet4UnprintableMark = 0x06;
constexpr std::uint8_t kJet4EndText = 0x00;
// Jet 3 ends with a single 0x00.
constexpr std::uint8_t kJet3EndText[] = {0x00};

// Jet 3: the key byte of one character, or an empty result when none is proven.
std::vector<std::uint8_t> jet3_code(char32_t ch) {
  auto it = std::lower_bound(std::begin(kJet3Codes), std::end(kJet3Codes), ch,
                             [](const KeyCode& k, char32_t c) { return k.ch < c; });
  if (it != std::end(kJet3Codes) && it->ch == ch) return {it->code};
  return {};
}

const Jet4Code* jet4_code(char32_t ch) {
  if (ch == 0 || ch > std::size(kJet4Codes)) return nullptr;
  return &kJet4Codes[ch - 1];
}

// Access 97 keys an accented letter as its base letter, and adds nibbles
// after the characters: the accent's code for an accented letter, 2 for a
// plain letter that has accented forms; trailing 2s are left out, and the
// nibbles are framed by zero nibbles.
struct Accented {
  char32_t ch;
  std::uint8_t base;    // the base letter's key byte
  std::uint8_t accent;  // its nibble
};
constexpr Accented kJet3Accented[] = {
    {0x00C0, 0x60, 3}, {0x00C1, 0x60, 4},   {0x00C2, 0x60, 5},   {0x00C3, 0x60, 7},
    {0x00C4, 0x60, 6}, {0x00C5, 0x60, 8},   {0x00C7, 0x62, 9},   {0x00C8, 0x66, 3},
    {0x00C9, 0x66, 4}, {0x00CA, 0x66, 5},   {0x00CB, 0x66, 6},   {0x00CC, 0x6A, 3},
    {0x00CD, 0x6A, 4}, {0x00CE, 0x6A, 5},   {0x00CF, 0x6A, 6},   {0x00D1, 0x70, 7},
    {0x00D2, 0x72, 3}, {0x00D3, 0x72, 4},   {0x00D4, 0x72, 5},   {0x00D5, 0x72, 7},
    {0x00D6, 0x72, 6}, {0x00D9, 0x78, 3},   {0x00DA, 0x78, 4},   {0x00DB, 0x78, 5},
    {0x00DC, 0x78, 6}, {0x00DD, 0x7D, 4},   {0x00E0, 0x60, 3},   {0x00E1, 0x60, 4},
    {0x00E2, 0x60, 5}, {0x00E3, 0x60, 7},   {0x00E4, 0x60, 6},   {0x00E5, 0x60, 8},
    {0x00E7, 0x62, 9}, {0x00E8, 0x66, 3},   {0x00E9, 0x66, 4},   {0x00EA, 0x66, 5},
    {0x00EB, 0x66, 6}, {0x00EC, 0x6A, 3},   {0x00ED, 0x6A, 4},   {0x00EE, 0x6A, 5},
    {0x00EF, 0x6A, 6}, {0x00F1, 0x70, 7},   {0x00F2, 0x72, 3},   {0x00F3, 0x72, 4},
    {0x00F4, 0x72, 5}, {0x00F5, 0x72, 7},   {0x00F6, 0x72, 6},   {0x00F9, 0x78, 3},
    {0x00FA, 0x78, 4}, {0x00FB, 0x78, 5},   {0x00FC, 0x78, 6},   {0x00FD, 0x7D, 4},
    {0x00FF, 0x7D, 6}, {0x0160, 0x76, 0xA}, {0x0161, 0x76, 0xA}, {0x0178, 0x7D, 6},
};
constexpr std::uint8_t kPlainLetter = 2;
// The plain letters that take a nibble: those with accented forms. Every other
// character takes none. Published (Jackcess, index_codes_gen_97.txt, its "G"
// letters); the corpus agrees for A, the hyphen, U+00A0 and U+0192
// (testIndexCodesV1997).
constexpr char32_t kJet3AccentLetters[] = {U'A', U'C', U'E', U'I', U'N', U'O', U'S', U'U', U'Y',
                                           U'a', U'c', U'e', U'i', U'n', U'o', U's', U'u', U'y'};
// Ligatures keyed as two letters (outside accented text).
constexpr std::pair<char32_t, std::array<std::uint8_t, 2>> kJet3Ligatures[] = {
    {0x00C6, {0x60, 0x66}}, {0x00DF, {0x76, 0x76}}, {0x00E6, {0x60, 0x66}},
    {0x0152, {0x72, 0x66}}, {0x0153, {0x72, 0x66}},
};

struct TextBody {
  ByteVector bytes;                 // the key bytes after the flag
  std::optional<char32_t> unkeyed;  // the first character without a proven key
};

TextBody jet4_text_body(const std::u32string& cps) {
  TextBody out;
  ByteVector accents;
  ByteVector unprintables;
  std::uint16_t in_line = 0;  // characters written in line so far
  for (char32_t ch : cps) {
    const Jet4Code* c = jet4_code(ch);
    if (!c) {
      out.unkeyed = ch;
      return out;
    }
    if (c->kind == kUnprintable) {
      const auto at = static_cast<std::uint16_t>((7 + 4 * in_line) | 0x8000);
      unprintables.insert(unprintables.end(),
                          {static_cast<std::uint8_t>(at >> 8), static_cast<std::uint8_t>(at & 0xFF),
                           kJet4UnprintableMark, c->extra});
      continue;
    }
    out.bytes.push_back(c->code[0]);
    if (c->code[1]) out.bytes.push_back(c->code[1]);
    if (c->kind == kAccent) {
      accents.resize(in_line, kJet4NoAccent);
      accents.push_back(c->extra);
    }
    ++in_line;
  }
  out.bytes.push_back(kJet4EndChars);
  out.bytes.insert(out.bytes.end(), accents.begin(), accents.end());
  if (!unprintables.empty()) {
    out.bytes.insert(out.bytes.end(), std::begin(kJet4Unprintables), std::end(kJet4Unprintables));
    out.bytes.insert(out.bytes.end(), unprintables.begin(), unprintables.end());
  }
  out.bytes.push_back(kJet4EndText);
  return out;
}

bool jet3_accent_letter(char32_t ch) {
  return std::find(std::begin(kJet3AccentLetters), std::end(kJet3AccentLetters), ch) !=
         std::end(kJet3AccentLetters);
}

TextBody text_body(int jet_version, const std::u32string& cps) {
  if (jet_version != 3) return jet4_text_body(cps);
  TextBody out;
  std::vector<std::uint8_t> nibbles;
  bool accented = false;
  for (char32_t ch : cps) {
    auto acc = std::find_if(std::begin(kJet3Accented), std::end(kJet3Accented),
                            [&](const Accented& a) { return a.ch == ch; });
    if (acc != std::end(kJet3Accented)) {
      out.bytes.push_back(acc->base);
      nibbles.push_back(acc->accent);
      accented = true;
      continue;
    }
    auto code = jet3_code(ch);
    auto lig = std::find_if(std::begin(kJet3Ligatures), std::end(kJet3Ligatures),
                            [&](const auto& l) { return l.first == ch; });
    if (code.empty() && lig != std::end(kJet3Ligatures)) {
      code.assign(lig->second.begin(), lig->second.end());
    }
    if (code.empty()) {
      out.unkeyed = ch;
      return out;
    }
    if (jet3_accent_letter(ch)) nibbles.push_back(kPlainLetter);
    out.bytes.insert(out.bytes.end(), code.begin(), code.end());
  }
  if (!accented) {
    out.bytes.insert(out.bytes.end(), std::begin(kJet3EndText), std::end(kJet3EndText));
    return out;
  }
  while (!nibbles.empty() && nibbles.back() == kPlainLetter) nibbles.pop_back();
  std::vector<std::uint8_t> stream = {0};
  stream.insert(stream.end(), nibbles.begin(), nibbles.end());
  stream.push_back(0);
  if (stream.size() % 2) stream.push_back(0);
  for (std::size_t i = 0; i < stream.size(); i += 2) {
    out.bytes.push_back(static_cast<std::uint8_t>(stream[i] << 4 | stream[i + 1]));
  }
  return out;
}

}  // namespace

std::optional<char32_t> first_unkeyed_char(int jet_version, std::string_view text) {
  auto cps = utf8_to_code_points(text);
  if (!cps) return U'\uFFFD';
  return text_body(jet_version, *cps).unkeyed;
}

void append_long_key(ByteVector& out, std::optional<std::int32_t> value, bool ascending) {
  if (!value) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return;
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  // Big-endian with the sign bit flipped, so that byte order is numeric order.
  std::uint32_t v = static_cast<std::uint32_t>(*value) ^ 0x80000000u;
  for (int shift = 24; shift >= 0; shift -= 8) {
    auto b = static_cast<std::uint8_t>(v >> shift);
    out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  }
}

bool append_fixed_key(ByteVector& out, std::uint8_t column_type,
                      const std::optional<ByteVector>& stored, bool ascending) {
  std::size_t size = 0;
  bool is_signed = true, is_float = false;
  switch (column_type) {
    case 0x02:
      size = 1;
      is_signed = false;
      break;
    case 0x03:
      size = 2;
      break;
    case 0x04:
      size = 4;
      break;
    case 0x05:
      size = 8;
      break;
    case 0x06:
      size = 4;
      is_float = true;
      break;
    case 0x07:
    case 0x08:
      size = 8;
      is_float = true;
      break;
    default:
      return false;
  }
  if (!stored) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return true;
  }
  if (stored->size() != size) {
    throw Error(ErrorCode::kInvalidArgument, "A numeric value has the wrong size for its field.");
  }
  // Big-endian, so that byte order is numeric order: integers with the sign
  // bit flipped; floating point with the sign bit flipped when positive and
  // every bit flipped when negative.
  ByteVector be(stored->rbegin(), stored->rend());
  if (is_float && (be[0] & 0x80)) {
    for (auto& b : be) b = static_cast<std::uint8_t>(~b);
  } else if (is_signed) {
    be[0] ^= 0x80;
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  for (std::uint8_t b : be) out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  return true;
}

void append_text_key(ByteVector& out, int jet_version, const std::optional<std::string>& value,
                     bool ascending) {
  if (!value) {
    out.push_back(ascending ? kAscendingNull : kDescendingNull);
    return;
  }
  auto cps = utf8_to_code_points(*value);
  if (!cps) throw Error(ErrorCode::kInvalidArgument, "The text is not valid UTF-8.");
  TextBody body = text_body(jet_version, *cps);
  if (body.unkeyed) {
    throw Error(ErrorCode::kInvalidArgument,
                "The text holds a character this engine cannot index.");
  }
  out.push_back(ascending ? kAscendingFlag : kDescendingFlag);
  for (std::uint8_t b : body.bytes) out.push_back(ascending ? b : static_cast<std::uint8_t>(~b));
  // Jet 4 ends a descending text with 0x00 after the complemented bytes
  // (published: Jackcess, checked by it against Access's descending indexes).
  if (!ascending && jet_version != 3) out.push_back(kJet4EndText);
}

}  // namespace jet
