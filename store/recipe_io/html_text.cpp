#include "store/recipe_io/html_text.h"

#include <algorithm>
#include <cstdint>

#include "store/jet/value_text.h"
#include "store/recipe_io/recipe.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

// Folds ASCII letters only, whatever the locale, so the bytes of a multi-byte UTF-8 character pass
// through unchanged.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Position of `needle` (lower case) in `hay` from `from`, ignoring case.
std::size_t find_ignoring_case(std::string_view hay, std::string_view needle, std::size_t from) {
  // The empty check protects needle[0] below. Only the haystack is folded, so a needle containing
  // a capital letter would never match.
  if (needle.empty() || hay.size() < needle.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    if (lower(hay[i]) != needle[0]) continue;
    std::size_t k = 1;
    while (k < needle.size() && lower(hay[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

std::string lower_string(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

// The value of attribute `name` in a tag's attribute text, lower-cased.
std::string attribute(std::string_view attrs, std::string_view name) {
  // Walks key and value pairs from left to right, and the first key equal to the name wins. Keys
  // are folded before comparing, so the name must be passed in lower case. An absent attribute and
  // one without a value both give an empty string.
  std::size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && (attrs[i] == ' ' || attrs[i] == '\t' || attrs[i] == '\n' ||
                                attrs[i] == '\r' || attrs[i] == '/')) {
      ++i;
    }
    const std::size_t key_start = i;
    while (i < attrs.size() && attrs[i] != '=' && attrs[i] != ' ' && attrs[i] != '\t' &&
           attrs[i] != '\n' && attrs[i] != '\r') {
      ++i;
    }
    const std::string key = lower_string(attrs.substr(key_start, i - key_start));
    while (i < attrs.size() && (attrs[i] == ' ' || attrs[i] == '\t')) ++i;
    std::string value;
    if (i < attrs.size() && attrs[i] == '=') {
      ++i;
      while (i < attrs.size() && (attrs[i] == ' ' || attrs[i] == '\t')) ++i;
      if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
        const char quote = attrs[i++];
        // With no closing quote the value runs to the end of the text. The index then becomes one
        // more than the size, which is harmless because each later read first tests it against the
        // size.
        const std::size_t end = std::min(attrs.find(quote, i), attrs.size());
        value = std::string(attrs.substr(i, end - i));
        i = end + 1;
      } else {
        const std::size_t start = i;
        while (i < attrs.size() && attrs[i] != ' ' && attrs[i] != '\t' && attrs[i] != '\n') ++i;
        value = std::string(attrs.substr(start, i - start));
      }
    }
    if (key == name) return lower_string(trim_blanks(value));
    if (i == key_start) ++i;
  }
  return {};
}

struct Entity {
  std::string_view name;
  char32_t cp;
};

// Names are matched exactly, because case carries meaning here: "Eacute" and "eacute" are
// different letters, as "Prime" and "prime" are different marks.
constexpr Entity kEntities[] = {
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},        {"quot", '"'},
    {"apos", '\''},     {"nbsp", 0xA0},    {"deg", 0xB0},      {"frac12", 0xBD},
    {"frac14", 0xBC},   {"frac34", 0xBE},  {"frac13", 0x2153}, {"frac23", 0x2154},
    {"frac18", 0x215B}, {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018},
    {"rsquo", 0x2019},  {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"hellip", 0x2026},
    {"bull", 0x2022},   {"middot", 0xB7},  {"times", 0xD7},    {"divide", 0xF7},
    {"plusmn", 0xB1},   {"copy", 0xA9},    {"reg", 0xAE},      {"trade", 0x2122},
    {"laquo", 0xAB},    {"raquo", 0xBB},   {"iexcl", 0xA1},    {"iquest", 0xBF},
    {"cent", 0xA2},     {"pound", 0xA3},   {"euro", 0x20AC},   {"yen", 0xA5},
    {"sect", 0xA7},     {"micro", 0xB5},   {"ordm", 0xBA},     {"ordf", 0xAA},
    {"sup2", 0xB2},     {"sup3", 0xB3},    {"frasl", 0x2044},  {"shy", 0xAD},
    {"Agrave", 0xC0},   {"Aacute", 0xC1},  {"Acirc", 0xC2},    {"Atilde", 0xC3},
    {"Auml", 0xC4},     {"Aring", 0xC5},   {"AElig", 0xC6},    {"Ccedil", 0xC7},
    {"Egrave", 0xC8},   {"Eacute", 0xC9},  {"Ecirc", 0xCA},    {"Euml", 0xCB},
    {"Igrave", 0xCC},   {"Iacute", 0xCD},  {"Icirc", 0xCE},    {"Iuml", 0xCF},
    {"Ntilde", 0xD1},   {"Ograve", 0xD2},  {"Oacute", 0xD3},   {"Ocirc", 0xD4},
    {"Otilde", 0xD5},   {"Ouml", 0xD6},    {"Oslash", 0xD8},   {"Ugrave", 0xD9},
    {"Uacute", 0xDA},   {"Ucirc", 0xDB},   {"Uuml", 0xDC},     {"Yacute", 0xDD},
    {"szlig", 0xDF},    {"agrave", 0xE0},  {"aacute", 0xE1},   {"acirc", 0xE2},
    {"atilde", 0xE3},   {"auml", 0xE4},    {"aring", 0xE5},    {"aelig", 0xE6},
    {"ccedil", 0xE7},   {"egrave", 0xE8},  {"eacute", 0xE9},   {"ecirc", 0xEA},
    {"euml", 0xEB},     {"igrave", 0xEC},  {"iacute", 0xED},   {"icirc", 0xEE},
    {"iuml", 0xEF},     {"ntilde", 0xF1},  {"ograve", 0xF2},   {"oacute", 0xF3},
    {"ocirc", 0xF4},    {"otilde", 0xF5},  {"ouml", 0xF6},     {"oslash", 0xF8},
    {"ugrave", 0xF9},   {"uacute", 0xFA},  {"ucirc", 0xFB},    {"uuml", 0xFC},
    {"yacute", 0xFD},   {"yuml", 0xFF},    {"OElig", 0x152},   {"oelig", 0x153},
    {"Scaron", 0x160},  {"scaron", 0x161}, {"thinsp", 0x2009}, {"ensp", 0x2002},
    {"emsp", 0x2003},   {"zwnj", 0x200C},  {"zwj", 0x200D},    {"sbquo", 0x201A},
    {"bdquo", 0x201E},  {"prime", 0x2032}, {"Prime", 0x2033},  {"minus", 0x2212},
};

// The character a reference at text[at] (just after '&') stands for, and
// its length up to and including ';'.
bool reference(std::string_view text, std::size_t at, char32_t& cp, std::size_t& length) {
  // Only as far as the longest reference: a search to the end from every
  // '&' makes a page of them quadratic.
  constexpr std::size_t kLongest = 32;
  const std::size_t semi = text.substr(0, std::min(text.size(), at + kLongest + 1)).find(';', at);
  if (semi == std::string_view::npos || semi == at) return false;
  const std::string_view body = text.substr(at, semi - at);
  length = semi - at + 1;
  if (body[0] == '#') {
    std::uint32_t v = 0;
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (hex && lower(c) >= 'a' && lower(c) <= 'f') {
        d = lower(c) - 'a' + 10;
      } else {
        return false;
      }
      v = v * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    cp = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? 0xFFFD : v;
    return true;
  }
  for (const Entity& e : kEntities) {
    if (e.name == body) {
      cp = e.cp;
      return true;
    }
  }
  return false;
}

// Expects a lower-case name. These are the tags that separate text when removed; the others vanish
// without a gap.
bool is_block_tag(std::string_view name) {
  static constexpr std::string_view kBlocks[] = {
      "p",  "br", "li", "div",     "ol",      "ul",    "tr", "h1", "h2",        "h3",
      "h4", "h5", "h6", "section", "article", "table", "dd", "dt", "blockquote"};
  return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

// A name in neither list is not treated as a tag, so its angle brackets stay in the text.
bool is_known_tag(std::string_view name) {
  static constexpr std::string_view kInline[] = {
      "span", "strong", "b", "i",   "em",   "a",    "u",     "small", "sup",  "sub",
      "font", "mark",   "s", "img", "abbr", "code", "label", "time",  "meta", "wbr"};
  return is_block_tag(name) ||
         std::find(std::begin(kInline), std::end(kInline), name) != std::end(kInline);
}

// Removes tags: a '<' that starts a known tag (or a comment) up to its '>'.
// A '<' that starts no tag ("< 1 tsp") stays.
std::string strip_tags(std::string_view text, bool lines) {
  std::string out;
  out.reserve(text.size());
  // The next '>' at or after a position, found once for a run of '<' before
  // it: a search from every '<' makes a page of them quadratic.
  std::size_t next_close = 0;
  auto close_from = [&](std::size_t j) {
    if (next_close != std::string_view::npos && next_close < j) next_close = text.find('>', j);
    return next_close;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      out.push_back(text[i++]);
      continue;
    }
    if (text.substr(i, 4) == "<!--") {
      const std::size_t end = text.find("-->", i + 4);
      i = end == std::string_view::npos ? text.size() : end + 3;
      continue;
    }
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '/') ++j;
    const std::size_t name_start = j;
    while (j < text.size() &&
           ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z') ||
            (text[j] >= '0' && text[j] <= '9'))) {
      ++j;
    }
    const std::string name = lower_string(text.substr(name_start, j - name_start));
    const std::size_t close = close_from(j);
    if (name.empty() || !is_known_tag(name) || close == std::string_view::npos ||
        (j < text.size() && text[j] != '>' && text[j] != ' ' && text[j] != '/' && text[j] != '\t' &&
         text[j] != '\n' && text[j] != '\r')) {
      out.push_back(text[i++]);
      continue;
    }
    // Inline markup joins what it wraps; a block starts a line.
    if (is_block_tag(name)) out.push_back(lines ? '\n' : ' ');
    i = close + 1;
  }
  return out;
}

