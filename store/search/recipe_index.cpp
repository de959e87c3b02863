/*
 * Builds the word index of the recipes and answers searches from it. Each Builder cuts recipe
 * fields into forms, numbers them in its own WordTable and turns them, part by part, into sorted
 * postings that may go to a spill file. Join then fixes the recipes' numbers, merges the builders'
 * forms with those of an optional base index into one sorted vocabulary and counts the postings
 * per form; only after that can names, bookmarks and postings be streamed out, by finish() or
 * another caller. A search halves the sorted forms, turns the postings of the matching ones into
 * bitmaps and ands these together.
 */
#include "store/search/recipe_index.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <queue>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "store/file_io.h"
#include "store/recipe_bas.h"
#include "store/search/text_fold.h"

namespace savorin::search {
namespace {

// A quick hash of a short word, eight bytes at a time. With `padded`, the
// word may be read in whole eight-byte loads (Token::kPadding bytes follow
// it); both ways give the same hash.
template <bool padded>
std::uint32_t hash_word(std::string_view w) {
  // The length goes into the seed because the tail is filled up with zeros: a short word and the
  // same word followed by a zero byte load the same tail and differ only here.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ w.size();
  std::size_t i = 0;
  for (; i + 8 <= w.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, w.data() + i, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  if (i < w.size()) {
    if constexpr (padded) {
      std::memcpy(&tail, w.data() + i, 8);
      // The load also took bytes past the word's end, which must not reach the hash. With 3 bytes
      // left the shift is 64 - 24 = 40, so the low 24 bits stay, which on a little-endian machine
      // are the word's own bytes. The test above leaves 1 to 7 bytes here, so the shift is never
      // the undefined 64.
      tail &= ~std::uint64_t{0} >> (64 - 8 * (w.size() - i));
    } else {
      for (std::size_t k = 0; i < w.size(); ++i, k += 8)
        tail |= std::uint64_t{static_cast<unsigned char>(w[i])} << k;
    }
  }
  h = (h ^ tail) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Distinct strings numbered in the order first seen, in one arena: an open
// hash table of numbers, for interning millions of short words quickly.
class WordTable {
 public:
  // The number of slots must stay a power of two, since intern() and grow() reduce a hash to a
  // slot with a mask.
  WordTable() : slots_(1024, 0) {}

  std::uint32_t size() const { return static_cast<std::uint32_t>(hashes_.size()); }
  // The view points into arena_, which a later new word may move, so it must not be held across a
  // call of intern().
  std::string_view word(std::uint32_t id) const {
    return std::string_view(arena_).substr(offsets_[id], offsets_[id + 1] - offsets_[id]);
  }

  // The number of `w`, and whether it was new. With `padded`, eight bytes
  // after `w` may be read.
  template <bool padded = false>
  std::pair<std::uint32_t, bool> intern(std::string_view w) {
    const std::uint32_t h = hash_word<padded>(w);
    const std::size_t mask = slots_.size() - 1;
    // Probes slot after slot from the hash's own. The walk ends because grow() keeps at least half
    // of the slots empty, and nothing is ever removed, so an empty slot proves the word is new.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) {
        const std::uint32_t id = size();
        slots_[i] = id + 1;
        hashes_.push_back(h);
        arena_.append(w);
        offsets_.push_back(static_cast<std::uint32_t>(arena_.size()));
        // The 513th word in 1024 slots makes 1026 > 1024 and doubles the table.
        if (hashes_.size() * 2 > slots_.size()) grow();
        return {id, true};
      }
      // The whole 32-bit hash is compared first, so that words which merely landed in neighbouring
      // slots are passed over without touching the arena.
      if (hashes_[slot - 1] == h) {
        const std::uint32_t id = slot - 1;
        const std::size_t len = offsets_[id + 1] - offsets_[id];
        if (len == w.size() && std::memcmp(arena_.data() + offsets_[id], w.data(), len) == 0)
          return {id, false};
      }
    }
  }

  std::size_t memory_bytes() const {
    return arena_.capacity() + (offsets_.capacity() + hashes_.capacity() + slots_.capacity()) * 4;
  }

 private:
  // Places the numbers again from the stored hashes. The words are known to be distinct, so none
  // has to be read or compared, and their numbers stay as they were.
  void grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < size(); ++id) {
      std::size_t i = hashes_[id] & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = id + 1;
    }
    slots_ = std::move(slots);
  }

  std::string arena_;
  // One entry more than there are words: word id lies from offsets_[id] to offsets_[id + 1], and
  // the leading 0 makes this hold for the first word too.
  std::vector<std::uint32_t> offsets_{0};
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint32_t> slots_;  // id + 1, 0 for empty
};

// Bitmap words of 64 bits needed for so many recipes, rounded up: 64 recipes take 1, 65 take 2,
// none take 0.
std::size_t words_for(std::size_t recipes) {
  return (recipes + 63) / 64;
}

}  // namespace

struct RecipeIndex::Builder::Impl {
  struct Part {
    std::size_t number = 0;
    std::string names;
    std::vector<std::uint32_t> name_offsets{0};
    std::vector<jet::Bookmark> bookmarks;
    // While the part is filled: each recipe's distinct forms (numbers in
    // `words`), one after another, recipe r's ending at form_ends[r]. Once
    // sealed: for each form the part holds, in the forms' byte order, its
    // number, its count of recipes and those recipes (from 0 in the part);
    // in the spill file at `spilled_at` when `spilled`.
    std::vector<std::uint32_t> forms;
    std::vector<std::uint32_t> form_ends;
    // Set when the part is sealed, because form_ends, which gave the count until then, is freed at
    // that moment.
    std::uint32_t recipes = 0;
    std::uint64_t sealed_size = 0;  // of `forms`, in numbers
    bool sealed = false;
    bool spilled = false;
    std::uint64_t spilled_at = 0;
    std::uint64_t text_bytes = 0;
  };

