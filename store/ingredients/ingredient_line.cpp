/*
 * Reads one line of an ingredient list into amount, unit, name, descriptor, preparation and flags.
 * Most helpers take the line and a byte position and answer whether something stands there and
 * where it ends. read_line sorts out blank, unreadable, heading and servings lines first, then
 * reads amount, unit and a second amount from left to right, and leaves what remains to read_rest.
 * The name and descriptor are views into the caller's text, which must outlive the result, and
 * spans count bytes from the start of the trimmed line.
 */
#include "store/ingredients/ingredient_line.h"

#include <cstring>

#include "store/ingredients/word_key.h"

namespace savorin::ingredients {
namespace {

using Pos = std::size_t;

// This and the next helpers know ASCII only and ignore the locale, so a byte of a multi-byte
// character is never a blank, a digit or a letter to them.
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The result may equal t.size(), so callers test the position before reading a character there.
Pos skip_blanks(std::string_view t, Pos i) {
  while (i < t.size() && is_blank(t[i])) ++i;
  return i;
}

// Valid UTF-8 without control characters (a tab is fine).
bool clean_text(std::string_view t) {
  const auto* p = reinterpret_cast<const unsigned char*>(t.data());
  const auto* end = p + t.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
      ++p;
      continue;
    }
    // n is the number of bytes that must follow the lead byte: 0xc3 gives 1, 0xe2 gives 2, 0xf0
    // gives 3. A stray continuation byte such as 0x80 gives -1.
    int n = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    // 0xc0 and 0xc1 could only begin an overlong form, and lead bytes above 0xf4 lie past the last
    // code point. The length test refuses a character cut off at the end before p[k] is read.
    if (n < 0 || c == 0xc0 || c == 0xc1 || c > 0xf4 || end - p <= n) return false;
    for (int k = 1; k <= n; ++k)
      if ((p[k] & 0xc0) != 0x80) return false;
    p += n + 1;
  }
  return true;
}

// Only the text is lowered, so word must be given in lower case. i may not exceed t.size(), or the
// unsigned subtraction wraps.
bool starts_with_ci(std::string_view t, Pos i, std::string_view word) {
  if (t.size() - i < word.size()) return false;
  for (Pos k = 0; k < word.size(); ++k)
    if (lower(t[i + k]) != word[k]) return false;
  return true;
}

// Case-insensitive search for an ASCII phrase at word boundaries.
Pos find_phrase(std::string_view t, Pos from, std::string_view phrase) {
  // The phrase must be lower case and not empty. Only an ASCII letter beside it spoils a match; a
  // digit, a sign or a byte of an accented letter counts as a boundary.
  for (Pos i = from; i + phrase.size() <= t.size(); ++i) {
    if (lower(t[i]) != phrase[0]) continue;
    if (i > 0 && is_alpha(t[i - 1])) continue;
    if (!starts_with_ci(t, i, phrase)) continue;
    Pos e = i + phrase.size();
    if (e < t.size() && is_alpha(t[e])) continue;
    return i;
  }
  return std::string_view::npos;
}

// Unicode vulgar fractions (U+00BC..U+00BE, U+2150..U+215E).
bool vulgar_at(std::string_view t, Pos i, double& v, Pos& len) {
  auto b = [&](Pos k) { return static_cast<unsigned char>(t[i + k]); };
  if (t.size() - i >= 2 && b(0) == 0xc2 && b(1) >= 0xbc && b(1) <= 0xbe) {
    static constexpr double kLatin[] = {0.25, 0.5, 0.75};
    // The last byte picks the entry: ½ is c2 bd, so the index is 1 and the value 0.5.
    v = kLatin[b(1) - 0xbc];
    len = 2;
    return true;
  }
  if (t.size() - i >= 3 && b(0) == 0xe2 && b(1) == 0x85 && b(2) >= 0x90 && b(2) <= 0x9e) {
    static constexpr double kForms[] = {1.0 / 7, 1.0 / 9, 0.1,   1.0 / 3, 2.0 / 3,
                                        0.2,     0.4,     0.6,   0.8,     1.0 / 6,
                                        5.0 / 6, 0.125,   0.375, 0.625,   0.875};
    // The table follows code point order: ⅓ is e2 85 93, so the index is 3 and the value one
    // third.
    v = kForms[b(2) - 0x90];
    len = 3;
    return true;
  }
  return false;
}

// "/" or the fraction slash U+2044.
bool slash_at(std::string_view t, Pos i, Pos& len) {
  if (i < t.size() && t[i] == '/') {
    len = 1;
    return true;
  }
  if (t.size() - i >= 3 && t.compare(i, 3, "\xe2\x81\x84") == 0) {
    len = 3;
    return true;
  }
  return false;
}

// none means nothing of the kind stands here and another reading may be tried; bad means something
// does but cannot be used. read_line makes the line unreadable when its own amount, or the upper
// end of its range, is bad.
enum class Read { none, ok, bad };

// Digits into an integer; at most 9 of them (more is no kitchen amount).
Read read_int(std::string_view t, Pos& i, double& v) {
  Pos s = i;
  long long n = 0;
  while (i < t.size() && is_digit(t[i])) {
    // Nine digits pass and a tenth makes the number bad. In that case i has already moved past the
    // nine, so the caller must not read on from it.
    if (i - s >= 9) return Read::bad;
    n = n * 10 + (t[i] - '0');
    ++i;
  }
  if (i == s) return Read::none;
  v = static_cast<double>(n);
  return Read::ok;
}

