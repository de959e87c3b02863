#pragma once

// Tolerant mode: a failing step is skipped without any message and the caller
// goes on with its next step. Stop mode needs no helper: the failure simply
// propagates.

#include <exception>
#include <utility>

#include "store/jet/error.h"

namespace savorin {

// Runs `step`; returns false when it threw a jet::Error or another
// std::exception, which is swallowed.
template <typename Step>
bool tolerant(Step&& step) noexcept {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const jet::Error&) {
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace savorin
