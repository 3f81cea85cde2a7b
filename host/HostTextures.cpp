#include "host/HostTextures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace drav::host {

namespace {

constexpr int32_t kTextureLoaded = 4;
constexpr int32_t kTextureFailed = 1;
constexpr std::size_t kDdsHeaderBytes = 128;
// Larger than any picture a theatre needs: a header beyond it is damaged.
constexpr uint32_t kMaxSide = 16384;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

uint32_t Word(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool ReadDdsSize(const unsigned char* header, std::size_t size, int32_t& width, int32_t& height) {
  if (size < kDdsHeaderBytes || Word(header) != 0x20534444u || Word(header + 4) != 124) return false;
  const uint32_t h = Word(header + 12), w = Word(header + 16);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

vrt::HostTexture* HostTextureStore::Find(const char* name, int32_t category) {
  const std::string key = Lower(name ? name : "");
  if (key.empty() || key.find('/') != std::string::npos || key.find('\\') != std::string::npos)
    return nullptr;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (!entry.is_regular_file(error) || Lower(entry.path().filename().string()) != key) continue;
    auto texture = std::make_unique<vrt::HostTexture>();
    texture->name = name;
    texture->category = category;
    files_[key] = entry.path().string();
    return (textures_[key] = std::move(texture)).get();
  }
  return nullptr;
}

uint64_t HostTextureStore::LoadedBytes() const {
  uint64_t bytes = 0;
  for (const auto& [name, texture] : textures_)
    if (texture->loadState == kTextureLoaded)
      bytes += 4ull * static_cast<uint64_t>(texture->width) * static_cast<uint64_t>(texture->height);
  return bytes;
}

void HostTextureStore::Load(vrt::HostTexture& texture) const {
  texture.loadState = kTextureFailed;
  texture.width = texture.height = 0;
  const auto file = files_.find(Lower(texture.name));
  if (file == files_.end()) return;
  unsigned char header[kDdsHeaderBytes] = {};
  std::ifstream in(file->second, std::ios::binary);
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (ReadDdsSize(header, static_cast<std::size_t>(in.gcount()), texture.width, texture.height))
    texture.loadState = kTextureLoaded;
}

}  // namespace drav::host
