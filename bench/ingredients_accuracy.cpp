// The ingredient reader's accuracy on labelled ingredient lines.
//
//   savorin-bench-ingredients-accuracy FILE.csv... [--show-misses N [--what
//   all|quantity|unit|name]]
//
// Each CSV has a header with at least the columns input, name, quantity, unit
// (the shape of the labelled sets published with strangetom/ingredient-parser).
// Rows without a labelled name are unlabelled and skipped. A fifth of the
// rows, chosen by a hash of the line, are held out: they were never looked at
// while the reader's rules were tuned (--show-misses lists the others only),
// and their figures are printed apart.
//
// Scoring, per labelled line:
//   quantity  the first labelled amount ("1#1$2" = 1 1/2, "#1$4" = 1/4, "2-3" a
//             range, "Two" a word) against quantity and quantity_max, within 1e-6;
//             no labelled amount must give no quantity.
//   unit      the labels list every unit of a line ("ounce can" for "1 (14 ounce) can"),
//             so ours is right when it is one of them ("fl oz" read as one); a count
//             without a unit is measured by the amount written after it ("(about 6
//             pounds)"). Labels of no unit, or only size words ("large"), want none; a
//             labelled unit this reader does not know ("recipe", "rib") is a miss.
//   name      the labelled name and ours, lower case, punctuation dropped, words
//             singular ("tomatoes" = "tomato"): "exact" when equal, "contains"
//             when every labelled word is in ours and ours has at most two more.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/ingredients/ingredient_line.h"

using namespace savorin::ingredients;

namespace {

std::vector<std::vector<std::string>> read_csv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < s.size() && s[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !row.empty()) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// "1#1$2" 1.5, "#3$4" 0.75, "2.5", "Two"
bool label_amount(const std::string& s, double& v) {
  static const char* kWords[] = {"a",   "an",    "one",   "two",  "three", "four",   "five",
                                 "six", "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  static const double kValues[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::string l;
  for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < std::size(kWords); ++i)
    if (l == kWords[i]) {
      v = kValues[i];
      return true;
    }
  std::size_t hash = s.find('#');
  std::size_t dollar = s.find('$');
  char* end = nullptr;
  if (hash != std::string::npos && dollar != std::string::npos && dollar > hash) {
    double whole = hash == 0 ? 0 : std::strtod(s.substr(0, hash).c_str(), &end);
    double num = std::strtod(s.substr(hash + 1, dollar - hash - 1).c_str(), &end);
    double den = std::strtod(s.substr(dollar + 1).c_str(), &end);
    if (den == 0) return false;
    v = whole + num / den;
    return true;
  }
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

bool label_range(const std::string& tok, double& lo, double& hi, bool& range) {
  range = false;
  std::size_t dash = tok.find('-', 1);
  if (dash != std::string::npos) {
    if (!label_amount(tok.substr(0, dash), lo) || !label_amount(tok.substr(dash + 1), hi))
      return false;
    range = true;
    return true;
  }
  return label_amount(tok, lo);
}

std::string singular(std::string w) {
  if (w.size() > 4 && w.ends_with("ves")) return w.substr(0, w.size() - 3) + "f";
  if (w.size() > 4 && w.ends_with("ies")) return w.substr(0, w.size() - 3) + "y";
  if (w.size() > 4 && (w.ends_with("oes") || w.ends_with("ches") || w.ends_with("shes")))
    return w.substr(0, w.size() - 2);
  if (w.size() > 3 && w.back() == 's' && !w.ends_with("ss")) return w.substr(0, w.size() - 1);
  return w;
}

std::vector<std::string> name_words(std::string_view s) {
  std::string clean;
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u >= 0x80)
      clean += static_cast<char>(std::tolower(u));
    else
      clean += ' ';
  }
  std::vector<std::string> out;
  for (auto& w : words(clean)) out.push_back(singular(w));
  return out;
}

struct Score {
  long lines = 0, quantity = 0, unit = 0, name_exact = 0, name_contains = 0;
  void print(const std::string& part) const {
    auto pct = [&](long n) { return lines ? 100.0 * n / lines : 0.0; };
    std::printf("ingredients_accuracy_%s_lines: %ld\n", part.c_str(), lines);
    std::printf("ingredients_accuracy_%s_quantity_pct: %.2f\n", part.c_str(), pct(quantity));
    std::printf("ingredients_accuracy_%s_unit_pct: %.2f\n", part.c_str(), pct(unit));
    std::printf("ingredients_accuracy_%s_name_exact_pct: %.2f\n", part.c_str(), pct(name_exact));
    std::printf("ingredients_accuracy_%s_name_contains_pct: %.2f\n", part.c_str(),
                pct(name_contains));
  }
};

