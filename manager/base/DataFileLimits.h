#pragma once

#include <cstddef>

namespace drav {

// The largest data file any reader of the manager or the scramble tool accepts. Shipped record
// files and dossiers are a few kilobytes; the cap keeps a damaged or foreign file (or a device)
// from holding the reader for seconds and gigabytes before it is refused.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{16} << 20;

}  // namespace drav
