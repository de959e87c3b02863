#pragma once

// The search's matching rules: what a word is, how words are compared, and
// where a typed word is found in a text. Standard library only; text is UTF-8.
//
// A recipe matches typed text when every word typed is the start of a word in
// at least one of its four fields, in any order. No word typed: every recipe
// matches.
//
// Words, the same for typed and for stored text:
// - A word is a run of letters and digits (any script). Everything else
//   separates words: spaces, punctuation, symbols, fractions like "½",
//   superscripts, invalid UTF-8.
// - Apostrophes (' ` ’ ‘ ʼ ´) and hyphens (- ‐ ‑) between two letters or
//   digits join them into one word and are themselves ignored: "Grandma's"
//   is the word "grandmas", "all-purpose" the word "allpurpose". A word also
//   starts after each of them, so "purpose" and "oignon" (in "l'oignon")
//   begin words too. Elsewhere (doubled, leading, trailing) they separate.
// - . , / : between two ASCII digits stay inside the word as they are:
//   "1.5", "1/2" and "10:30" are words; typing "1/2" finds "1/2 cup".
// - Combining marks, soft hyphens and zero-width characters are ignored
//   (they neither end a word nor count in it).
// - In Chinese and Japanese, which have no spaces between words, each
//   ideograph and kana is a word of its own.
//
// Comparing: both sides are folded character by character. Case is ignored
// (Latin, Greek, Cyrillic, Armenian and every other script with case), and
// accents and other marks are dropped from Latin, Greek and Cyrillic
// letters: "é", "è", "ê" fold to "e", "Ω" and "ώ" to "ω", "ё" to "е". Letters
// without a decomposition fold to their usual ASCII spelling: "ß" -> "ss",
// "æ" -> "ae", "œ" -> "oe", "ø" -> "o", "ł" -> "l", "đ"/"ð" -> "d",
// "þ" -> "th", "ı" -> "i"; ligatures and full-width forms to their letters
// ("ﬁ" -> "fi", "Ａ" -> "a"). A typed word matches where it is a prefix of
// the folded text from a word start, so "creme" finds "Crème", "stras" finds
// "Straße" and "straß" finds "STRASSE".

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace savorin::search {

// The words a recipe must hold for `typed`, folded, in typed order, each once.
// Empty when nothing typed is a word.
std::vector<std::string> query_words(std::string_view typed);

// Bytes [begin, end) of a UTF-8 text.
struct TextRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextRange&) const = default;
};

// Where `words` (as query_words gives them) are found in `text`: for every
// word start at which one of them begins, from that start to the end of the
// last character it covers (a combining mark that follows comes along).
// Sorted; touching or overlapping ranges are merged.
std::vector<TextRange> highlight_ranges(std::string_view text,
                                        const std::vector<std::string>& words);

// Whether every one of `words` begins a word in at least one of `texts`; true
// when `words` is empty. Reads the texts themselves, word by word (no index).
bool texts_match(const std::vector<std::string_view>& texts, const std::vector<std::string>& words);

// For indexes: calls `sink(form)` for every word start of `text`, where form
// is the folded text from that start to the end of its word (joiners
// dropped). A typed word matches there exactly when it is a prefix of form.
// `form` is valid only during the call.
template <typename Sink>
void for_each_word_form(std::string_view text, Sink&& sink);

// ---- Below: what the template above needs. ----