// Words the labels put among units that say a size, not a measure.
bool size_word(const std::string& w) {
  std::string l;
  for (char c : w) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* s : {"small", "medium", "large", "thick", "thin", "heaped", "heaping",
                        "generous", "good", "scant", "level", "big"})
    if (l == s) return true;
  return false;
}

bool held_out(const std::string& line) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
  return h % 5 == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  int show = 0;
  std::string show_what = "all";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--show-misses" && i + 1 < argc)
      show = std::atoi(argv[++i]);
    else if (a == "--what" && i + 1 < argc)
      show_what = argv[++i];
    else
      files.push_back(a);
  }
  Score tuning, held;
  for (const std::string& f : files) {
    auto rows = read_csv(f);
    if (rows.empty()) continue;
    int ci = -1, cn = -1, cq = -1, cu = -1;
    for (std::size_t k = 0; k < rows[0].size(); ++k) {
      if (rows[0][k] == "input") ci = static_cast<int>(k);
      if (rows[0][k] == "name") cn = static_cast<int>(k);
      if (rows[0][k] == "quantity") cq = static_cast<int>(k);
      if (rows[0][k] == "unit") cu = static_cast<int>(k);
    }
    if (ci < 0 || cn < 0 || cq < 0 || cu < 0) {
      std::fprintf(stderr, "%s: no input/name/quantity/unit columns\n", f.c_str());
      return 1;
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const auto& row = rows[r];
      int need = std::max(std::max(ci, cn), std::max(cq, cu));
      if (static_cast<int>(row.size()) <= need) continue;
      const std::string& input = row[ci];
      const std::string& lname = row[cn];
      if (lname.empty()) continue;  // unlabelled
      bool hold = held_out(input);
      Score& s = hold ? held : tuning;
      IngredientLine l = read_line(input);
      ++s.lines;
      // quantity
      auto qs = words(row[cq]);
      bool q_ok;
      double lo = 0, hi = 0;
      bool range = false;
      if (qs.empty() || !label_range(qs[0], lo, hi, range)) {
        q_ok = !l.quantity;
      } else {
        q_ok =
            l.quantity && std::fabs(*l.quantity - lo) < 1e-6 &&
            (range ? (l.quantity_max && std::fabs(*l.quantity_max - hi) < 1e-6) : !l.quantity_max);
      }
      s.quantity += q_ok;
      // unit
      std::vector<Unit> wanted;
      bool unknown = false;
      auto uw = words(row[cu]);
      for (std::size_t k = 0; k < uw.size(); ++k) {
        if (k + 1 < uw.size()) {
          if (auto u = find_unit(uw[k] + " " + uw[k + 1]); u && unit_kind(*u) == UnitKind::volume) {
            wanted.push_back(*u);  // "fl oz"
            ++k;
            continue;
          }
        }
        if (auto u = find_unit(uw[k]))
          wanted.push_back(*u);
        else if (!size_word(uw[k]))
          unknown = true;
      }
      bool u_ok;
      // a count without a unit is measured by what is written after it: "(about 6 pounds)"
      Unit ours = l.unit;
      if (ours == Unit::none)
        ours = l.alt_quantity ? l.alt_unit : l.size_quantity ? l.size_unit : Unit::none;
      if (wanted.empty()) {
        u_ok = !unknown && (ours == Unit::none || ours == Unit::small || ours == Unit::medium ||
                            ours == Unit::large);
      } else {
        u_ok = std::find(wanted.begin(), wanted.end(), ours) != wanted.end();
      }
      s.unit += u_ok;
      // name
      auto lw = name_words(lname);
      auto ow = name_words(l.name);
      bool exact = lw == ow;
      std::multiset<std::string> have(ow.begin(), ow.end());
      bool contains = !lw.empty();
      for (const auto& w : lw) {
        auto it = have.find(w);
        if (it == have.end()) {
          contains = false;
          break;
        }
        have.erase(it);
      }
      // our name may hold at most two words the label left out ("finely", "chopped")
      contains = contains && have.size() <= 2;
      s.name_exact += exact;
      s.name_contains += contains;
      if (show > 0 && !hold) {
        bool miss = (show_what == "all" && (!q_ok || !u_ok || !contains)) ||
                    (show_what == "quantity" && !q_ok) || (show_what == "unit" && !u_ok) ||
                    (show_what == "name" && !contains);
        if (miss) {
          --show;
          std::printf("MISS %s | label q=[%s] u=[%s] n=[%s] | ours q=%s-%s u=%s n=[%s]\n",
                      input.c_str(), row[cq].c_str(), row[cu].c_str(), lname.c_str(),
                      l.quantity ? std::to_string(*l.quantity).c_str() : "-",
                      l.quantity_max ? std::to_string(*l.quantity_max).c_str() : "-",
                      std::string(unit_name(l.unit)).c_str(), std::string(l.name).c_str());
        }
      }
    }
  }
  tuning.print("tuning");
  held.print("held_out");
  return 0;
}
