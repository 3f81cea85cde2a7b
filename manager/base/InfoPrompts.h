#pragma once
// The information boxes that explain a hub command or a screen the first times it is used.

#include <cstdint>

namespace drav {

// Counts one more showing of an explanation, which is shown three times at most: true when it is
// to be shown now.
inline bool ExplainOnceMore(int16_t& shown) {
  if (shown >= 3) return false;
  ++shown;
  return true;
}

}  // namespace drav
