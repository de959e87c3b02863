#include "store/recipe_io/json.h"

#include <algorithm>

#include "store/jet/value_text.h"
#include "store/recipe_io/text_codec.h"

namespace savorin::recipe_io {

namespace {

class Parser {
 public:
  Parser(std::string_view text, const StopFn& stop)
      : s_(text), budget_(work_budget(text.size())), stop_(stop) {}

  bool too_large() const { return too_large_; }

  std::optional<JsonValue> document(std::string* error) {
    JsonValue v;
    if (!value(v, 0)) {
      if (error) *error = "not JSON at character " + std::to_string(at_ + 1) + ": " + why_;
      return std::nullopt;
    }
    skip_space();
    // One value must fill the text: "1 x" reads as the number 1 and is then refused because of the
    // x.
    if (at_ != s_.size()) {
      if (error) *error = "text follows the JSON value at character " + std::to_string(at_ + 1);
      return std::nullopt;
    }
    return v;
  }

 private:
  bool fail(const char* why) {
    why_ = why;
    return false;
  }

  void skip_space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) {
      ++at_;
    }
  }

  bool literal(std::string_view word) {
    if (s_.substr(at_, word.size()) != word) return fail("unknown word");
    at_ += word.size();
    return true;
  }

  // Counts what the tree holds on the heap: strings' own room, and the
  // containers' whole capacity (spare room included) as they grow.
  bool spend(std::size_t bytes) {
    spent_ += bytes;
    if (spent_ > budget_) {
      too_large_ = true;
      return fail("far more values than a text of its size holds in recipe data");
    }
    return true;
  }

  // Appends to a container, counting the room it grows by. While it moves
  // to a larger room it holds the old one and the new one, so both must fit.
  template <typename T>
  bool grow(std::vector<T>& into, T&& item) {
    const std::size_t before = into.capacity();
    if (into.size() == before) {
      const std::size_t next = std::max<std::size_t>(1, 2 * before) * sizeof(T);
      if (!spend(next)) return false;
      spent_ -= next;
    }
    into.push_back(std::move(item));
    spent_ += (into.capacity() - before) * sizeof(T);
    return true;
  }
  static std::size_t heap(const std::string& s) { return s.capacity() > 15 ? s.capacity() : 0; }

  bool value(JsonValue& v, int depth) {
    if (depth > kMaxJsonDepth) return fail("nested too deeply");
    if ((++values_ & 0xFFFF) == 0) stop_if_asked(stop_);
    skip_space();
    if (at_ >= s_.size()) return fail("the text ends early");
    switch (s_[at_]) {
      case '{':
        return object(v, depth);
      case '[':
        return array(v, depth);
      case '"':
        v.type = JsonValue::Type::kString;
        return string(v.text) && spend(heap(v.text));
      case 't':
        v.type = JsonValue::Type::kBool;
        v.boolean = true;
        return literal("true");
      case 'f':
        v.type = JsonValue::Type::kBool;
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number(v);
    }
  }

  bool number(JsonValue& v) {
    const std::size_t start = at_;
    while (at_ < s_.size() &&
           std::string_view("+-0123456789.eE").find(s_[at_]) != std::string_view::npos) {
      ++at_;
    }
    if (at_ == start) return fail("unexpected character");
    v.type = JsonValue::Type::kNumber;
    v.text = std::string(s_.substr(start, at_ - start));
    return spend(heap(v.text));
  }