// "a/b" at i, a already read as `num`.
Read read_fraction_tail(std::string_view t, Pos& i, double num, double& v) {
  Pos sl;
  if (!slash_at(t, i, sl)) return Read::none;
  // A position of its own keeps i at the slash unless the whole fraction is read: "1/ cup" gives
  // none with i unmoved, while "1/0" gives bad.
  Pos j = i + sl;
  double den;
  Read r = read_int(t, j, den);
  if (r != Read::ok) return r == Read::bad ? Read::bad : Read::none;
  if (den == 0) return Read::bad;
  v = num / den;
  i = j;
  return Read::ok;
}

// One amount: 2, 1.5, 1,5, 1/2, 1 1/2, 1½, 1 ½, ½.
Read read_amount(std::string_view t, Pos& i, double& v) {
  Pos len;
  if (i < t.size() && vulgar_at(t, i, v, len)) {
    i += len;
    return Read::ok;
  }
  double whole;
  Read r = read_int(t, i, whole);
  if (r != Read::ok) return r;
  // decimals
  if (i + 1 < t.size() && (t[i] == '.' || t[i] == ',') && is_digit(t[i + 1])) {
    Pos j = i + 1;
    Pos s = j;
    double frac = 0, scale = 1;
    while (j < t.size() && is_digit(t[j])) {
      if (j - s >= 9) return Read::bad;
      frac = frac * 10 + (t[j] - '0');
      scale *= 10;
      ++j;
    }
    // A comma before exactly three digits separates thousands if the whole part is at least 1:
    // "1,250" is 1250, while "1,5" is 1.5 and "0,125" stays 0.125.
    if (t[i] == ',' && j - s == 3 && whole >= 1)
      v = whole * 1000 + frac;  // "1,000 g"
    else
      v = whole + frac / scale;
    i = j;
    return Read::ok;
  }
  double f;
  r = read_fraction_tail(t, i, whole, f);
  if (r == Read::bad) return r;
  if (r == Read::ok) {
    v = f;
    return Read::ok;
  }
  v = whole;
  // 1½ or 1 ½ or 1 1/2
  Pos j = skip_blanks(t, i);
  if (j < t.size() && vulgar_at(t, j, f, len)) {
    v += f;
    i = j + len;
    return Read::ok;
  }
  // A second number joins the first only after a blank and as a fraction below 1: "1 1/2" gives
  // 1.5. In "1 14 oz can" the 14 has no slash, so the amount is 1 and i stays right after it,
  // leaving the 14 for the size.
  if (j > i && j < t.size() && is_digit(t[j])) {
    Pos k = j;
    double num;
    if (read_int(t, k, num) == Read::ok) {
      r = read_fraction_tail(t, k, num, f);
      if (r == Read::bad) return r;
      if (r == Read::ok && f < 1) {
        v += f;
        i = k;
      }
    }
  }
  return Read::ok;
}

// Bytes from 0x80 up are let in so that accented letters do not break a word, and the period so
// that "tsp." is one word. Hyphens and digits end a word.
bool word_byte(char c) {
  return is_alpha(c) || static_cast<unsigned char>(c) >= 0x80 || c == '.' || c == '\'' || c == '#';
}

// Up to four words from i; ends[k] is where word k ends.
int words_at(std::string_view t, Pos i, Pos* ends, int max) {
  int n = 0;
  while (n < max && i < t.size() && word_byte(t[i])) {
    // a vulgar fraction is no word
    double v;
    Pos len;
    // The bytes of ½ lie above 0x7f and would pass word_byte, so the sign has to be tested for
    // before the word is run through.
    if (vulgar_at(t, i, v, len)) break;
    while (i < t.size() && word_byte(t[i])) ++i;
    ends[n++] = i;
    Pos j = skip_blanks(t, i);
    if (j == i) break;
    i = j;
  }
  return n;
}

// First words that may open a unit of several words, as in "fl oz". For other first words unit_at
// looks up a single word, so "cup sugar" is not tried as a phrase.
bool multiword_start(std::string_view first) {
  char buf[16];
  std::string_view k = word_key(first, buf, sizeof buf);
  return k == "fl" || k == "fluid" || k == "c" || k == "cuil" || k.starts_with("cuill");
}

// A unit written at i; on success `end` is past it (and a trailing period).
std::optional<Unit> unit_at(std::string_view t, Pos i, Pos& end) {
  Pos ends[4];
  int n = words_at(t, i, ends, 4);
  if (n == 0) return std::nullopt;
  int longest = multiword_start(t.substr(i, ends[0] - i)) ? n : 1;
  // The longest phrase goes first: "fl oz milk" is tried whole, then "fl oz", then "fl", so a
  // short match does not hide a longer one.
  for (int k = longest; k >= 1; --k) {
    std::string_view w = t.substr(i, ends[k - 1] - i);
    if (w.size() > 40) continue;
    if (auto u = find_unit(w)) {
      end = ends[k - 1];
      return u;
    }
  }
  return std::nullopt;
}