  // The spill file belongs to the builder from spill_to() on; whoever reads a spilled part must do
  // so while the builder lives.
  ~Impl() {
    if (spill_fd >= 0) ::close(spill_fd);
  }

  WordTable words;
  // Per form: the last recipe (by serial) that listed it, so each recipe
  // lists a form once; the postings of the sealed parts; room for sealing.
  std::vector<std::uint32_t> last_recipe;
  // Only counts, not the recipes themselves: for each form number, how many recipes of all sealed
  // parts list it. Join adds them up to lay out the posting offsets before any posting is read.
  std::vector<std::uint32_t> postings;
  // All zeros between two calls of seal_last(), which relies on that when it starts counting.
  std::vector<std::uint32_t> scratch;
  // Raised before a recipe's first field is scanned, so the first recipe has 1 and a 0 in
  // last_recipe means not listed yet. It runs on through all parts, so nothing has to be reset
  // when a new part begins.
  std::uint32_t serial = 0;
  std::vector<Part> parts;
  detail::Token token;
  int spill_fd = -1;
  bool spill_full = false;
  std::uint64_t spill_end = 0;

  void add_field(Part& part, std::string_view text) {
    part.text_bytes += text.size();
    detail::scan_tokens<false>(text, token, [&](const detail::Token& tok) {
      const std::string_view folded = tok.folded();
      // A token gives one form for each of its starts, running from there to the token's end:
      // "abcd" with starts 0 and 2 gives "abcd" and "cd". A search for the beginning of a form
      // thus also finds text inside a word. Each form ends where the token ends, so the padding
      // that intern<true> may read follows all of them.
      for (std::uint32_t s : tok.starts) {
        const auto [id, added] = words.intern<true>(folded.substr(s));
        if (added) last_recipe.push_back(0);
        if (last_recipe[id] != serial) {
          last_recipe[id] = serial;
          part.forms.push_back(id);
        }
      }
    });
  }

  // Turns the last part's word lists into its postings, form by form in
  // the forms' order, and moves them to the spill file if there is one.
  void seal_last() {
    // A counting sort by form. With forms 5, 2 in recipe 0 and 5 in recipe 1, and form 2 first in
    // byte order, the result is 2, 1, 0, then 5, 2, 0, 1: number, count, recipes. Its size is 2 *
    // 2 + 3 = 7.
    if (parts.empty() || parts.back().sealed) return;
    Part& part = parts.back();
    // scratch: per form, its recipes in the part, then where its next goes.
    if (scratch.size() < words.size()) scratch.resize(words.size(), 0);
    if (postings.size() < words.size()) postings.resize(words.size(), 0);
    std::vector<std::uint32_t> distinct;
    for (std::uint32_t id : part.forms) {
      if (scratch[id]++ == 0) distinct.push_back(id);
    }
    // The order is by the forms' bytes, not by their numbers, which differ from builder to
    // builder. Join::postings() merges the parts in one pass and depends on this order.
    std::sort(distinct.begin(), distinct.end(),
              [&](std::uint32_t x, std::uint32_t y) { return words.word(x) < words.word(y); });
    std::vector<std::uint32_t> sealed(2 * distinct.size() + part.forms.size());
    std::uint32_t k = 0;
    for (std::uint32_t id : distinct) {
      const std::uint32_t count = scratch[id];
      sealed[k] = id;
      sealed[k + 1] = count;
      postings[id] += count;
      // From a count, the entry becomes the place of the form's first recipe, just behind its
      // number and count.
      scratch[id] = k + 2;
      k += 2 + count;
    }
    std::size_t f = 0;
    // Recipes are visited in rising order, so each form's list comes out ascending without a sort.
    // A recipe without forms has the same end as the one before it and simply adds nothing.
    for (std::uint32_t r = 0; r < part.form_ends.size(); ++r) {
      for (; f < part.form_ends[r]; ++f) sealed[scratch[part.forms[f]]++] = r;
    }
    // Clears only the entries this part used, so a small part costs little even when the
    // vocabulary is large.
    for (std::uint32_t id : distinct) scratch[id] = 0;
    part.recipes = static_cast<std::uint32_t>(part.form_ends.size());
    // Assigning a new vector gives the memory back, which clear() would not.
    part.form_ends = std::vector<std::uint32_t>();
    part.forms = std::move(sealed);
    part.sealed_size = part.forms.size();
    part.sealed = true;
    if (spill_fd < 0 || spill_full) return;
    const std::size_t bytes = part.forms.size() * sizeof(std::uint32_t);
    // After a failed write spill_end stays put and the part keeps its numbers in memory, so Reader
    // finds them there. Parts spilled earlier remain readable in the file.
    if (!write_at(spill_fd, part.forms.data(), bytes, spill_end)) {
      spill_full = true;  // a full disk: the rest stays in memory
      return;
    }
    part.spilled = true;
    part.spilled_at = spill_end;
    spill_end += bytes;
    part.forms = std::vector<std::uint32_t>();
  }

