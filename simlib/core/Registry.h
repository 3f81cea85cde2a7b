#pragma once
// Registry reads of the library. This machine has no registry: the values live in a small
// in-process store that the stand-in host (or a test) fills; an absent value gives the default.

#include "simlib/core/KdString.h"

namespace vrt {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

void SetRegistryString(RegistryRoot root, const char* subKey, const char* valueName, const char* text);
void ClearRegistry();

KdString ReadRegistryString(RegistryRoot root, const char* subKey, const char* valueName,
                            const char* defaultText);

class RegistryReader {
 public:
  RegistryReader(RegistryRoot root, const char* basePath) : root_(root), basePath_(basePath) {}
  KdString GetString(const char* subPath, const char* valueName, const char* defaultText) const;

 private:
  RegistryRoot root_;
  KdString basePath_;
};

}  // namespace vrt