// "a", "an", "one" and the other small number words.
bool number_word_at(std::string_view t, Pos i, double& v, Pos& end) {
  static constexpr std::string_view kWords[] = {"a",    "an",   "one",    "two",   "three",
                                                "four", "five", "six",    "seven", "eight",
                                                "nine", "ten",  "eleven", "twelve"};
  // Runs parallel to kWords and must keep its order and length: "a", "an" and "one" are each 1,
  // and "twelve" at index 13 is 12.
  static constexpr double kValues[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Pos e = i;
  while (e < t.size() && is_alpha(t[e])) ++e;
  // The longest words in the list have six letters. A blank must follow, so the "ten" of
  // "ten-inch" and a word that ends the line are not numbers.
  if (e == i || e - i > 6 || e >= t.size() || !is_blank(t[e])) return false;
  char buf[8];
  std::string_view k = word_key(t.substr(i, e - i), buf, sizeof buf);
  for (std::size_t w = 0; w < std::size(kWords); ++w)
    if (k == kWords[w]) {
      v = kValues[w];
      end = e;
      return true;
    }
  return false;
}

bool range_word_at(std::string_view t, Pos i, Pos& end) {
  if (i >= t.size()) return false;
  // Dashes need nothing after them, but the words below need a blank, or "2 tomatoes" would be
  // taken for a range at "to". The caller still has to find a number behind either.
  if (t[i] == '-') {
    end = i + 1;
    return true;
  }
  if (t.size() - i >= 3 &&
      (t.compare(i, 3, "\xe2\x80\x93") == 0 || t.compare(i, 3, "\xe2\x80\x94") == 0)) {
    end = i + 3;
    return true;
  }
  for (std::string_view w : {"to", "or", "bis", "oder", "\xc3\xa0", "ou"}) {
    if (starts_with_ci(t, i, w) && i + w.size() < t.size() && is_blank(t[i + w.size()])) {
      end = i + w.size();
      return true;
    }
  }
  return false;
}

// amount unit, as inside "(14 oz)" or after "/": true when both were read.
bool amount_unit_at(std::string_view t, Pos i, double& v, Unit& u, Pos& end) {
  // v, u and end may have been written even when the answer is false, so they hold only after
  // true.
  Pos j = i;
  if (read_amount(t, j, v) != Read::ok) return false;
  j = skip_blanks(t, j);
  if (j < t.size() && t[j] == '-') j = skip_blanks(t, j + 1);  // "14-ounce"
  Pos ue;
  auto unit = unit_at(t, j, ue);
  if (!unit) return false;
  u = *unit;
  end = ue;
  return v > 0 && v <= kMaxQuantity;
}

// Byte offsets, the end exclusive. They fit 32 bits because read_line refuses longer lines before
// any span is made.
Span span(Pos b, Pos e) {
  return {static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(e)};
}

// "small", "thick", "heaped": words that may stand between an amount and its unit.
Pos size_word_at(std::string_view t, Pos i) {
  // Some literals are split after \x9f because a following "e" would be read as one more hex digit
  // of the escape.
  static constexpr std::string_view kWords[] = {"small",
                                                "medium",
                                                "large",
                                                "big",
                                                "thick",
                                                "thin",
                                                "heaped",
                                                "heaping",
                                                "generous",
                                                "good",
                                                "scant",
                                                "level",
                                                "rounded",
                                                "extra-large",
                                                "medium-size",
                                                "medium-sized",
                                                "large-size",
                                                "small-size",
                                                "whole",
                                                "fat",
                                                "little",
                                                "kleine",
                                                "kleiner",
                                                "gro\xc3\x9f"
                                                "e",
                                                "gro\xc3\x9f"
                                                "er",
                                                "petite",
                                                "petit",
                                                "grosse",
                                                "gros",
                                                "bonne",
                                                "belle"};
  Pos e = i;
  while (e < t.size() &&
         (is_alpha(t[e]) || t[e] == '-' || static_cast<unsigned char>(t[e]) >= 0x80))
    ++e;
  // Returning i means no size word. One at the very end of the line does not count either, as no
  // unit could follow it.
  if (e == i || e >= t.size() || !is_blank(t[e])) return i;
  char buf[24];
  std::string_view k = word_key(t.substr(i, e - i), buf, sizeof buf);
  for (std::string_view w : kWords)
    if (k == w) return e;
  return i;
}

bool size_word(std::string_view w) {
  char buf[32];
  if (w.size() + 1 > sizeof buf) return false;
  std::memcpy(buf, w.data(), w.size());
  // size_word_at wants a blank after the word, so the word is copied with one appended: "large"
  // becomes "large " and the answer is 5, its end. Words over 31 bytes are refused above.
  buf[w.size()] = ' ';
  return size_word_at(std::string_view(buf, w.size() + 1), 0) != 0;
}

// The size of one counted thing after its count: "(14 oz)", "28-ounce", "14.5 oz (411g)";
// recorded only when a unit follows it. Returns where the unit would start.
Pos size_at(std::string_view t, Pos j, IngredientLine& out) {
  double sv;
  Unit su;
  Pos se;
  Pos in = j;
  bool paren = j < t.size() && t[j] == '(';
  if (paren) in = skip_blanks(t, j + 1);
  if (!amount_unit_at(t, in, sv, su, se)) return j;
  Pos after = skip_blanks(t, se);
  if (paren) {
    if (after >= t.size() || t[after] != ')') return j;
    after = skip_blanks(t, after + 1);
  } else if (after < t.size() && t[after] == '(') {
    // "14.5 oz (411g) cans": the same size again
    Pos close = t.find(')', after);
    if (close == std::string_view::npos || close - after > 24) return j;
    after = skip_blanks(t, close + 1);
  }
  Pos ue;
  // In parentheses a size stands by itself, but a bare one needs a unit behind it, as in "28-ounce
  // can". Each refusal returns j with out untouched, so the caller reads on as if no size had been
  // tried.
  if (!paren && !unit_at(t, after, ue)) return j;
  out.size_quantity = sv;
  out.size_unit = su;
  out.size_span = span(in, se);
  return after;
}

struct Phrase {
  std::string_view text;
  std::uint32_t flag;
};
// Phrases must be in lower case, since find_phrase lowers only the line, and only its ASCII
// letters.
constexpr Phrase kNotes[] = {
    {"to taste", kToTaste},          {"nach geschmack", kToTaste},
    {"nach belieben", kToTaste},     {"au go\xc3\xbbt", kToTaste},
    {"selon go\xc3\xbbt", kToTaste}, {"\xc3\xa0 volont\xc3\xa9", kToTaste},
    {"optional", kOptional},         {"optionnel", kOptional},
    {"nach wunsch", kOptional},
};

// Words cooks put before a food to say how it is cut or treated.
bool descriptor_word(std::string_view w) {
  // "and" is listed so that "peeled and diced" runs through as one descriptor.
  static constexpr std::string_view kWords[] = {
      "finely",    "coarsely", "roughly",  "thinly",   "thickly",          "freshly",
      "lightly",   "firmly",   "loosely",  "well",     "chopped",          "minced",
      "diced",     "sliced",   "grated",   "shredded", "melted",           "softened",
      "peeled",    "cooked",   "strained", "sifted",   "beaten",           "halved",
      "quartered", "cubed",    "drained",  "rinsed",   "trimmed",          "seeded",
      "cored",     "mashed",   "packed",   "squeezed", "julienned",        "cut",
      "and",       "juiced",   "zested",   "deveined", "shelled",          "hulled",
      "stemmed",   "snipped",  "torn",     "crumbled", "room-temperature", "whisked",
      "scrubbed",  "washed",   "blanched", "unpeeled", "uncooked",
  };
  char buf[24];
  std::string_view k = word_key(w, buf, sizeof buf);
  if (k.empty()) return false;
  for (std::string_view d : kWords)
    if (k == d) return true;
  return false;
}

// "large eggs", "medium onion": the size of what is counted, not part of its name.
bool egg_size_word(std::string_view w) {
  char buf[24];
  std::string_view k = word_key(w, buf, sizeof buf);
  for (std::string_view s : {"small", "medium", "large", "extra-large", "medium-size",
                             "medium-sized", "large-size", "small-size", "jumbo"})
    if (k == s) return true;
  return false;
}

// Splits "finely chopped green onion" into the descriptor and the name.
void split_descriptor(std::string_view name, std::string_view& descriptor, std::string_view& rest) {
  Pos i = 0, last = 0;
  bool any = false;
  // Takes words from the left for as long as they describe: in "finely chopped green onion" the
  // walk stops at "green", last is the end of "chopped", and the name becomes "green onion".
  while (i < name.size()) {
    Pos e = i;
    while (e < name.size() && !is_blank(name[e])) ++e;
    // Because the last word is not tested, "chopped" standing alone stays the name, and a name
    // that had words does not end up empty.
    if (e >= name.size()) break;  // the last word is the food itself
    std::string_view w = name.substr(i, e - i);
    if (w.ends_with(",")) break;
    if (!descriptor_word(w) && !egg_size_word(w)) break;
    any = true;
    last = e;
    i = skip_blanks(name, e);
  }
  if (!any) {
    descriptor = {};
    rest = name;
    return;
  }
  // "and" is only a joiner between two descriptors, never the last one.
  descriptor = trim(name.substr(0, last));
  if (descriptor.ends_with(" and")) descriptor.remove_suffix(4);
  rest = trim(name.substr(i));
}

// "cubed", "thinly sliced", "large": words before a comma that say how, not what.
bool descriptors_only(std::string_view part) {
  int n = 0;
  Pos i = 0;
  while (i < part.size()) {
    Pos e = i;
    while (e < part.size() && !is_blank(part[e])) ++e;
    std::string_view w = part.substr(i, e - i);
    if (!descriptor_word(w) && !size_word(w)) return false;
    // Two words at most: "thinly sliced" passes and "peeled and diced" does not. An empty part
    // gives false through the count at the end.
    if (++n > 2) return false;
    i = skip_blanks(part, e);
  }
  return n > 0;
}

// From the comma at k: where a list of alternatives ending in "or ..."/"and ..." ends,
// or npos when what follows is not such a list.
Pos list_end(std::string_view rest, Pos k) {
  // In "salmon, grouper, or other fish" the first part, "grouper", is short and followed by a
  // comma, and the second begins with "or ", so its end is returned. A list may have four parts
  // after the first comma, each of at most five words.
  Pos i = k + 1;
  for (int part = 0; part < 4 && i < rest.size(); ++part) {
    Pos s = skip_blanks(rest, i);
    Pos e = s;
    while (e < rest.size() && rest[e] != ',' && rest[e] != ';' && rest[e] != '(') ++e;
    std::string_view seg = trim(rest.substr(s, e - s));
    int words = 0;
    for (Pos w = 0; w < seg.size(); ++w)
      words += (w == 0 || is_blank(seg[w - 1])) && !is_blank(seg[w]);
    if (seg.empty() || words > 5) return std::string_view::npos;
    Pos fe = 0;
    while (fe < seg.size() && !is_blank(seg[fe])) ++fe;
    // A part that begins with a descriptor is a preparation, so "carrots, peeled, and diced" is no
    // list. "and" is itself among the descriptors and has to be let through here, or no list
    // ending in "and ..." would be found.
    if (descriptor_word(seg.substr(0, fe)) && !seg.starts_with("and "))
      return std::string_view::npos;
    if (starts_with_ci(seg, 0, "or ") || starts_with_ci(seg, 0, "and ")) return e;
    if (e >= rest.size() || rest[e] != ',') return std::string_view::npos;
    i = e + 1;
  }
  return std::string_view::npos;
}

// Clears the punctuation left where the line was cut: "- diced," becomes "diced". The front loses
// only commas, hyphens and blanks, the back also semicolons, periods and colons.
std::string_view trim_name(std::string_view s) {
  s = trim(s);
  while (!s.empty() && (s.back() == ',' || s.back() == ';' || s.back() == '.' || s.back() == ':' ||
                        s.back() == '-' || is_blank(s.back())))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ',' || s.front() == '-' || is_blank(s.front())))
    s.remove_prefix(1);
  return s;
}