  // A sealed part's numbers, read in order.
  class Reader {
   public:
    // Keeps a reference to the part, which must neither move nor go away while it is read. A
    // spilled part is read through at most 2048 numbers (8 KB), so many parts can be open side by
    // side.
    Reader(const Impl& builder, const Part& part) : fd_(builder.spill_fd), part_(part) {
      if (part.spilled) buffer_.resize(std::min<std::uint64_t>(part.sealed_size, 2048));
    }
    // False at the end, or when the spill file cannot be read.
    bool next(std::uint32_t& v) {
      if (done_ == part_.sealed_size) return false;
      if (!part_.spilled) {
        v = part_.forms[done_++];
        return true;
      }
      // The second test is for the first call, when the buffer has its size but no content yet. A
      // part of 5000 numbers is read as 2048, 2048 and 904; the short last piece never reaches the
      // buffer's end, as done_ stops the reading before that.
      if (held_ == buffer_.size() || (held_ == 0 && !filled_)) {
        const std::size_t n = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer_.size(), part_.sealed_size - done_));
        if (!read_at(fd_, buffer_.data(), n * sizeof(std::uint32_t),
                     part_.spilled_at + done_ * sizeof(std::uint32_t))) {
          // Lets the caller tell a failed read from the plain end of the part, since next()
          // returns false for both.
          failed_ = true;
          return false;
        }
        held_ = 0;
        filled_ = true;
      }
      v = buffer_[held_++];
      ++done_;
      return true;
    }
    bool failed() const { return failed_; }

   private:
    int fd_;
    const Part& part_;
    std::vector<std::uint32_t> buffer_;
    std::size_t held_ = 0;
    bool filled_ = false;
    std::uint64_t done_ = 0;
    bool failed_ = false;
  };
};

RecipeIndex::Builder::Builder() : impl_(std::make_unique<Impl>()) {}
// Defined here because a unique_ptr can only delete Impl where its definition is known.
RecipeIndex::Builder::~Builder() = default;
RecipeIndex::Builder::Builder(Builder&&) noexcept = default;
RecipeIndex::Builder& RecipeIndex::Builder::operator=(Builder&&) noexcept = default;

void RecipeIndex::Builder::begin_part(std::size_t part) {
  // Only the newest part is ever open. The very last one is sealed by Join, as no further
  // begin_part() comes to do it.
  impl_->seal_last();
  impl_->parts.emplace_back();
  impl_->parts.back().number = part;
}

void RecipeIndex::Builder::spill_to(int fd) {
  // Takes ownership of `fd` even when it throws, so the caller must not close it in either case.
  // It has to come before the first part.
  if (!impl_->parts.empty() || impl_->spill_fd >= 0) {
    ::close(fd);
    throw std::logic_error("spill_to after the first part");
  }
  impl_->spill_fd = fd;
  impl_->spill_full = false;
  impl_->spill_end = 0;
}

void RecipeIndex::Builder::add_recipe(std::string_view name, std::string_view author,
                                      std::string_view ingredients, std::string_view instructions,
                                      jet::Bookmark bookmark) {
  if (impl_->parts.empty()) throw std::logic_error("add_recipe before begin_part");
  Builder::Impl::Part& part = impl_->parts.back();
  // One serial for all four fields, so a form that stands both in the name and in the ingredients
  // is listed once for this recipe.
  ++impl_->serial;
  for (std::string_view field : {name, author, ingredients, instructions})
    impl_->add_field(part, field);
  part.form_ends.push_back(static_cast<std::uint32_t>(part.forms.size()));
  // Only the kept name is trimmed. The offset is taken afterwards, so it matches what was really
  // appended.
  part.names += trim_spaces(std::string(name));
  part.name_offsets.push_back(static_cast<std::uint32_t>(part.names.size()));
  part.bookmarks.push_back(bookmark);
}

namespace {

// The largest value, so that it also sorts behind every real rank: Join::postings() uses it for a
// side that has run out and takes the smaller of the two.
constexpr std::uint32_t kDropped = std::numeric_limits<std::uint32_t>::max();

// Goes through a stretch of a base index's mapping in order and gives the
// pages left behind back, so that reading all of it never holds all of it.
// Nothing for an index in memory.
class PagesBehind {
 public:
  PagesBehind(bool mapped, const void* begin) : mapped_(mapped), done_(page_of(begin)) {}
  // Everything before `at` must be done with. The page holding `at` itself is kept, since the
  // address is rounded down. A step backwards, as when base categories come in another order, does
  // nothing.
  void passed(const void* at) {
    if (!mapped_) return;
    const std::uintptr_t to = page_of(at);
    if (to <= done_ || to - done_ < kStep) return;
    ::madvise(reinterpret_cast<void*>(done_), to - done_, MADV_DONTNEED);
    done_ = to;
  }

 private:
  // Pages are given back by the megabyte, so that a call after every form or name does not become
  // a system call each time.
  static constexpr std::uintptr_t kStep = std::uintptr_t{1} << 20;
  static std::uintptr_t page_of(const void* p) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
  }
  bool mapped_;
  std::uintptr_t done_;
};

}  // namespace

