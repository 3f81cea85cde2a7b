#include "host/PlaneObject.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace drav::host {

namespace {

void Put(double* values, int count, double a, double b, double c, double d = 0.0) {
  const double all[4] = {a, b, c, d};
  for (int i = 0; i < count && i < 4; ++i) values[i] = all[i];
}

// Rows of the object's rotation from pitch, bank and heading, as the world objects keep it.
void Orientation(const vrt::HostFlightState& fd, double* m) {
  const double st = std::sin(fd.pitch_rad), ct = std::cos(fd.pitch_rad);
  const double sf = std::sin(fd.bank_rad), cf = std::cos(fd.bank_rad);
  const double sp = std::sin(fd.heading_rad), cp = std::cos(fd.heading_rad);
  const double rows[16] = {sp * sf * st + cp * cf,
                           sf * ct,
                           st * sf * cp - sp * cf,
                           0.0,
                           st * sp * cf - sf * cp,
                           cf * ct,
                           sp * sf + st * cp * cf,
                           0.0,
                           sp * ct,
                           -st,
                           cp * ct,
                           0.0,
                           0.0,
                           0.0,
                           0.0,
                           1.0};
  std::memcpy(m, rows, sizeof rows);
}

}  // namespace

double PlanePhysicsOperation(vrt::HostFlightState* fd, const char* operation, double* values, int count) {
  if (fd == nullptr || operation == nullptr) return 0.0;
  const double perFixed = 1.0 / vrt::kFixedPerMetre;
  // Compared as views: a name of another length is passed over without reading its letters.
  const std::string_view op(operation);
  if (op == "GetPosition") {
    Put(values, count, fd->posNorth_fx * perFixed * 128.0, fd->posEast_fx * perFixed,
        fd->posAlt_fx * perFixed * 128.0);
    return 1.0;
  }
  if (op == "GetPitch") return fd->pitch_rad;
  if (op == "GetBank") return fd->bank_rad;
  if (op == "GetHeading") return fd->heading_rad;
  const double m = vrt::kMetresPerFoot;
  if (op == "GetVelocity") {
    Put(values, count, fd->vel_world_ft.x * m, fd->vel_world_ft.y * m, fd->vel_world_ft.z * m);
    return 1.0;
  }
  if (op == "GetAngRates") {
    Put(values, count, fd->angRates_rad.x, fd->angRates_rad.y, fd->angRates_rad.z);
    return 1.0;
  }
  if (op == "GetVector4") {
    Put(values, count, fd->accel_world.x * m, fd->accel_world.y * m, fd->accel_world.z * m);
    return 1.0;
  }
  if (op == "GetOrientation" && count >= 16) {
    Orientation(*fd, values);
    return 1.0;
  }
  return 0.0;
}

}  // namespace drav::host