bool heading_line(std::string_view t, IngredientLine& out) {
  auto dashes = [](char c) { return c == '-' || c == '=' || c == '_' || c == '*'; };
  if (t.size() >= 3 && (t.starts_with("MMMMM") || (dashes(t[0]) && dashes(t[1]) && dashes(t[2])))) {
    // "-----SAUCE-----" gives the name "SAUCE". A bare rule such as "*****" is a heading as well,
    // with an empty name.
    std::string_view inner = t;
    while (!inner.empty() &&
           (dashes(inner.front()) || inner.front() == 'M' || is_blank(inner.front())))
      inner.remove_prefix(1);
    while (!inner.empty() && (dashes(inner.back()) || is_blank(inner.back())))
      inner.remove_suffix(1);
    out.flags |= kHeading;
    out.name = inner;
    return true;
  }
  if (t.size() >= 2 && t.back() == ':') {
    // A digit means the line may carry an amount: "Serves 4:" is passed on to servings_line, while
    // "For the sauce:" is a heading.
    for (char c : t)
      if (is_digit(c)) return false;
    out.flags |= kHeading;
    out.name = trim(t.substr(0, t.size() - 1));
    return true;
  }
  return false;
}

bool servings_line(std::string_view t, IngredientLine& out) {
  static constexpr std::string_view kLabels[] = {"yield",    "yields", "servings",   "serving",
                                                 "serves",   "makes",  "portionen",  "portions",
                                                 "personen", "pour",   "f\xc3\xbcr", "for"};
  Pos e = 0;
  while (e < t.size() && word_byte(t[e]) && t[e] != '.') ++e;
  if (e == 0) return false;
  char buf[16];
  std::string_view k = word_key(t.substr(0, e), buf, sizeof buf);
  bool known = false;
  for (std::string_view l : kLabels) known = known || k == l;
  if (!known) return false;
  Pos i = e;
  if (i < t.size() && t[i] == ':') ++i;
  i = skip_blanks(t, i);
  Pos s = i;
  double v;
  // A label without a number is an ordinary line, such as "For frying".
  if (read_amount(t, i, v) != Read::ok) return false;
  // "For 4 people" and "Pour 4 personnes" only with those words after the number
  if (k == "for" || k == "pour" || k == "f\xc3\xbcr") {
    Pos j = skip_blanks(t, i);
    if (!(starts_with_ci(t, j, "people") || starts_with_ci(t, j, "person") ||
          starts_with_ci(t, j, "servings")))
      return false;
  }
  // Nothing in out is touched before this point, so after a false answer read_line can go on with
  // the same line.
  out.flags |= kServings;
  Pos a_end = i;
  Pos j = skip_blanks(t, i), re;
  if (range_word_at(t, j, re)) {
    Pos k2 = skip_blanks(t, re);
    double hi;
    // "Serves 4-6 people" gives quantity 4 and quantity_max 6, the amount span covers "4-6", and
    // "people" becomes the name. An upper end not above the lower one is left out.
    if (read_amount(t, k2, hi) == Read::ok && hi > v && hi <= kMaxServings) {
      out.quantity_max = hi;
      a_end = k2;
    }
  }
  // The range above may already have set quantity_max, which must not remain without a quantity.
  if (!(v > 0 && v <= kMaxServings)) {
    out.quantity_max.reset();
    return true;  // a servings line, but no number to scale by
  }
  out.quantity = v;
  out.amount = span(s, a_end);
  out.name = trim(t.substr(a_end));
  return true;
}