struct RecipeIndex::Join::State {
  std::vector<Builder> builders;
  // Each builder's form numbers as ranks in the sorted forms.
  std::vector<std::vector<std::uint32_t>> to_all;
  // The parts in numbering order, and the number of each one's first recipe.
  std::vector<std::pair<std::size_t, Builder::Impl::Part*>> ordered;
  std::vector<std::uint32_t> first_recipe;
  // The base index, its recipes' new numbers (kDropped for those of a
  // category read again or gone), its forms' ranks (kDropped for a form left
  // with no recipe), and whether the new numbers keep the base's order.
  std::shared_ptr<const RecipeIndex> base;
  std::vector<std::uint32_t> base_recipe;
  std::vector<std::uint32_t> base_rank;
  bool base_in_order = true;
  bool base_mapped = false;
  // Where each category's recipes come from: a stretch of the base's
  // recipes, or parts (indexes into `ordered`).
  struct Source {
    std::size_t base_category = kNotFromBase;
    std::size_t first_part = 0, end_part = 0;
  };
  std::vector<Source> sources;
  std::size_t names_size = 0;
  std::uint32_t recipes = 0;
};

RecipeIndex::Join::Join(std::vector<Builder>& builders,
                        const std::vector<CategoryParts>& categories, const jet::CommitMark& mark,
                        const std::string& problem, std::shared_ptr<const RecipeIndex> base)
    : index_(new RecipeIndex()), state_(std::make_unique<State>()) {
  // Works in a fixed order: seal and number the recipes, count what the base's forms keep, merge
  // the vocabularies, then sum the postings per form. Names, bookmarks and postings are not copied
  // here; the streaming methods give them later from the builders and the base, which is why both
  // are held in the state.
  RecipeIndex& index = *index_;
  index.storage_ = std::make_unique<Storage>();
  Storage& st = *index.storage_;
  index.mark_ = mark;
  index.problem_ = problem;
  State& s = *state_;
  s.builders = std::move(builders);
  builders.clear();
  // The caller gets back as many new, empty builders as it gave. A moved-from one would have no
  // Impl and could not be used again.
  builders.resize(s.builders.size());
  for (Builder& b : s.builders) b.impl_->seal_last();
  s.base = std::move(base);
  const RecipeIndex* old = s.base.get();
  const bool mapped = old && old->mapping_;
  s.base_mapped = mapped;

  std::vector<State::Source>& sources = s.sources;
  // Parts by their number, whichever builder made them. The pointers stay good because no builder
  // begins another part from here on.
  std::unordered_map<std::size_t, std::pair<std::size_t, Builder::Impl::Part*>> parts;
  for (std::size_t b = 0; b < s.builders.size(); ++b) {
    for (Builder::Impl::Part& p : s.builders[b].impl_->parts) parts[p.number] = {b, &p};
  }
  if (old) s.base_recipe.assign(old->recipe_count(), kDropped);
  index.category_first_.push_back(0);
  std::uint32_t recipes = 0;
  std::size_t names_size = 0;
  std::uint32_t last_base = 0;
  for (const CategoryParts& c : categories) {
    index.categories_.push_back(c.name);
    st.prints.push_back(c.print);
    State::Source source;
    if (c.from_base != kNotFromBase) {
      // A category comes either whole from the base or from parts, never from both.
      if (!old || c.from_base >= old->category_count() || !c.parts.empty())
        throw std::logic_error("a category taken from no base");
      source.base_category = c.from_base;
      for (std::uint32_t r = old->category_first(c.from_base); r < old->category_end(c.from_base);
           ++r) {
        // Taking the base's categories in another order than it had them makes its ascending lists
        // come out unsorted once renumbered; postings() then has to sort each one.
        if (r < last_base) s.base_in_order = false;
        last_base = r;
        s.base_recipe[r] = recipes++;
        names_size += old->recipe_name(r).size();
      }
      index.text_bytes_ += c.print.text_bytes;
    } else {
      std::uint64_t text = 0;
      source.first_part = s.ordered.size();
      for (std::size_t number : c.parts) {
        auto it = parts.find(number);
        // A listed number that no builder began adds no recipes.
        if (it == parts.end()) continue;
        s.ordered.push_back(it->second);
        s.first_recipe.push_back(recipes);
        recipes += it->second.second->recipes;
        names_size += it->second.second->names.size();
        text += it->second.second->text_bytes;
      }
      source.end_part = s.ordered.size();
      index.text_bytes_ += text;
      st.prints.back().text_bytes = text;
    }
    sources.push_back(source);
    // The end of this category is the start of the next, so the list has one entry more than there
    // are categories, and an empty category repeats the number.
    index.category_first_.push_back(recipes);
  }
  if (s.ordered.size() != parts.size())
    throw std::logic_error("a part begun belongs to no category");
  s.names_size = names_size;
  s.recipes = recipes;

  // The base's forms that keep a recipe, and how many they keep: each form's
  // recipes are ascending, so those of the base's categories read again or
  // gone are found by halving.
  std::vector<std::uint32_t> base_count;
  if (old) {
    // Neighbouring dropped recipes are joined into half-open ranges, usually few, so that each
    // form needs two searches per range instead of a look at every posting. With recipes 1 and 2
    // dropped the range is 1 to 3; a form listed in 0, 2, 3 loses one and keeps 2.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> dropped;
    for (std::uint32_t r = 0; r < s.base_recipe.size(); ++r) {
      if (s.base_recipe[r] != kDropped) continue;
      if (!dropped.empty() && dropped.back().second == r) {
        ++dropped.back().second;
      } else {
        dropped.push_back({r, r + 1});
      }
    }
    const std::size_t forms = old->form_offsets_.size() - 1;
    base_count.assign(forms, 0);
    PagesBehind behind(mapped, old->postings_.data());
    for (std::size_t f = 0; f < forms; ++f) {
      const std::uint32_t* first = old->postings_.data() + old->posting_offsets_[f];
      const std::uint32_t* end = old->postings_.data() + old->posting_offsets_[f + 1];
      auto n = static_cast<std::uint32_t>(end - first);
      for (const auto& [from, to] : dropped) {
        const std::uint32_t* lo = std::lower_bound(first, end, from);
        n -= static_cast<std::uint32_t>(std::lower_bound(lo, end, to) - lo);
      }
      base_count[f] = n;
      behind.passed(end);
    }
  }

  // One vocabulary, sorted: the builders' forms and the base's, merged;
  // each builder's numbers and each base form mapped onto it.
  WordTable all;
  s.to_all.resize(s.builders.size());
  for (std::size_t b = 0; b < s.builders.size(); ++b) {
    const WordTable& words = s.builders[b].impl_->words;
    s.to_all[b].resize(words.size());
    for (std::uint32_t id = 0; id < words.size(); ++id)
      s.to_all[b][id] = all.intern(words.word(id)).first;
  }
  std::vector<std::uint32_t> order(all.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return all.word(a) < all.word(b); });
  std::vector<std::uint32_t> rank(all.size());
  const std::size_t base_forms = base_count.size();
  s.base_rank.assign(base_forms, kDropped);
  // Reserved for the case that no form is shared, the most there can be.
  st.form_offsets.reserve(order.size() + base_forms + 1);
  st.form_offsets.push_back(0);
  std::vector<std::uint32_t>& offsets = st.posting_offsets;
  offsets.reserve(order.size() + base_forms + 1);
  offsets.push_back(0);
  {
    PagesBehind behind(mapped, old ? old->forms_.data() : nullptr);
    std::size_t i = 0, j = 0;
    auto base_form = [&](std::size_t f) {
      return old->forms_.substr(old->form_offsets_[f],
                                old->form_offsets_[f + 1] - old->form_offsets_[f]);
    };
    // Merges two sorted lists. A form on both sides passes through both branches below and gets
    // one rank; base forms that lost all their recipes are skipped and get none.
    for (;;) {
      while (j < base_forms && base_count[j] == 0) ++j;
      if (i == order.size() && j == base_forms) break;
      const auto r = static_cast<std::uint32_t>(st.form_offsets.size() - 1);
      std::string_view form;
      std::uint32_t count = 0;
      const int cmp = i == order.size() ? 1
                      : j == base_forms ? -1
                                        : all.word(order[i]).compare(base_form(j));
      if (cmp <= 0) {
        form = all.word(order[i]);
        rank[order[i++]] = r;
      }
      if (cmp >= 0) {
        form = base_form(j);
        s.base_rank[j] = r;
        count = base_count[j++];
        behind.passed(form.data());
      }
      st.forms.append(form);
      // Entry r + 1 of the posting offsets holds for now the base's count of form r; the builders'
      // counts are added below and the sums are formed last.
      st.form_offsets.push_back(static_cast<std::uint32_t>(st.forms.size()));
      offsets.push_back(count);
    }
  }
  for (auto& map : s.to_all) {
    // From here on a builder's form number leads straight to the rank in the joined vocabulary, so
    // the builders' own words are no longer needed and are freed next.
    for (std::uint32_t& id : map) id = rank[id];
  }
  for (Builder& b : s.builders) {
    b.impl_->words = WordTable();
    b.impl_->last_recipe = std::vector<std::uint32_t>();
  }

  // The count of postings per form.
  for (std::size_t b = 0; b < s.builders.size(); ++b) {
    const std::vector<std::uint32_t>& counts = s.builders[b].impl_->postings;
    for (std::uint32_t id = 0; id < counts.size(); ++id) offsets[s.to_all[b][id] + 1] += counts[id];
    s.builders[b].impl_->postings = std::vector<std::uint32_t>();
  }
  // Turns counts into offsets. If form 0 has 2 recipes from the base and 1 from a part, and form 1
  // has 3 from parts, then 0, 3, 3 becomes 0, 3, 6.
  for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] += offsets[i - 1];
  // The spans are set already, since postings() checks its lists against the offsets. Sections
  // that finish() fills later need to be viewed again.
  index.view_storage();
}

