#pragma once
// The stand-in's texture store: a texture is a picture file of one folder (the installation's
// "textures"), found by its file name ignoring letter case. Loading reads the file's DDS header
// for the size; a file that is missing or no DDS picture stays unloaded, so the library's own
// handling of a texture that did not load applies.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "simlib/host/HostInterface.h"

namespace drav::host {

class HostTextureStore {
 public:
  explicit HostTextureStore(std::string folder) : folder_(std::move(folder)) {}

  // The texture of the file named `name` in the folder; null when the folder holds no such file.
  vrt::HostTexture* Find(const char* name, int32_t category);
  // Reads the size from the file's header: load state 4 with the size, else 1 and no size.
  void Load(vrt::HostTexture& texture) const;
  // The bytes the loaded textures take, four to a pixel.
  uint64_t LoadedBytes() const;

 private:
  std::string folder_;
  // By lower-case name; the file's own name is kept for loading.
  std::map<std::string, std::unique_ptr<vrt::HostTexture>> textures_;
  std::map<std::string, std::string> files_;
};

// Width and height of a DDS picture from its first 128 bytes; false when they are no DDS header.
bool ReadDdsSize(const unsigned char* header, std::size_t size, int32_t& width, int32_t& height);

}  // namespace drav::host