void unreadable(IngredientLine& out) {
  // Starts from a fresh line so that no half-read quantity, unit or span survives, and shows the
  // whole text as the name.
  IngredientLine bare;
  bare.text = out.text;
  bare.flags = kUnreadable;
  bare.name = out.text;
  out = bare;
}

// What follows the amount and unit: name, preparation, notes.
void read_rest(std::string_view t, Pos i, IngredientLine& out) {
  std::string_view rest = t.substr(i);
  Pos note_at = std::string_view::npos;
  // Notes are looked for in all of the rest, so each sets its flag wherever it stands; the
  // earliest one also limits the name, and "salt to taste" is named "salt".
  for (const Phrase& p : kNotes) {
    Pos at = find_phrase(rest, 0, p.text);
    if (at == std::string_view::npos) continue;
    out.flags |= p.flag;
    if (at < note_at) note_at = at;
  }
  // The name ends at the first separator or parenthesis, or at a note.
  Pos cut = rest.size();
  Pos prep_at = std::string_view::npos;
  Pos name_from = 0;
  // Looks for the end of the name. In "butter, melted" the comma is no part of a list, since
  // "melted" is a descriptor, so cut becomes 6, the preparation starts at 7 and the name is
  // "butter".
  for (Pos k = 0; k < rest.size(); ++k) {
    char c = rest[k];
    if (c == '(') {
      Pos close = rest.find(')', k);
      if (close != std::string_view::npos && k > name_from) {
        // "brown (Dijon style) mustard", "(or peperoncini)": an aside inside the name
        Pos after = skip_blanks(rest, close + 1);
        bool more = after < rest.size() && word_byte(rest[after]) && rest[after] != '.';
        if (more || starts_with_ci(rest, k + 1, "or ")) {
          k = close;
          continue;
        }
      }
      cut = k;
      break;
    }
    if (c == ',' || c == ';') {
      std::string_view part = trim(rest.substr(name_from, k - name_from));
      // "cubed, organic firm tofu", "1 teaspoon, vanilla paste": no name before the comma
      if (c == ',' && (part.empty() || descriptors_only(part))) {
        // The words skipped here go into no other field and remain only in the line's text.
        name_from = k + 1;
        continue;
      }
      // "salmon, grouper, or other fish": alternatives are one name
      if (c == ',') {
        Pos end = list_end(rest, k);
        if (end != std::string_view::npos) {
          // The loop adds one, so the next character looked at is the separator that ended the
          // list.
          k = end - 1;
          continue;
        }
      }
      cut = k;
      prep_at = k + 1;
      break;
    }
    if (c == ' ' && rest.compare(k, 4, " -- ") == 0) {
      cut = k;
      prep_at = k + 4;
      break;
    }
    // The blanks on both sides are required, so the hyphen in "extra-virgin" does not end the
    // name.
    if (c == ' ' && rest.compare(k, 3, " - ") == 0 && k > 0) {
      cut = k;
      prep_at = k + 3;
      break;
    }
  }
  if (note_at < cut) cut = note_at;
  // A note inside the skipped part would put cut before name_from, and the length taken from the
  // two would wrap.
  if (cut < name_from) cut = name_from;
  if (cut == name_from && name_from == 0 && !rest.empty() && rest[0] == '(') {
    // "(6-ounce [260 g]) can tomato puree": the name follows the aside
    Pos close = rest.find(')');
    if (close != std::string_view::npos) {
      IngredientLine inner;
      inner.text = t;
      // Positions in rest become positions in t by adding where rest starts. The new position lies
      // beyond i, so each nested call begins further right and the recursion ends.
      Pos after = skip_blanks(t, static_cast<Pos>(rest.data() - t.data()) + close + 1), ue;
      if (out.unit == Unit::none && out.quantity) {
        // "1 (6-ounce [170 g]) can tomato paste": the unit after the aside
        if (auto u = unit_at(t, after, ue)) {
          out.unit = *u;
          out.unit_span = span(after, ue);
          after = skip_blanks(t, ue < t.size() && t[ue] == '.' ? ue + 1 : ue);
        }
      }
      read_rest(t, after, inner);
      out.flags |= inner.flags;
      out.name = inner.name;
      out.descriptor = inner.descriptor;
      out.preparation = inner.preparation;
      // The nested call may have found a unit behind the food, as in "garlic cloves"; it is taken
      // over only if none was read before.
      if (out.unit == Unit::none) {
        out.unit = inner.unit;
        out.unit_span = inner.unit_span;
      }
      return;
    }
  }
  std::string_view name = rest.substr(name_from, cut - name_from);
  // "oil for frying": what it is for is not its name
  Pos for_at = find_phrase(name, 1, "for");
  if (for_at != std::string_view::npos && for_at > 0 && name[for_at - 1] == ' ') {
    if (prep_at == std::string_view::npos) prep_at = for_at;
    name = name.substr(0, for_at);
  }
  if (name.starts_with("of ") || name.starts_with("Of ")) name.remove_prefix(3);
  name = trim_name(name);
  split_descriptor(name, out.descriptor, out.name);
  if (prep_at != std::string_view::npos && prep_at <= rest.size()) {
    std::string_view prep = rest.substr(prep_at);
    // a note at the end belongs to the flags, not to the preparation
    Pos n = std::string_view::npos;
    for (const Phrase& p : kNotes) {
      Pos at = find_phrase(prep, 0, p.text);
      if (at != std::string_view::npos && at < n) n = at;
    }
    if (n != std::string_view::npos) {
      // From "chopped, or to taste" the text before the note is "chopped, or"; dropping the "or"
      // and trimming again leaves "chopped".
      std::string_view before = trim_name(prep.substr(0, n));
      if (before.ends_with(" or") || before == "or")
        before = trim_name(before.substr(0, before.size() - 2));
      prep = before;
    }
    out.preparation = trim_name(prep);
  }
  // "8 cloves", "2 leaves": the counted word is the food
  if (out.name.empty() && out.unit != Unit::none && unit_kind(out.unit) == UnitKind::count &&
      !out.unit_span.empty() && !out.size_quantity) {
    // The unit goes back to none so that the food is not counted in itself. With a size recorded
    // it stays: "2 (14 oz) cans" still counts cans.
    out.name = t.substr(out.unit_span.begin, out.unit_span.end - out.unit_span.begin);
    out.unit = Unit::none;
    out.unit_span = {};
  }
  // "3 garlic cloves": the unit written after the food
  if (out.unit == Unit::none) {
    // A name of one word has no blank and is left alone, so this step cannot empty the name.
    Pos sp = out.name.rfind(' ');
    if (sp != std::string_view::npos) {
      std::string_view last = out.name.substr(sp + 1);
      auto u = find_unit(last);
      if (u && (*u == Unit::clove || *u == Unit::sprig || *u == Unit::stalk || *u == Unit::slice)) {
        out.unit = *u;
        // The name is a view into t, so the pointer difference is its offset: in "3 garlic cloves"
        // the unit span is 9 to 15 and the name shrinks to "garlic".
        Pos b = static_cast<Pos>(last.data() - t.data());
        out.unit_span = span(b, b + last.size());
        out.name = trim_name(out.name.substr(0, sp));
      }
    }
  }
}