RecipeIndex::Join::~Join() = default;

// Each source's recipes in turn: `base` with the base's recipes first..end,
// `part` with each part.
template <typename Base, typename Part>
static void each_source(const RecipeIndex::Join::State& s, Base&& base, Part&& part) {
  for (const auto& source : s.sources) {
    if (source.base_category != RecipeIndex::kNotFromBase) {
      base(s.base->category_first(source.base_category),
           s.base->category_end(source.base_category));
      continue;
    }
    for (std::size_t k = source.first_part; k < source.end_part; ++k) part(*s.ordered[k].second);
  }
}

// Gives each source's stretch of a section in turn: the base's `in_base`
// (first, end) of its `section`, or a part's `of_part`.
template <typename T, typename InBase, typename OfPart>
static bool each_stretch(const RecipeIndex::Join::State& s, std::span<const T> section,
                         InBase&& in_base, OfPart&& of_part,
                         const std::function<bool(std::span<const T>)>& emit) {
  PagesBehind behind(s.base_mapped, section.data());
  // Once `emit` has returned false it is not called again, though the walk over the sources still
  // runs to its end.
  bool ok = true;
  each_source(
      s,
      [&](std::uint32_t first, std::uint32_t end) {
        const auto [from, to] = in_base(first, end);
        ok = ok && emit(section.subspan(from, to - from));
        behind.passed(section.data() + to);
      },
      [&](const RecipeIndex::Builder::Impl::Part& part) { ok = ok && emit(of_part(part)); });
  return ok;
}

