#pragma once
// The stand-in host's force-feedback stick: the first haptic device SDL2 finds that plays a constant force.
// The stick pushes against the two control loads the flight sends (aileron, elevator), as one constant force
// whose direction and strength follow them. Without such a device there is nothing to push, and the caller is
// told so once.

#include <cstdint>
#include <memory>
#include <string>

namespace drav::host {

// The constant force for the two loads, in the flight's force units (16384 a full-scale force):
// the force on the stick is the opposite of each load over 16384; its strength is the length of
// that force held to 1, as SDL's level (0 to 32767); its direction is the force in 1/10000ths
// (x: aileron, y: elevator), so that a stick pushed by its load is pushed back.
struct ConstantForce {
  int16_t level = 0;
  int32_t directionX = 0, directionY = 0;
};
ConstantForce ForceOfLoads(double aileron, double elevator);

class ForceFeedbackDevice {
 public:
  virtual ~ForceFeedbackDevice() = default;
  virtual std::string Name() const = 0;
  virtual void Play(const ConstantForce& force) = 0;
};

// The first haptic device with a constant force, started with no force; none when SDL finds no
// such device, with `why` saying so.
std::unique_ptr<ForceFeedbackDevice> OpenForceFeedback(std::string& why);

}  // namespace drav::host