bool blank_char(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Runs of blanks made one space (NBSP among them); lines kept apart.
std::string tidy(std::string_view text, bool lines) {
  // Separators are held back as flags and written only before the next visible character, so the
  // result has none at either end and no blank lines. With lines kept, "a", two spaces, two
  // newlines, a space and "b" give "a", one kLineBreak and "b".
  std::string out;
  bool space = false;
  bool line_break = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // NBSP is the two bytes C2 A0 in UTF-8, so both must be consumed together. C2 before another
    // byte, as in the one-half sign C2 BD, is copied as it is.
    const bool nbsp = static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
                      static_cast<unsigned char>(text[i + 1]) == 0xA0;
    if (nbsp) ++i;
    if ((c == '\n' || c == '\r') && lines) {
      line_break = !out.empty();
      space = false;
      continue;
    }
    if (blank_char(c) || nbsp) {
      // A pending line break outranks blanks, so the indentation of a new line is dropped.
      space = !out.empty() && !line_break;
      continue;
    }
    if (line_break) {
      out += kLineBreak;
    } else if (space) {
      out.push_back(' ');
    }
    line_break = space = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<std::string_view> json_ld_scripts(std::string_view html) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = find_ignoring_case(html, "<script", at);
    if (open == std::string_view::npos) break;
    const std::size_t tag_end = html.find('>', open);
    if (tag_end == std::string_view::npos) break;
    // Skips the 7 characters of "<script". The test below wants a blank next, which rules out
    // longer tag names that merely begin the same way.
    const std::string_view attrs = html.substr(open + 7, tag_end - open - 7);
    const std::size_t close = find_ignoring_case(html, "</script", tag_end + 1);
    // An unclosed script extends to the end of the page.
    const std::size_t end = close == std::string_view::npos ? html.size() : close;
    if (!attrs.empty() &&
        (attrs[0] == ' ' || attrs[0] == '\t' || attrs[0] == '\n' || attrs[0] == '\r') &&
        attribute(attrs, "type") == "application/ld+json") {
      std::string_view body = trim_blanks(html.substr(tag_end + 1, end - tag_end - 1));
      // The comment marker is tried before the CDATA one, so a CDATA section inside a comment
      // loses both wrappers.
      for (auto [head, tail] :
           {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
        while (!body.empty() && (body.front() == '\n' || body.front() == '\r'))
          body.remove_prefix(1);
        if (body.substr(0, head.size()) == head) {
          body.remove_prefix(head.size());
          // Searching from the end keeps a "-->" inside a JSON string from cutting the body short.
          // If the closing marker is missing, the body is kept whole.
          const std::size_t t = body.rfind(tail);
          if (t != std::string_view::npos) body = body.substr(0, t);
        }
        body = trim_blanks(body);
      }
      // The view points into the caller's page, whose buffer must outlive the result. An empty
      // body is added too.
      out.push_back(body);
    }
    // Scripts of other types are also skipped to their end, so a "<script" inside their code is
    // not taken for a tag.
    at = close == std::string_view::npos ? html.size() : close + 8;
  }
  return out;
}

std::string decode_entities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t length;
    // Decoded output is not scanned again within a pass: "&amp;lt;" becomes "&lt;", not "<".
    if (text[i] == '&' && reference(text, i + 1, cp, length)) {
      jet::append_utf8(out, cp);
      i += 1 + length;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::string html_to_text(std::string_view text, bool lines) {
  // Pages escape their markup once more now and then ("&lt;p&gt;"): tags
  // are taken out before and after the references are decoded.
  std::string s = strip_tags(text, lines);
  s = decode_entities(s);
  // Handles doubly escaped markup: "&amp;lt;p&amp;gt;Mix" is "&lt;p&gt;Mix" after the first pass
  // and "<p>Mix" after this one, ready for the second strip.
  if (s.find('&') != std::string::npos) s = decode_entities(s);
  s = strip_tags(s, lines);
  // Must come last, since the earlier steps create the NBSPs, spaces and newlines that it
  // collapses.
  return tidy(s, lines);
}

}  // namespace savorin::recipe_io