  // Shifts in four bits per digit: "00e9" gives 0, 0, 14, then 233. On failure it returns -1 and
  // leaves the cursor where it was.
  int hex4() {
    if (at_ + 4 > s_.size()) return -1;
    int v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[at_ + k];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= c - '0';
      } else if (c >= 'a' && c <= 'f') {
        v |= c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        v |= c - 'A' + 10;
      } else {
        return -1;
      }
    }
    at_ += 4;
    return v;
  }

  bool string(std::string& out) {
    ++at_;
    for (;;) {
      if (at_ >= s_.size()) return fail("a string never ends");
      const char c = s_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= s_.size()) return fail("a string never ends");
      const char e = s_[at_++];
      constexpr std::string_view kEscapes = "ntrbf", kMeanings = "\n\t\r\b\f";
      if (const auto k = kEscapes.find(e); k != std::string_view::npos) {
        out.push_back(kMeanings[k]);
        continue;
      }
      if (e != 'u') {
        out.push_back(e);  // \" \\ \/ and, leniently, anything else as itself
        continue;
      }
      int cp = hex4();
      if (cp < 0) return fail("a bad \\u escape");
      // Characters above U+FFFF are written as two escapes. D83D and DE00 give 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600. A half without its partner becomes U+FFFD, since UTF-8 cannot hold
      // a surrogate.
      if (cp >= 0xD800 && cp <= 0xDBFF && s_.substr(at_, 2) == "\\u") {
        at_ += 2;
        const int low = hex4();
        cp = low >= 0xDC00 && low <= 0xDFFF ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00)
                                            : 0xFFFD;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = 0xFFFD;
      }
      jet::append_utf8(out, static_cast<char32_t>(cp));
    }
  }

  // The items of an array or object up to `close`, each read by `item`.
  template <typename Item>
  bool sequence(char close, const char* expected, Item&& item) {
    ++at_;
    for (;;) {
      skip_space();
      // Testing for the closing character before each item allows both an empty list and a
      // trailing comma. After an item without a comma, the loop also comes back here to consume
      // it.
      if (at_ < s_.size() && s_[at_] == close) {
        ++at_;
        return true;
      }
      if (!item()) return false;
      skip_space();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
      } else if (at_ >= s_.size() || s_[at_] != close) {
        return fail(expected);
      }
    }
  }

  bool array(JsonValue& v, int depth) {
    v.type = JsonValue::Type::kArray;
    return sequence(']', "expected , or ] in an array",
                    [&] {
                      JsonValue item;
                      return value(item, depth + 1) && grow(v.items, std::move(item));
                    }) &&
           fitted(v);
  }

  // Spare room of a finished container given back, and no longer counted.
  bool fitted(JsonValue& v) {
    const std::size_t before =
        v.items.capacity() * sizeof(JsonValue) + v.keys.capacity() * sizeof(std::string);
    v.items.shrink_to_fit();
    v.keys.shrink_to_fit();
    spent_ -=
        before - v.items.capacity() * sizeof(JsonValue) - v.keys.capacity() * sizeof(std::string);
    return true;
  }

  bool object(JsonValue& v, int depth) {
    v.type = JsonValue::Type::kObject;
    return sequence('}', "expected , or } in an object",
                    [&] {
                      if (at_ >= s_.size() || s_[at_] != '"') return fail("expected a member name");
                      std::string name;
                      if (!string(name) || !spend(heap(name))) return false;
                      skip_space();
                      if (at_ >= s_.size() || s_[at_] != ':')
                        return fail("expected : after a member name");
                      ++at_;
                      JsonValue item;
                      return value(item, depth + 1) && grow(v.keys, std::move(name)) &&
                             grow(v.items, std::move(item));
                    }) &&
           fitted(v);
  }

  std::string_view s_;
  std::size_t at_ = 0;
  const char* why_ = "";
  std::size_t spent_ = 0;
  const std::size_t budget_;
  std::size_t values_ = 0;
  bool too_large_ = false;
  const StopFn& stop_;
};

}  // namespace

// Searches in order of appearance. The pointer leads into items, so it is good only while that
// vector is unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
  if (type != Type::kObject) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == name) return &items[i];
  }
  return nullptr;
}

std::optional<JsonValue> parse_json(std::string_view text, std::string* error, bool* too_large,
                                    const StopFn& stop) {
  Parser parser(text, stop);
  auto v = parser.document(error);
  if (too_large) *too_large = parser.too_large();
  return v;
}

}  // namespace savorin::recipe_io
