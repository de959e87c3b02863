/*
 * Turns UTF-8 text into folded words and matches them. scan_tokens cuts the text and calls
 * fold_beyond_ascii for non-ASCII characters, which decodes one and looks up its kind and fold in
 * tables. query_words makes the list of distinct typed words; find_words tests that list against
 * each word start of a stored text. highlight_ranges and texts_match both rest on find_words, one
 * keeping the positions, the other only ticking words off.
 */
#include "store/search/text_fold.h"

#include <algorithm>

namespace savorin::search {
namespace detail {
namespace {

// `last` is inclusive and `index` is the place of `first` in kDirect: with first 0x370 and index
// 100, U+0375 would read kDirect[105].
struct DirectRange {
  std::uint32_t first, last, index;
};
struct FoldEntry {
  std::uint8_t kind;
  std::uint16_t offset;
  std::uint8_t length;
};
struct SparseEntry {
  std::uint32_t code_point;
  std::uint8_t kind;
  std::uint16_t offset;
  std::uint8_t length;
};

#include "store/search/fold_table.inc"

constexpr std::string_view kPool(kFoldPool, sizeof kFoldPool - 1);

// The code point at text[pos], or -1 for invalid UTF-8; `len` its byte count.
std::int32_t decode(std::string_view text, std::size_t pos, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  std::size_t n;
  std::uint32_t cp;
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07;
  } else if (b0 >= 0xE0) {
    if (b0 > 0xEF) {
      len = 1;
      return -1;
    }
    n = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xC2) {
    n = 2;
    cp = b0 & 0x1F;
  } else {
    len = 1;
    return -1;
  }
  // Tested before the loop so that it never reads past the end. A failure consumes one byte only:
  // in E2 82 41 two bytes separate, and the "A" is still read as a letter.
  if (pos + n > text.size()) {
    len = 1;
    return -1;
  }
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      len = 1;
      return -1;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    len = 1;
    return -1;
  }
  len = n;
  return static_cast<std::int32_t>(cp);
}

}  // namespace

Folded fold_beyond_ascii(std::string_view text, std::size_t pos, std::size_t& next) {
  std::size_t len;
  const std::int32_t signed_cp = decode(text, pos, len);
  next = pos + len;
  if (signed_cp < 0) return {CharKind::kSeparator, {}};
  const auto cp = static_cast<std::uint32_t>(signed_cp);
  const std::string_view self = text.substr(pos, len);

  for (const DirectRange& r : kDirectRanges) {
    if (cp >= r.first && cp <= r.last) {
      const FoldEntry& e = kDirect[r.index + (cp - r.first)];
      return {static_cast<CharKind>(e.kind), kPool.substr(e.offset, e.length)};
    }
  }
  const auto* sparse_end = std::end(kSparse);
  const auto* s =
      std::lower_bound(std::begin(kSparse), sparse_end, cp,
                       [](const SparseEntry& e, std::uint32_t c) { return e.code_point < c; });
  if (s != sparse_end && s->code_point == cp)
    return {static_cast<CharKind>(s->kind), kPool.substr(s->offset, s->length)};

  // Runs start at U+0600, which is inside the direct ranges above.
  const std::uint32_t key = cp << 3 | 7;
  const auto* run = std::upper_bound(std::begin(kRuns), std::end(kRuns), key) - 1;
  const auto kind = static_cast<CharKind>(*run & 7);
  switch (kind) {
    case CharKind::kLetter:
    case CharKind::kDigit:
    case CharKind::kStandalone:
      return {kind, self};
    default:
      return {kind, {}};
  }
}

}  // namespace detail

std::vector<std::string> query_words(std::string_view typed) {
  std::vector<std::string> words;
  detail::Token t;
  detail::scan_tokens<false>(typed, t, [&](const detail::Token& tok) {
    if (std::find(words.begin(), words.end(), tok.folded()) == words.end())
      words.emplace_back(tok.folded());
  });
  return words;
}

namespace {

// Calls found(word index, text range) for every place a word begins.
template <typename Found>
void find_words(std::string_view text, const std::vector<std::string>& words, Found&& found) {
  detail::Token t;
  detail::scan_tokens<true>(text, t, [&](const detail::Token& tok) {
    const std::string_view folded = tok.folded();
    for (std::size_t s = 0; s < tok.starts.size(); ++s) {
      const std::string_view form = folded.substr(tok.starts[s]);
      for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        // An empty word would be a prefix of every form, and its size - 1 below would wrap around.
        if (word.empty() || !form.starts_with(word)) continue;
        // raw_end has one entry per folded byte, so the last matched byte gives the end. "oig" in
        // "l'oignon" (folded "loignon") matches at starts[1] = 1; raw_start[1] is 2 and raw_end[1
        // + 3 - 1] is 5, giving [2, 5).
        found(w, TextRange{tok.raw_start[s], tok.raw_end[tok.starts[s] + word.size() - 1]});
      }
    }
  });
}

}  // namespace

std::vector<TextRange> highlight_ranges(std::string_view text,
                                        const std::vector<std::string>& words) {
  std::vector<TextRange> ranges;
  find_words(text, words, [&](std::size_t, TextRange r) { ranges.push_back(r); });
  std::sort(ranges.begin(), ranges.end(),
            [](const TextRange& a, const TextRange& b) { return a.begin < b.begin; });
  std::vector<TextRange> merged;
  for (const TextRange& r : ranges) {
    // Ends are exclusive, so [2, 5) and [5, 7) touch and become [2, 7). The max keeps a longer
    // range from being cut by a shorter one inside it.
    if (!merged.empty() && r.begin <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, r.end);
    } else {
      merged.push_back(r);
    }
  }
  return merged;
}

bool texts_match(const std::vector<std::string_view>& texts,
                 const std::vector<std::string>& words) {
  std::vector<bool> seen(words.size(), false);
  std::size_t left = words.size();
  for (std::string_view text : texts) {
    if (left == 0) break;
    find_words(text, words, [&](std::size_t w, TextRange) {
      // A word may be found many times but must lower `left` once only.
      if (!seen[w]) {
        seen[w] = true;
        --left;
      }
    });
  }
  return left == 0;
}

}  // namespace savorin::search