bool RecipeIndex::Join::names(const std::function<bool(std::span<const char>)>& emit) const {
  const RecipeIndex* old = state_->base.get();
  return each_stretch<char>(
      *state_, old ? std::span<const char>(old->names_) : std::span<const char>(),
      [&](std::uint32_t first, std::uint32_t end) {
        return std::pair<std::size_t, std::size_t>(old->name_offsets_[first],
                                                   old->name_offsets_[end]);
      },
      [](const Builder::Impl::Part& part) { return std::span<const char>(part.names); }, emit);
}

bool RecipeIndex::Join::name_offsets(
    const std::function<bool(std::span<const std::uint32_t>)>& emit) const {
  const State& s = *state_;
  const RecipeIndex* old = s.base.get();
  PagesBehind behind(old && old->mapping_, old ? old->name_offsets_.data() : nullptr);
  constexpr std::size_t kPiece = 16384;
  std::vector<std::uint32_t> out{0};
  out.reserve(kPiece);
  // Offsets are summed anew from the lengths, because a stretch begins elsewhere in the joined
  // names than it did in the base or the part. Base offsets 0, 4, 9 with only the second recipe
  // kept become 0, 5.
  std::uint32_t at = 0;
  bool ok = true;
  auto put = [&](std::uint32_t length) {
    at += length;
    out.push_back(at);
    if (out.size() == kPiece) {
      ok = ok && emit(out);
      out.clear();
    }
  };
  each_source(
      s,
      [&](std::uint32_t first, std::uint32_t end) {
        for (std::uint32_t r = first; r < end; ++r)
          put(old->name_offsets_[r + 1] - old->name_offsets_[r]);
        behind.passed(old->name_offsets_.data() + end);
      },
      [&](const Builder::Impl::Part& part) {
        for (std::size_t r = 0; r + 1 < part.name_offsets.size(); ++r)
          put(part.name_offsets[r + 1] - part.name_offsets[r]);
      });
  // The last piece is mostly a short one. Without any recipes it is just the leading 0.
  return ok && (out.empty() || emit(out));
}

bool RecipeIndex::Join::bookmarks(
    const std::function<bool(std::span<const jet::Bookmark>)>& emit) const {
  const RecipeIndex* old = state_->base.get();
  return each_stretch<jet::Bookmark>(
      *state_, old ? old->bookmarks_ : std::span<const jet::Bookmark>(),
      [](std::uint32_t first, std::uint32_t end) {
        return std::pair<std::size_t, std::size_t>(first, end);
      },
      [](const Builder::Impl::Part& part) {
        return std::span<const jet::Bookmark>(part.bookmarks);
      },
      emit);
}

