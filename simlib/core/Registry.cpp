#include "simlib/core/Registry.h"

#include <map>
#include <string>
#include <tuple>

namespace vrt {

namespace {
std::string Folded(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  while (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

using Key = std::tuple<RegistryRoot, std::string, std::string>;
std::map<Key, std::string>& Store() {
  static std::map<Key, std::string> store;
  return store;
}
}  // namespace

void SetRegistryString(RegistryRoot root, const char* subKey, const char* valueName, const char* text) {
  Store()[Key{root, Folded(subKey), Folded(valueName)}] = text ? text : "";
}

void ClearRegistry() { Store().clear(); }

KdString ReadRegistryString(RegistryRoot root, const char* subKey, const char* valueName,
                            const char* defaultText) {
  auto it = Store().find(Key{root, Folded(subKey), Folded(valueName)});
  if (it == Store().end()) return KdString(defaultText);
  // A registry value is read into a 1000-byte buffer, so longer values are cut to 999 bytes.
  return KdString(it->second.c_str(), 0, 999);
}

KdString RegistryReader::GetString(const char* subPath, const char* valueName,
                                   const char* defaultText) const {
  return ReadRegistryString(root_, (basePath_ + subPath).CStr(), valueName, defaultText);
}

}  // namespace vrt