// "4 carrots (about 1 pound)", "1 squash, about 3 pounds": what counted things
// weigh or fill in all, written after them, is the same amount in other units;
// "(6 to 8 ounces each)" is the size of one.
void weight_after(std::string_view t, Pos from, IngredientLine& out) {
  // A first parenthesis without a measure does not end the search: in "1 squash (peeled), about 3
  // pounds" the first try fails at "peeled" and the second finds 3 pounds.
  for (int tries = 0; tries < 2; ++tries) {
    Pos open = t.find('(', from);
    Pos about = t.find(", about ", from);
    // npos is the largest value, so min picks the nearer of the two, or the only one found.
    Pos at = std::min(open, about);
    if (at == std::string_view::npos) return;
    Pos i = skip_blanks(t, at + 1);
    if (at == about) i = skip_blanks(t, at + 1);
    for (std::string_view w : {"about ", "approximately ", "roughly ", "approx. ", "around "}) {
      if (starts_with_ci(t, i, w)) {
        i = skip_blanks(t, i + w.size());
        break;
      }
    }
    double v;
    Unit u;
    Pos e;
    // Units that count things are refused, since "(2 slices)" gives no weight or volume. "each"
    // after the unit makes it the size of one piece instead of the total.
    if (amount_unit_at(t, i, v, u, e) && unit_kind(u) != UnitKind::count) {
      // a range's upper end is left in the text
      Pos j = skip_blanks(t, e);
      if (starts_with_ci(t, j, "each")) {
        out.size_quantity = v;
        out.size_unit = u;
        out.size_span = span(i, e);
      } else {
        out.alt_quantity = v;
        out.alt_unit = u;
        out.alt_span = span(i, e);
      }
      return;
    }
    from = at + 1;
  }
}

}  // namespace

