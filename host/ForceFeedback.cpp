/*
 * Turns stick loads into a constant force and plays it on a haptic device through SDL.
 * OpenForceFeedback tries the devices in index order and returns the first that supports constant
 * forces and accepts the effect, or null with the reason in its argument. That one effect then
 * runs for the device's whole life. ForceOfLoads is the pure arithmetic that yields the
 * ConstantForce which Play writes into it.
 */
#include "host/ForceFeedback.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace drav::host {

namespace {

constexpr double kFullScaleForce = 16384.0;
constexpr double kDirectionScale = 10000.0;
constexpr double kFullLevel = 32767.0;

class SdlForceFeedback : public ForceFeedbackDevice {
 public:
  // Holds its own reference on SDL's haptic subsystem while it lives.
  SdlForceFeedback(SDL_Haptic* haptic, std::string name) : haptic_(haptic), name_(std::move(name)) {
    SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
  }
  // The effect and the handle go before the subsystem reference, since both need the subsystem up.
  ~SdlForceFeedback() override {
    if (effect_ >= 0) SDL_HapticDestroyEffect(haptic_, effect_);
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
  }
  std::string Name() const override { return name_; }
  bool Start() {
    // The effect has infinite length, so one run is enough and Play only has to update it. A
    // failed creation leaves effect_ negative, which the destructor checks.
    SDL_HapticEffect effect = Effect({});
    effect_ = SDL_HapticNewEffect(haptic_, &effect);
    return effect_ >= 0 && SDL_HapticRunEffect(haptic_, effect_, 1) == 0;
  }
  void Play(const ConstantForce& force) override {
    SDL_HapticEffect effect = Effect(force);
    SDL_HapticUpdateEffect(haptic_, effect_, &effect);
  }

 private:
  static SDL_HapticEffect Effect(const ConstantForce& force) {
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_CONSTANT;
    effect.constant.direction.type = SDL_HAPTIC_CARTESIAN;
    effect.constant.direction.dir[0] = force.directionX;
    effect.constant.direction.dir[1] = force.directionY;
    effect.constant.length = SDL_HAPTIC_INFINITY;
    effect.constant.level = force.level;
    return effect;
  }

  SDL_Haptic* haptic_;
  std::string name_;
  int effect_ = -1;
};

}  // namespace

ConstantForce ForceOfLoads(double aileron, double elevator) {
  const double x = -aileron / kFullScaleForce;
  const double y = -elevator / kFullScaleForce;
  ConstantForce force;
  if (!std::isfinite(x) || !std::isfinite(y)) return force;
  // The level carries only the magnitude, capped at full scale; the signs live in the direction.
  // An aileron load of 8192 alone gives x = -0.5, level 16384 and directionX -5000.
  force.level = static_cast<int16_t>(std::lround(std::min(std::hypot(x, y), 1.0) * kFullLevel));
  const auto direction = [](double v) {
    return static_cast<int32_t>(std::lround(std::clamp(v, -1.0, 1.0) * kDirectionScale));
  };
  force.directionX = direction(x);
  force.directionY = direction(y);
  return force;
}

std::unique_ptr<ForceFeedbackDevice> OpenForceFeedback(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0) {
    why = std::string("no force-feedback device (") + SDL_GetError() + ")";
    return nullptr;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr) continue;
    if ((SDL_HapticQuery(haptic) & SDL_HAPTIC_CONSTANT) != 0) {
      const char* name = SDL_HapticName(i);
      auto device = std::make_unique<SdlForceFeedback>(haptic, name ? name : "haptic device");
      if (device->Start()) {
        // Drops only this function's reference; the device's own keeps the subsystem running.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
        return device;
      }
      continue;  // the device closed itself
    }
    SDL_HapticClose(haptic);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
  why = "no force-feedback device";
  return nullptr;
}

}  // namespace drav::host