namespace detail {

// What a character is to the search.
enum class CharKind : std::uint8_t {
  kSeparator = 0,
  kLetter = 1,
  kDigit = 2,      // folds to an ASCII digit
  kIgnorable = 3,  // combining marks, format characters
  kJoiner = 4,     // apostrophes and hyphens
  kDigitSeparator = 5,
  kStandalone = 6,  // an ideograph or kana: a word by itself
};

// A character's kind and its folded UTF-8 form (empty unless a letter, digit
// or standalone).
struct Folded {
  CharKind kind;
  std::string_view fold;
};

// Decodes the character at text[pos] (not ASCII) and sets `next` past it.
// Invalid UTF-8 gives one separator byte.
Folded fold_beyond_ascii(std::string_view text, std::size_t pos, std::size_t& next);

// ASCII: the kind of each byte, and its fold (lower case) for letters/digits.
struct AsciiFold {
  CharKind kind;
  char fold;
};
inline constexpr auto kAsciiFolds = [] {
  struct Table {
    AsciiFold at[128];
  } t{};
  for (int c = 0; c < 128; ++c) t.at[c] = {CharKind::kSeparator, 0};
  for (int c = 'a'; c <= 'z'; ++c) t.at[c] = {CharKind::kLetter, static_cast<char>(c)};
  for (int c = 'A'; c <= 'Z'; ++c) t.at[c] = {CharKind::kLetter, static_cast<char>(c - 'A' + 'a')};
  for (int c = '0'; c <= '9'; ++c) t.at[c] = {CharKind::kDigit, static_cast<char>(c)};
  for (char c : {'\'', '`', '-'}) t.at[static_cast<int>(c)] = {CharKind::kJoiner, 0};
  for (char c : {'.', ',', '/', ':'}) t.at[static_cast<int>(c)] = {CharKind::kDigitSeparator, 0};
  return t;
}();

// ASCII letters and digits folded, 0 for every other byte: the fast path.
inline constexpr auto kAsciiWordFolds = [] {
  struct Table {
    char at[128];
  } t{};
  for (int c = 0; c < 128; ++c) {
    const CharKind k = kAsciiFolds.at[c].kind;
    t.at[c] = (k == CharKind::kLetter || k == CharKind::kDigit) ? kAsciiFolds.at[c].fold : 0;
  }
  return t;
}();

// One word, ready for comparing: its folded text and the offsets in it where
// words start (the first is 0). With positions recorded: for every folded
// byte, the end in the text of the character it came from, and the text
// offset of every start.
struct Token {
  // At least this many bytes follow folded() in the buffer, so a reader may
  // load whole machine words (masking what lies past the end).
  static constexpr std::size_t kPadding = 8;
  std::string_view folded() const { return std::string_view(buffer.data(), length); }
  std::string buffer;  // folded() and room to grow
  std::size_t length = 0;
  std::vector<std::uint32_t> starts;
  std::vector<std::uint32_t> raw_end;
  std::vector<std::uint32_t> raw_start;
};

// The character at text[pos] and the position past it.
inline Folded fold_char(std::string_view text, std::size_t pos, std::size_t& next) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte >= 0x80) return fold_beyond_ascii(text, pos, next);
  next = pos + 1;
  const AsciiFold& a = kAsciiFolds.at[byte];
  return {a.kind, std::string_view(&a.fold, 1)};
}

