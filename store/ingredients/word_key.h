#pragma once
// The form written words are compared in: ASCII letters in lower case, periods
// dropped, one blank between words, no blank at either end.
#include <cstddef>
#include <string_view>

namespace savorin::ingredients {

// Writes into buf (cap bytes); an empty view when the key does not fit.
inline std::string_view word_key(std::string_view word, char* buf, std::size_t cap) {
  std::size_t n = 0;
  bool blank = false;
  for (char c : word) {
    if (c == '.') continue;
    if (c == ' ' || c == '\t') {
      blank = n > 0;
      continue;
    }
    if (blank) {
      if (n == cap) return {};
      buf[n++] = ' ';
      blank = false;
    }
    if (n == cap) return {};
    buf[n++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {buf, n};
}

}  // namespace savorin::ingredients