IngredientLine read_line(std::string_view line) {
  IngredientLine out;
  std::string_view t = trim(line);
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t = trim(t.substr(0, t.size() - 1));
  out.text = t;
  if (t.empty()) {
    out.flags = kBlank;
    return out;
  }
  // Spans hold 32-bit offsets, hence the length limit. The helpers that follow work on text that
  // has passed the byte check.
  if (t.size() > 0xffffffffu || !clean_text(t)) {
    unreadable(out);
    return out;
  }
  if (heading_line(t, out)) return out;
  if (servings_line(t, out)) return out;

  Pos i = 0;
  // bullets
  if (t.size() > 2 && (t[0] == '*' || t[0] == '-') && is_blank(t[1])) i = skip_blanks(t, 1);
  if (t.compare(i, 3, "\xe2\x80\xa2") == 0) i = skip_blanks(t, i + 3);
  // "-2 eggs", "−2 eggs": a negative amount
  if ((i < t.size() && t[i] == '-' && i + 1 < t.size() && is_digit(t[i + 1])) ||
      t.compare(i, 3, "\xe2\x88\x92") == 0) {
    unreadable(out);
    return out;
  }
  // At most one of these is dropped, and no flag records it: "about 2 cups" gives quantity 2, with
  // the amount span starting at the 2.
  for (std::string_view w :
       {"about ", "approximately ", "approx. ", "approx ", "ca. ", "circa ", "etwa ", "environ ",
        "around ", "scant ", "heaped ", "heaping ", "generous ", "rounded ", "level "}) {
    if (starts_with_ci(t, i, w)) {
      i = skip_blanks(t, i + w.size());
      break;
    }
  }

  Pos a_begin = i;
  double q = 0;
  Read r = read_amount(t, i, q);
  bool spelled = false;
  if (r == Read::bad) {
    unreadable(out);
    return out;
  }
  if (r == Read::none) {
    Pos we;
    if (number_word_at(t, i, q, we)) {
      Pos ue;
      // "a" and "an" share the value 1 with "one", so the text itself is checked to tell them
      // apart.
      bool article = q == 1 && !starts_with_ci(t, i, "one");
      // "a pinch", "two eggs": an article counts only before a unit
      if (!article || unit_at(t, skip_blanks(t, we), ue)) {
        r = Read::ok;
        i = we;
        spelled = true;
      }
    }
  }
  if (r == Read::none) {
    // "Pinch of sugar", "Generous pinch of pepper": a small measure without a count
    Pos j = skip_blanks(t, size_word_at(t, a_begin)), ue;
    if (auto u = unit_at(t, j, ue)) {
      // Only these units are accepted without a number, and the quantity stays empty instead of
      // becoming 1. For other units the whole text goes to read_rest.
      if (*u == Unit::pinch || *u == Unit::dash || *u == Unit::handful || *u == Unit::bunch ||
          *u == Unit::drop) {
        out.unit = *u;
        out.unit_span = span(j, ue);
        Pos k = skip_blanks(t, ue);
        if (starts_with_ci(t, k, "of ")) k = skip_blanks(t, k + 3);
        read_rest(t, k, out);
        return out;
      }
    }
    read_rest(t, a_begin, out);
    return out;
  }
  // "2-inch piece", "1e308": a number that is part of a word is no amount
  if (i < t.size() && !spelled) {
    if (t[i] == '-' && i + 1 < t.size() && is_alpha(t[i + 1])) {
      // Reads the line again from its start with no amount, so "2-inch piece ginger" keeps its
      // number in the name.
      out = IngredientLine{};
      out.text = t;
      read_rest(t, 0, out);
      return out;
    }
  }
  // A zero, as in "0 eggs", is refused together with amounts above the limit.
  if (!(q > 0) || q > kMaxQuantity) {
    unreadable(out);
    return out;
  }
  out.quantity = q;
  Pos a_end = i;
  // glued unit: "250g", "2tbsp"
  Pos u_end = 0;
  std::optional<Unit> unit;
  if (!spelled && i < t.size() && is_alpha(t[i])) {
    // Digits are run through as well, so "2x4" is looked up as "x4" and the line is unreadable
    // unless that is a unit. A tail glued to the number is not taken for the name.
    Pos e = i;
    while (e < t.size() && (is_alpha(t[e]) || is_digit(t[e]))) ++e;
    unit = find_unit(t.substr(i, e - i));
    if (!unit) {
      unreadable(out);
      return out;
    }
    out.unit_span = span(i, e);
    u_end = e;
    if (u_end < t.size() && t[u_end] == '.') ++u_end;
  } else {
    // range
    Pos j = skip_blanks(t, i), re;
    // "2 to 3 cups" gives quantity 2, quantity_max 3 and a_end behind the 3. Without a larger
    // second number, as in "1 or more", a_end stays behind the first.
    if (range_word_at(t, j, re)) {
      Pos k = skip_blanks(t, re);
      double hi;
      Read r2 = read_amount(t, k, hi);
      if (r2 == Read::bad) {
        unreadable(out);
        return out;
      }
      if (r2 == Read::ok && hi > q && hi <= kMaxQuantity) {
        out.quantity_max = hi;
        a_end = k;
      }
    }
    Pos j2 = skip_blanks(t, a_end);
    // size of one: "1 (14 oz) can", "One 28-ounce can"
    j2 = size_at(t, j2, out);
    Pos ue;
    unit = unit_at(t, j2, ue);
    if (!unit) {
      // "2 small heads", "6 thick slices": a word of size before the unit
      Pos we = size_word_at(t, j2);
      // The size word is passed over only if a unit follows, as in "6 thick slices". In "2 large
      // eggs" j2 stays at "large", and read_rest makes that the descriptor.
      if (we != j2) {
        Pos us = skip_blanks(t, we);
        unit = unit_at(t, us, ue);
        if (unit) j2 = us;
      }
    }
    if (unit) {
      out.unit_span = span(j2, ue);
      u_end = ue;
      if (u_end < t.size() && t[u_end] == '.') ++u_end;
    } else {
      u_end = j2;
    }
  }
  out.amount = span(a_begin, a_end);
  if (unit) out.unit = *unit;
  Pos k = skip_blanks(t, u_end);
  // the same amount in other units: "/½oz", "(240 ml)"
  if (unit && k < t.size() && (t[k] == '/' || t[k] == '(')) {
    // "1 cup (240 ml) milk" records 240 ml and moves k to "milk". If anything but the closing
    // parenthesis follows the unit, nothing is recorded and read_rest gets the parenthesis.
    Pos in = skip_blanks(t, k + 1);
    double av;
    Unit au;
    Pos ae;
    if (amount_unit_at(t, in, av, au, ae)) {
      Pos after = ae;
      if (t[k] == '(') {
        Pos close = skip_blanks(t, ae);
        if (close < t.size() && t[close] == ')')
          after = close + 1;
        else
          after = std::string_view::npos;
      }
      if (after != std::string_view::npos) {
        out.alt_quantity = av;
        out.alt_unit = au;
        out.alt_span = span(in, ae);
        k = skip_blanks(t, after);
      }
    }
  }
  // "1 lb 10 oz", "1/2 cup plus 2 tablespoons": a second amount added to the first
  if (unit && !out.alt_quantity && unit_kind(*unit) != UnitKind::count) {
    Pos c = k;
    if (starts_with_ci(t, c, "plus ")) c = skip_blanks(t, c + 5);
    double cv;
    Unit cu;
    Pos ce;
    if (amount_unit_at(t, c, cv, cu, ce) && unit_kind(cu) == unit_kind(*unit)) {
      out.flags |= kCompound;
      out.alt_quantity = cv;
      out.alt_unit = cu;
      out.alt_span = span(c, ce);
      k = skip_blanks(t, ce < t.size() && t[ce] == '.' ? ce + 1 : ce);
    }
  }
  // Joining words are passed over only behind a unit. "d'" is two bytes long, but four with the
  // curly apostrophe, which takes three by itself.
  if (unit) {
    if (starts_with_ci(t, k, "of "))
      k = skip_blanks(t, k + 3);
    else if (starts_with_ci(t, k, "de "))
      k = skip_blanks(t, k + 3);
    else if (starts_with_ci(t, k, "d'") || starts_with_ci(t, k, "d\xe2\x80\x99"))
      k += t[k + 1] == '\'' ? 2 : 4;
  }
  read_rest(t, k, out);
  // Tests out.unit and not the local unit, because read_rest may have changed it: "8 cloves" ends
  // without a unit, while "3 garlic cloves" gains one.
  if (out.unit == Unit::none && !out.size_quantity && !out.alt_quantity) weight_after(t, k, out);
  return out;
}

// The first line that is not blank decides alone: "Serves 4" gives 4, but after "2 eggs" or a
// heading a later servings line is not looked at. Once done is set, the remaining calls return at
// once.
std::optional<double> recipe_servings(std::string_view ingredients_text) {
  std::optional<double> found;
  bool done = false;
  for_each_line(ingredients_text, [&](std::string_view line) {
    if (done) return;
    IngredientLine l = read_line(line);
    if (l.has(kBlank)) return;
    done = true;
    if (l.has(kServings) && l.quantity && *l.quantity > 0 && *l.quantity <= kMaxServings)
      found = l.quantity;
  });
  return found;
}

}  // namespace savorin::ingredients