// Calls emit(token) for each word of `text`, in order.
template <bool kPositions, typename Emit>
void scan_tokens(std::string_view text, Token& t, Emit&& emit) {
  const std::size_t n = text.size();
  // The folded bytes go through a local pointer: stores through the Token
  // would make the compiler reload its members after every byte.
  char* out = t.buffer.data();
  std::size_t len = 0;
  std::size_t room = t.buffer.size();
  auto reserve = [&](std::size_t more) {
    if (len + more + Token::kPadding <= room) return;
    t.buffer.resize(std::max<std::size_t>(64, 2 * (len + more + Token::kPadding)));
    out = t.buffer.data();
    room = t.buffer.size();
  };
  auto append = [&](std::string_view fold, std::size_t end) {
    reserve(fold.size());
    for (char c : fold) out[len++] = c;
    if constexpr (kPositions) t.raw_end.insert(t.raw_end.end(), fold.size(), end);
  };
  auto done = [&] {
    t.length = len;
    emit(static_cast<const Token&>(t));
  };
  // The kind of the first character from `pos` on that is not ignorable.
  auto kind_after = [&](std::size_t pos) {
    while (pos < n) {
      std::size_t next;
      const Folded f = fold_char(text, pos, next);
      if (f.kind != CharKind::kIgnorable) return f.kind;
      pos = next;
    }
    return CharKind::kSeparator;
  };

  std::size_t pos = 0;
  while (pos < n) {
    std::size_t next;
    Folded f = fold_char(text, pos, next);
    if (f.kind == CharKind::kStandalone) {
      len = 0;
      t.starts.assign(1, 0);
      if constexpr (kPositions) {
        t.raw_end.clear();
        t.raw_start.assign(1, static_cast<std::uint32_t>(pos));
      }
      append(f.fold, next);
      done();
      pos = next;
      continue;
    }
    if (f.kind != CharKind::kLetter && f.kind != CharKind::kDigit) {
      pos = next;  // outside a word, joiners and digit separators separate too
      continue;
    }

    // A word starts here; extend it as far as it goes.
    len = 0;
    t.starts.clear();
    t.starts.push_back(0);
    if constexpr (kPositions) {
      t.raw_end.clear();
      t.raw_start.assign(1, static_cast<std::uint32_t>(pos));
    }
    CharKind last = f.kind;
    append(f.fold, next);
    pos = next;
    while (pos < n) {
      // The common case: ASCII letters and digits, in one tight loop.
      const std::size_t stretch = std::min<std::size_t>(n - pos, 256);
      reserve(stretch);
      const std::size_t limit = pos + stretch;
      const std::size_t from = pos;
      {
        // Copies the compiler can keep in registers.
        const char* in = text.data();
        char* o = out;
        std::size_t l = len, p = pos;
        while (p < limit) {
          const auto byte = static_cast<unsigned char>(in[p]);
          const char c = byte < 0x80 ? kAsciiWordFolds.at[byte] : 0;
          if (c == 0) break;
          o[l++] = c;
          ++p;
          if constexpr (kPositions) t.raw_end.push_back(static_cast<std::uint32_t>(p));
        }
        len = l;
        pos = p;
      }
      if (pos > from) {
        last = out[len - 1] >= '0' && out[len - 1] <= '9' ? CharKind::kDigit : CharKind::kLetter;
        if (pos == limit) continue;
      }
      if (pos == n) break;
      const auto byte = static_cast<unsigned char>(text[pos]);
      if (byte < 0x80) {
        f = {kAsciiFolds.at[byte].kind, {}};
        next = pos + 1;
      } else {
        f = fold_beyond_ascii(text, pos, next);
      }
      if (f.kind == CharKind::kLetter || f.kind == CharKind::kDigit) {
        append(f.fold, next);
        last = f.kind;
        pos = next;
      } else if (f.kind == CharKind::kIgnorable) {
        // A mark belongs to the character before it.
        if constexpr (kPositions) {
          for (auto it = t.raw_end.rbegin(); it != t.raw_end.rend() && *it == pos; ++it) *it = next;
        }
        pos = next;
      } else if (f.kind == CharKind::kJoiner) {
        pos = next;
        const CharKind after = kind_after(pos);
        if (after != CharKind::kLetter && after != CharKind::kDigit) break;
        // The next letter or digit starts a word of its own too.
        t.starts.push_back(static_cast<std::uint32_t>(len));
        if constexpr (kPositions) {
          std::size_t start = pos, skip;
          while (fold_char(text, start, skip).kind == CharKind::kIgnorable) start = skip;
          t.raw_start.push_back(static_cast<std::uint32_t>(start));
        }
      } else if (f.kind == CharKind::kDigitSeparator) {
        const char sep = text[pos];
        const std::size_t sep_end = next;
        pos = next;
        if (last != CharKind::kDigit || kind_after(pos) != CharKind::kDigit) break;
        append(std::string_view(&sep, 1), sep_end);
      } else {
        break;  // a separator or standalone character ends the word
      }
    }
    done();
  }
}

}  // namespace detail

template <typename Sink>
void for_each_word_form(std::string_view text, Sink&& sink) {
  detail::Token t;
  detail::scan_tokens<false>(text, t, [&](const detail::Token& tok) {
    const std::string_view folded = tok.folded();
    for (std::uint32_t s : tok.starts) sink(folded.substr(s));
  });
}

}  // namespace savorin::search
