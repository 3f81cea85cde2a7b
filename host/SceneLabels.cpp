#include "host/SceneLabels.h"

#include <cmath>

namespace drav::host {

namespace {

// Nearer than this in front of the eye an object is too close to place, while the library has
// handed the renderer no near clip distance.
constexpr double kNearPlane_met = 1.0;

struct Vector {
  double east, up, north;
};

double Dot(const Vector& a, const Vector& b) { return a.east * b.east + a.up * b.up + a.north * b.north; }

}  // namespace

void SceneRecorder::CollectLabelEntries(const vrt::HostSceneCamera& camera,
                                        const std::vector<vrt::HostSceneObject>& objects,
                                        std::vector<vrt::HostLabelEntry>& entries) {
  const double sh = std::sin(camera.heading_rad), ch = std::cos(camera.heading_rad);
  const double sp = std::sin(camera.pitch_rad), cp = std::cos(camera.pitch_rad);
  const Vector forward{sh * cp, sp, ch * cp};
  const Vector right{ch, 0.0, -sh};
  // forward x right
  const Vector up{forward.up * right.north - forward.north * right.up,
                  forward.north * right.east - forward.east * right.north,
                  forward.east * right.up - forward.up * right.east};
  // A 90-degree field of view across the screen: the focal length is half the screen's width.
  const double focal = width / 2.0;
  const double cx = width / 2.0, cy = height / 2.0;
  // The renderer clips what is nearer than its near clip distance.
  const double nearPlane = nearClip_met > 0.0f ? nearClip_met : kNearPlane_met;
  for (const vrt::HostSceneObject& object : objects) {
    const Vector d{object.east_met - camera.east_met, object.altitude_met - camera.altitude_met,
                   object.north_met - camera.north_met};
    const double z = Dot(d, forward);
    const double distance = std::sqrt(Dot(d, d));
    if (!(z > nearPlane) || !(distance <= viewRange_met)) continue;
    const double x = Dot(d, right), y = Dot(d, up);
    const double markerX = cx + focal * x / z, markerY = cy - focal * y / z;
    if (markerX < 0.0 || markerX >= width || markerY < 0.0 || markerY >= height) continue;
    const double textY = cy - focal * (y + object.radius_met) / z;
    entries.push_back({object.objectId, static_cast<float>(markerX), static_cast<float>(markerY),
                       static_cast<float>(markerX), static_cast<float>(textY), distance / viewRange_met});
  }
}

bool SceneRecorder::TargetBox(vrt::HostTargetBox& box) {
  if (targetBoxTexture == nullptr || targetBoxTexture->width <= 0 || targetBoxTexture->height <= 0)
    return false;
  box.texture = targetBoxTexture;
  box.source = {0, 0, targetBoxTexture->width, targetBoxTexture->height};
  box.width = targetBoxTexture->width;
  box.height = targetBoxTexture->height;
  return true;
}

}  // namespace drav::host