bool RecipeIndex::Join::postings(
    std::size_t piece, const std::function<bool(std::span<const std::uint32_t>)>& emit) const {
  using Reader = Builder::Impl::Reader;
  // Every part gives its forms in byte order, so one pass over all of them
  // at once, smallest form first and parts in recipe order for the same
  // form, gives each form's recipes ascending; the base's forms come in
  // the same order, and their recipes are merged with the parts'.
  struct Head {
    std::uint32_t rank, part, count;
    bool operator>(const Head& o) const { return rank != o.rank ? rank > o.rank : part > o.part; }
  };
  const State& s = *state_;
  const RecipeIndex* old = s.base.get();
  std::vector<Reader> readers;
  readers.reserve(s.ordered.size());
  for (const auto& [b, part] : s.ordered) readers.emplace_back(*s.builders[b].impl_, *part);
  std::priority_queue<Head, std::vector<Head>, std::greater<>> heads;
  auto advance = [&](std::uint32_t p) {
    // Reads the next form's number and count and leaves the reader at its recipes. A clean end of
    // the part counts as success and adds no head; a number without its count is a failure.
    std::uint32_t id = 0, count = 0;
    if (!readers[p].next(id)) return !readers[p].failed();
    if (!readers[p].next(count)) return false;
    heads.push({s.to_all[s.ordered[p].first][id], p, count});
    return true;
  };
  for (std::uint32_t p = 0; p < readers.size(); ++p) {
    if (!advance(p)) return false;
  }
  piece = std::max<std::size_t>(piece, 1);
  std::vector<std::uint32_t> out;
  // The cap matters for finish(), which passes the largest size there is as `piece`; reserving
  // that much would throw.
  out.reserve(std::min<std::size_t>(piece, std::size_t{1} << 20));
  std::vector<std::uint32_t> from_base, from_parts;
  std::uint64_t flushed = 0;
  PagesBehind behind(old && old->mapping_, old ? old->postings_.data() : nullptr);
  const std::size_t base_forms = s.base_rank.size();
  std::size_t j = 0;
  for (;;) {
    while (j < base_forms && s.base_rank[j] == kDropped) ++j;
    const std::uint32_t base_rank = j < base_forms ? s.base_rank[j] : kDropped;
    const std::uint32_t parts_rank = heads.empty() ? kDropped : heads.top().rank;
    const std::uint32_t rank = std::min(base_rank, parts_rank);
    if (rank == kDropped) break;
    // The base's recipes of this form that stay, in their new numbers.
    auto take_base = [&](std::vector<std::uint32_t>& to) {
      const auto list = old->postings_.subspan(
          old->posting_offsets_[j], old->posting_offsets_[j + 1] - old->posting_offsets_[j]);
      const std::size_t at = to.size();
      to.resize(at + list.size());
      std::uint32_t* o = to.data() + at;
      // A dropped recipe is written too, but the place does not move on, so the next one
      // overwrites it. The list 0, 2, 3 with 2 dropped and 3 renumbered to 1 ends as 0, 1.
      for (std::uint32_t r : list) {
        *o = s.base_recipe[r];
        o += *o != kDropped;
      }
      to.resize(static_cast<std::size_t>(o - to.data()));
      if (!s.base_in_order) std::sort(to.begin() + static_cast<std::ptrdiff_t>(at), to.end());
      behind.passed(list.data() + list.size());
      ++j;
    };
    auto take_parts = [&](std::vector<std::uint32_t>& to) {
      // Heads of equal rank come in part order, and first_recipe rises with the part, so appending
      // keeps the list ascending. All recipes of a head must be read before advance(), which
      // expects the reader to stand at a form number.
      while (!heads.empty() && heads.top().rank == rank) {
        const Head h = heads.top();
        heads.pop();
        for (std::uint32_t i = 0; i < h.count; ++i) {
          std::uint32_t r = 0;
          if (!readers[h.part].next(r)) return false;
          to.push_back(s.first_recipe[h.part] + r);
        }
        if (!advance(h.part)) return false;
      }
      return true;
    };
    const std::uint64_t form_start = flushed + out.size();
    if (base_rank != rank) {
      if (!take_parts(out)) return false;
    } else if (parts_rank != rank) {
      take_base(out);
    } else {
      // The base's recipes and the parts' may alternate, as categories of both kinds can stand in
      // any order. Each list is ascending by itself, so a merge is enough.
      from_base.clear();
      from_parts.clear();
      take_base(from_base);
      if (!take_parts(from_parts)) return false;
      const std::size_t at = out.size();
      out.resize(at + from_base.size() + from_parts.size());
      std::merge(from_base.begin(), from_base.end(), from_parts.begin(), from_parts.end(),
                 out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Exactly as many as the offsets counted, or the file would lie.
    const std::span<const std::uint32_t> counted = index_->posting_offsets_;
    if (rank + 1 >= counted.size() ||
        flushed + out.size() - form_start != counted[rank + 1] - counted[rank])
      return false;
    // Tested only between forms, so a form's recipes are never split over two pieces, and a piece
    // can be larger than `piece`.
    if (out.size() >= piece) {
      if (!emit(out)) return false;
      flushed += out.size();
      out.clear();
    }
  }
  return out.empty() || emit(out);
}

std::shared_ptr<const RecipeIndex> RecipeIndex::Join::finish() {
  Storage& st = *index_->storage_;
  st.names.reserve(state_->names_size);
  // name_offsets() gives the leading 0 itself, so none may be left here before it.
  st.name_offsets.clear();
  st.name_offsets.reserve(state_->recipes + 1);
  st.bookmarks.reserve(state_->recipes);
  names([&](std::span<const char> p) {
    st.names.append(p.data(), p.size());
    return true;
  });
  name_offsets([&](std::span<const std::uint32_t> p) {
    st.name_offsets.insert(st.name_offsets.end(), p.begin(), p.end());
    return true;
  });
  bookmarks([&](std::span<const jet::Bookmark> p) {
    st.bookmarks.insert(st.bookmarks.end(), p.begin(), p.end());
    return true;
  });
  st.postings.reserve(st.posting_offsets.back());
  // With this limit the postings arrive in one piece at the end. The callback never fails, so a
  // false result comes from reading the parts or from a count that does not match.
  if (!postings(std::numeric_limits<std::size_t>::max(), [&](std::span<const std::uint32_t> p) {
        st.postings.insert(st.postings.end(), p.begin(), p.end());
        return true;
      }))
    throw std::runtime_error("The search index's scratch file could not be read back.");
  // Frees the builders with their spill files and lets go of the base; nothing in the finished
  // index points into them.
  state_.reset();
  // The vectors have grown since the constructor, so the old spans no longer fit. The index is
  // then moved out, which means that finish() can be called only once.
  index_->view_storage();
  return std::move(index_);
}

std::shared_ptr<const RecipeIndex> RecipeIndex::join(std::vector<Builder>& builders,
                                                     const std::vector<CategoryParts>& categories,
                                                     const jet::CommitMark& mark,
                                                     const std::string& problem) {
  return Join(builders, categories, mark, problem).finish();
}

std::shared_ptr<const RecipeIndex> RecipeIndex::from_recipes(
    const std::vector<Category>& categories) {
  std::vector<Builder> builders(1);
  std::vector<CategoryParts> parts;
  for (std::size_t c = 0; c < categories.size(); ++c) {
    builders[0].begin_part(c);
    jet::Bookmark position = 0;
    for (const Recipe& r : categories[c].recipes)
      builders[0].add_recipe(r.name, r.author, r.ingredients, r.instructions, position++);
    // The category's place serves as its part number, so each category has exactly one part.
    // Bookmarks are simply positions, starting from 0 in each category.
    parts.push_back({categories[c].name, {c}});
  }
  return join(builders, parts, jet::CommitMark{});
}

void RecipeIndex::view_storage() {
  // The spans do not follow the storage: after any change to its vectors this must be called again
  // before the index is read.
  prints_ = storage_->prints;
  names_ = storage_->names;
  name_offsets_ = storage_->name_offsets;
  bookmarks_ = storage_->bookmarks;
  forms_ = storage_->forms;
  form_offsets_ = storage_->form_offsets;
  postings_ = storage_->postings;
  posting_offsets_ = storage_->posting_offsets;
}

std::size_t RecipeIndex::category_of(std::uint32_t recipe) const {
  // Finds the first category starting behind the recipe and steps back one. With starts 0, 3, 3, 7
  // recipe 3 belongs to category 2, so the empty category 1 is passed over. `recipe` must be below
  // recipe_count().
  auto it = std::upper_bound(category_first_.begin(), category_first_.end(), recipe);
  return static_cast<std::size_t>(it - category_first_.begin()) - 1;
}

std::vector<std::uint64_t> RecipeIndex::word_bitmap(std::string_view word) const {
  std::vector<std::uint64_t> bits(words_for(recipe_count()), 0);
  const std::uint32_t forms = static_cast<std::uint32_t>(form_offsets_.size() - 1);
  auto form = [&](std::uint32_t i) {
    return std::string_view(forms_).substr(form_offsets_[i],
                                           form_offsets_[i + 1] - form_offsets_[i]);
  };
  // Halves down to the first form not less than `word`. Forms that begin with it sort together
  // from there on, so the scan below stops at the first that does not.
  std::uint32_t lo = 0, hi = forms;
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (form(mid) < word) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (std::uint32_t i = lo; i < forms && form(i).starts_with(word); ++i) {
    for (std::uint32_t p = posting_offsets_[i]; p < posting_offsets_[i + 1]; ++p) {
      const std::uint32_t r = postings_[p];
      // Recipe 70 is bit 6 of word 1. Setting a bit twice does no harm, so a recipe listed under
      // several matching forms counts once.
      bits[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
  }
  return bits;
}

std::vector<std::uint32_t> RecipeIndex::find(const std::vector<std::string>& words,
                                             FindCache* cache) const {
  // A word that begins another typed word is found wherever that one is.
  std::vector<std::string_view> needed;
  for (const std::string& w : words) {
    // Empty and repeated words ask for nothing more. Leaving out repeats also matters below, where
    // a bitmap is moved out of the cache and could not be taken a second time.
    if (w.empty() || std::find(needed.begin(), needed.end(), w) != needed.end()) continue;
    bool implied = false;
    // For "to" and "tomato" only "tomato" is looked up: any form that begins with it begins with
    // "to" as well.
    for (const std::string& other : words)
      implied = implied || (other.size() > w.size() && other.starts_with(w));
    if (!implied) needed.push_back(w);
  }

  const auto n = static_cast<std::uint32_t>(recipe_count());
  std::vector<std::uint32_t> out;
  // Without a word to look for, every recipe matches.
  if (needed.empty()) {
    out.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) out[i] = i;
    return out;
  }

  FindCache local;
  FindCache& c = cache ? *cache : local;
  if (c.index_ != this) {
    c.bitmaps_.clear();
    c.index_ = this;
  }
  // Only the bitmaps of this search's words are carried over, so the cache does not grow while
  // someone types; an unchanged word costs no new lookup.
  decltype(c.bitmaps_) kept;
  std::vector<std::uint64_t> acc;
  for (std::string_view w : needed) {
    auto it = c.bitmaps_.find(w);
    auto& bits = kept[std::string(w)];
    bits = it != c.bitmaps_.end() ? std::move(it->second) : word_bitmap(w);
    // The first word's bitmap is the start for the others. With no recipes all bitmaps are empty,
    // `acc` stays so, and the result is empty.
    if (acc.empty()) {
      acc = bits;
    } else {
      for (std::size_t i = 0; i < acc.size(); ++i) acc[i] &= bits[i];
    }
  }
  c.bitmaps_ = std::move(kept);

  std::size_t count = 0;
  for (std::uint64_t word : acc) count += static_cast<std::size_t>(std::popcount(word));
  out.reserve(count);
  for (std::size_t i = 0; i < acc.size(); ++i) {
    // Takes the lowest set bit, then clears it with word - 1, so the numbers come out ascending.
    // Bits 0 and 6 in acc[1] give recipes 64 and 70.
    for (std::uint64_t word = acc[i]; word != 0; word &= word - 1)
      out.push_back(
          static_cast<std::uint32_t>(i * 64 + static_cast<std::size_t>(std::countr_zero(word))));
  }
  return out;
}

std::size_t RecipeIndex::memory_bytes() const {
  std::size_t bytes = sizeof(*this) + category_first_.capacity() * sizeof(std::uint32_t);
  if (storage_) {
    const Storage& st = *storage_;
    bytes += st.names.capacity() + st.forms.capacity() +
             (st.name_offsets.capacity() + st.form_offsets.capacity() + st.postings.capacity() +
              st.posting_offsets.capacity() + st.bookmarks.capacity()) *
                 sizeof(std::uint32_t);
  } else {
    // Without storage of its own the index only views its sections, so their sizes are counted
    // instead of capacities.
    bytes += names_.size() + forms_.size() +
             (name_offsets_.size() + form_offsets_.size() + postings_.size() +
              posting_offsets_.size() + bookmarks_.size()) *
                 sizeof(std::uint32_t);
  }
  for (const std::string& c : categories_) bytes += sizeof(c) + c.capacity();
  return bytes;
}

}  // namespace savorin::search
