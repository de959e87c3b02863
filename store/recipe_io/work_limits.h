#pragma once

// Bounds on the work a reader does for one input: its memory grows with the
// input's size (not with what the input's structure multiplies it into), and
// a long read stops soon after the user asks it to.

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace savorin::recipe_io {

// Memory a parse may take for an input of `n` bytes: a few times the input,
// plus room that every small input fits in.
inline constexpr std::size_t kWorkFactor = 8;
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
