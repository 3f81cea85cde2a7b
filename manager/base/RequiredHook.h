#pragma once

// A hook an object cannot do without, given at its construction: an empty one fails there, naming
// the hook, instead of being skipped (or called empty) the first time the object needs it.

#include <stdexcept>
#include <string>
#include <utility>

namespace drav {

// std::logic_error "<name> was not given" when `hook` is empty.
template <typename Hook>
void RequireGiven(const Hook& hook, const char* name) {
  if (!hook) throw std::logic_error(std::string(name) + " was not given");
}

// `hook` itself, or std::logic_error "<name> was not given" when it is empty.
template <typename Hook>
Hook Required(Hook hook, const char* name) {
  RequireGiven(hook, name);
  return hook;
}

}  // namespace drav
