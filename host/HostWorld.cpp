#include "host/HostWorld.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace drav::host {

namespace {

bool Number(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool Numbers(std::istringstream& in, double* out, int count) {
  for (int i = 0; i < count; ++i) {
    std::string word;
    if (!(in >> word) || !Number(word, out[i])) return false;
  }
  std::string rest;
  return !(in >> rest);
}

}  // namespace

int32_t HostWorld::GroundKindAt(double east, double north) const {
  for (const WaterRectangle& w : water)
    if (east >= w.minEast && east <= w.maxEast && north >= w.minNorth && north <= w.maxNorth)
      return kGroundWater;
  return kGroundLand;
}

bool ParseHostWorld(const std::string& text, HostWorld& world, std::string& error) {
  HostWorld result;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    bool ok = false;
    if (word == "elevation") {
      ok = Numbers(in, &result.elevation_met, 1);
    } else if (word == "water") {
      double v[4] = {};
      ok = Numbers(in, v, 4) && v[0] <= v[2] && v[1] <= v[3];
      if (ok) result.water.push_back({v[0], v[1], v[2], v[3]});
    } else if (word == "item") {
      HostWorldItem item;
      std::string collide;
      double c = 0.0;
      ok = (in >> item.item.name >> collide) && Number(collide, c) && Numbers(in, item.item.box, 6);
      item.collide = static_cast<int32_t>(c);
      for (const HostWorldItem& other : result.items) ok = ok && other.item.name != item.item.name;
      if (ok) result.items.push_back(item);
    } else if (word == "object") {
      std::string name;
      double v[3] = {};
      ok = (in >> name) && Numbers(in, v, 3);
      vrt::HostSceneryObject object;
      for (size_t i = 0; i < result.items.size(); ++i)
        if (result.items[i].item.name == name) object.item = static_cast<int32_t>(i);
      ok = ok && object.item >= 0;
      object.east = v[0];
      object.north = v[1];
      object.heading_deg = v[2];
      if (ok) result.objects.push_back(object);
    }
    if (!ok) {
      error = "world file line " + std::to_string(number) + ": cannot read '" + line + "'";
      return false;
    }
  }
  for (vrt::HostSceneryObject& object : result.objects) object.height = result.elevation_met;
  world = std::move(result);
  return true;
}

bool LoadHostWorld(const std::string& path, HostWorld& world, std::string& error) {
  std::ifstream in(path);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  return ParseHostWorld(text.str(), world, error);
}

}  // namespace drav::host
