#include "host/HostWorld.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace drav::host {

namespace {

// A finite number: "inf" and "nan", which the number reader takes, would leave the ground no height.
bool Number(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool Numbers(std::istringstream& in, double* out, int count) {
  for (int i = 0; i < count; ++i) {
    std::string word;
    if (!(in >> word) || !Number(word, out[i])) return false;
  }
  std::string rest;
  return !(in >> rest);
}

constexpr double kPi = 3.14159265358979323846;

// The rise of a hill at a distance from its centre: a raised cosine, flat at the rim.
double HillRise(const Hill& hill, double distance) {
  if (distance >= hill.radius) return 0.0;
  return hill.height * 0.5 * (1.0 + std::cos(kPi * distance / hill.radius));
}

}  // namespace

double HostWorld::HeightAt(double east, double north) const {
  double rise = 0.0;
  for (const Hill& hill : hills)
    rise = std::max(rise, HillRise(hill, std::hypot(east - hill.east, north - hill.north)));
  return elevation_met + rise;
}

void HostWorld::NormalAt(double east, double north, double normal[3]) const {
  // Central differences over a metre either way.
  const double dEast = (HeightAt(east + 1.0, north) - HeightAt(east - 1.0, north)) / 2.0;
  const double dNorth = (HeightAt(east, north + 1.0) - HeightAt(east, north - 1.0)) / 2.0;
  const double length = std::sqrt(dEast * dEast + 1.0 + dNorth * dNorth);
  normal[0] = -dEast / length;
  normal[1] = 1.0 / length;
  normal[2] = -dNorth / length;
}

void HostWorld::HeightRange(double east, double north, double radius, double& lowest, double& highest) const {
  // A hill is highest at its centre: within the circle its highest ground is at the point nearest
  // to that centre.
  highest = elevation_met;
  for (const Hill& hill : hills) {
    const double nearest = std::max(0.0, std::hypot(east - hill.east, north - hill.north) - radius);
    highest = std::max(highest, elevation_met + HillRise(hill, nearest));
  }
  // The lowest ground from the centre and sixteen points on the rim.
  lowest = HeightAt(east, north);
  for (int i = 0; i < 16; ++i) {
    const double a = 2.0 * kPi * i / 16.0;
    lowest = std::min(lowest, HeightAt(east + radius * std::sin(a), north + radius * std::cos(a)));
  }
}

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
    } else if (word == "hill") {
      double v[4] = {};
      ok = Numbers(in, v, 4) && v[2] >= 0.0 && v[3] > 0.0;
      if (ok) result.hills.push_back({v[0], v[1], v[2], v[3]});
    } else if (word == "item") {
      HostWorldItem item;
      std::string collide;
      double c = 0.0;
      // The collision flag is a whole number that the host's item keeps as one.
      ok = (in >> item.item.name >> collide) && Number(collide, c) && c == std::trunc(c) && c >= INT32_MIN &&
           c <= INT32_MAX && Numbers(in, item.item.box, 6);
      item.collide = ok ? static_cast<int32_t>(c) : 0;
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
  for (vrt::HostSceneryObject& object : result.objects)
    object.height = result.HeightAt(object.east, object.north);
  world = std::move(result);
  return true;
}

bool LoadHostWorld(const std::string& path, HostWorld& world, std::string& error) {
  std::ifstream in(path);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  if (ParseHostWorld(text.str(), world, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace drav::host
