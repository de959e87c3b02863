#pragma once

// Bounds on the work a reader does for one input: its memory grows with the
// input's size (not with what the input's structure multiplies it into), and
// a long read stops soon after the user asks it to.

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace savorin::recipe_io {

// Memory a parse may take for an input of `n` bytes: a few times the input,
// plus room that every small input fits in. A JSON value costs 88 bytes
// however short it is written: recipe data with one-word ingredients costs
// about 9 times its size, long runs of tiny values ("0,", "{},") 30 to 44.
inline constexpr std::size_t kWorkFactor = 16;
inline constexpr std::size_t kWorkAllowance = std::size_t{1} << 20;
constexpr std::size_t work_budget(std::size_t n) {
  return n * kWorkFactor + kWorkAllowance;
}

// Asked now and then during a long read; true means stop.
using StopFn = std::function<bool()>;

// Thrown by a reader whose StopFn said stop; nothing read is kept.
class Stopped : public std::runtime_error {
 public:
  Stopped() : std::runtime_error("The read was cancelled.") {}
};

inline void stop_if_asked(const StopFn& stop) {
  if (stop && stop()) throw Stopped();
}

}  // namespace savorin::recipe_io
