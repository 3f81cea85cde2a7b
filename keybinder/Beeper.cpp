#include "keybinder/Beeper.h"

#include <filesystem>
#include <fstream>

namespace drav::keys {

namespace {

void Put(std::string& s, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string ToneWave(int hz, int ms) {
  constexpr unsigned kRate = 8000;
  const unsigned samples = kRate * static_cast<unsigned>(ms) / 1000;
  std::string w = "RIFF";
  Put(w, 36 + samples, 4);
  w += "WAVEfmt ";
  Put(w, 16, 4);
  Put(w, 1, 2);  // PCM
  Put(w, 1, 2);  // mono
  Put(w, kRate, 4);
  Put(w, kRate, 4);
  Put(w, 1, 2);
  Put(w, 8, 2);
  w += "data";
  Put(w, samples, 4);
  const unsigned half = kRate / (2 * static_cast<unsigned>(hz));
  for (unsigned i = 0; i < samples; ++i) w += static_cast<char>((i / half) % 2 ? 0x40 : 0xC0);
  return w;
}

void SoundBeeper::Beep(int hz) {
  const std::filesystem::path file =
      std::filesystem::path(folder_) / ("DRAVKeysBeep" + std::to_string(hz) + ".wav");
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    std::ofstream out(file, std::ios::binary);
    out << ToneWave(hz, kBeepMs);
  }
  sink_.Play(file.string(), sys::PlayMode::kSync);
}

}  // namespace drav::keys
