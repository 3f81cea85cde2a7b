#pragma once

#include <string>
#include <utility>
#include <vector>

#include "manager/options/WorkshopModel.h"

// Records what the workshop asks of the rest of the manager.
struct RecordingHost : drav::options::WorkshopHost {
  std::vector<std::string> sounds;
  std::vector<std::pair<std::string, std::string>> pokes;  // key, line
  int cacheDeletes = 0;
  std::vector<int16_t> renderReads;  // km
  void PlaySoundOpening(const std::string& file) override { sounds.push_back(file); }
  void Poke_UI_Settings(const std::string& key, const std::string& line) override {
    pokes.emplace_back(key, line);
  }
  void DeleteTerrainCaches() override { ++cacheDeletes; }
  void ReadRenderDistance(drav::options::OptionsVars&, int16_t km) override { renderReads.push_back(km); }
};
