// Feeds arbitrary bytes to the ingredient reader and scaler, whole and line
// by line. Crashes, out-of-bounds reads and hangs are bugs, and so is a
// quantity that is not a finite amount in range, a view that leaves the line,
// a span past its end, a shown line holding "inf" or "nan", and an unreadable
// line shown otherwise than as written.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/ingredients/ingredient_line.h"
#include "store/ingredients/scaling.h"

namespace {

using namespace savorin::ingredients;

[[noreturn]] void fail(const char* why, std::string_view line) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", why, static_cast<int>(line.size()), line.data());
  std::abort();
}

void check_amount(const std::optional<double>& v, std::string_view line) {
  if (v && !(std::isfinite(*v) && *v > 0 && *v <= kMaxQuantity)) fail("amount out of range", line);
}

void check_inside(std::string_view part, std::string_view text, std::string_view line) {
  if (part.empty()) return;
  if (part.data() < text.data() || part.data() + part.size() > text.data() + text.size())
    fail("view outside the line", line);
}

// "inf", "nan" as words of their own, as printf writes them
int words_like_inf(std::string_view s) {
  int n = 0;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::string_view w : {"inf", "nan"}) {
    for (std::size_t at = s.find(w); at != std::string_view::npos; at = s.find(w, at + 1)) {
      bool before = at > 0 && letter(s[at - 1]);
      bool after = at + w.size() < s.size() && letter(s[at + w.size()]);
      n += !before && !after;
    }
  }
  return n;
}

void check_line(std::string_view raw) {
  IngredientLine l = read_line(raw);
  check_amount(l.quantity, raw);
  check_amount(l.quantity_max, raw);
  check_amount(l.size_quantity, raw);
  check_amount(l.alt_quantity, raw);
  if (l.quantity_max && (!l.quantity || *l.quantity_max <= *l.quantity))
    fail("range upside down", raw);
  for (std::string_view part : {l.name, l.descriptor, l.preparation})
    check_inside(part, l.text, raw);
  for (Span s : {l.amount, l.unit_span, l.size_span, l.alt_span})
    if (s.begin > s.end || s.end > l.text.size()) fail("span past the line", raw);
  for (UnitSystem u : {UnitSystem::as_written, UnitSystem::metric, UnitSystem::us}) {
    for (double f : {1.0, 2.0, 0.5, 1.0 / 3, 1000.0, 1e-6}) {
      std::string shown = scale_line(l, f, u);
      if (l.has(kUnreadable) && shown != l.text) fail("unreadable line changed", raw);
      if (shown.size() > l.text.size() + 64 && shown != l.text)
        fail("shown line grew too much", raw);
      if (shown != l.text && words_like_inf(shown) > words_like_inf(l.text))
        fail("inf or nan shown", raw);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_line(in);
  for_each_line(in, [](std::string_view line) { check_line(line); });
  if (auto s = recipe_servings(in); s && !(*s > 0 && *s <= kMaxServings))
    fail("servings out of range", in);
  return 0;
}
