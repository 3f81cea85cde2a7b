#pragma once
// Every key name the tool knows, once each, in code order: the keys a full controls file binds.

#include <algorithm>
#include <string>
#include <vector>

#include "keybinder/KeyNames.h"

namespace drav::keys {

inline std::vector<std::string> DistinctKeyNames() {
  std::vector<std::string> names;
  for (int code = 0; code < 256; ++code)
    if (const std::string n = GetKeyName(code);
        !n.empty() && std::find(names.begin(), names.end(), n) == names.end())
      names.push_back(n);
  return names;
}

}  // namespace drav::keys
