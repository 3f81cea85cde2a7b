#pragma once
// The stand-in host simulator, headless: a virtual performance counter moved on by the frame
// driver (deterministic, faster than real time), a message queue fed by a script, a graphics
// device that accepts every call and a texture store that loads nothing.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/HostObjectStore.h"
#include "simlib/host/HostInterface.h"

namespace drav::host {

// One scripted event, applied when the given frame has been drawn.
struct ScriptEvent {
  enum class Kind { kClose, kKey, kFreeze, kActivate };
  int64_t frame = 0;
  Kind kind = Kind::kClose;
  // Key code, activation flag or frozen milliseconds.
  int64_t value = 0;
};

// Reads a script; false with `error` set for a line it cannot read.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

// The per-user folder: the shared settings' shell-folders "AppData" value when stored, else
// $DRAV_HOME/AppData (DRAV_HOME defaults to the XDG data folder + "/DRAV"); then the host's own
// per-user folder text.
std::string UserDataFolderFromSettings();

class HeadlessHost : public vrt::HostInterface {
 public:
  static constexpr int64_t kFrequency = 10'000'000;

  HeadlessHost(int64_t frameBudget, int32_t framesPerSecond, std::vector<ScriptEvent> script);

  void SetGameCtor(JexGameCtorFn ctor) { gameCtor_ = ctor; }
  int64_t FramesDrawn() const { return frames_; }

  int64_t PerformanceFrequency() override { return kFrequency; }
  int64_t PerformanceCounter() override { return counter_; }
  int64_t CalendarTime() override;
  void WaitSeconds(double seconds) override;
  vrt::MutexResult CreateNamedMutex(const char* name) override;
  void TerminateProcess(int code) override;
  std::string UserDataFolder() override { return userFolder_; }
  void RunHostStartup() override;
  bool TakeMessage(vrt::HostMessage& message) override;
  bool HasMessage() override { return !queue_.empty(); }
  void FrameRendered() override;
  // One adapter with three modes at the desktop's format; the desktop is the largest.
  int32_t AdapterModeCount(int32_t adapter) override;
  vrt::HostDisplayMode AdapterMode(int32_t adapter, int32_t mode) override;
  vrt::HostDisplayMode DesktopMode() override { return kModes[2]; }
  // World objects: ids and the host's own look-up.
  uint32_t NewObjectId() override { return objects_.NewId(); }
  void ObjectAdded(uint32_t id, const void* object, const char* /*className*/) override {
    objects_.Added(id, object);
  }
  void ObjectRekeyed(uint32_t newId, uint32_t oldId) override { objects_.Rekeyed(newId, oldId); }
  void ObjectRemoved(uint32_t id) override { objects_.Removed(id); }
  bool FindObject(uint32_t id, const void*& object) override {
    object = objects_.Find(id);
    return true;
  }
  vrt::HostRect DesktopRect() override { return {0, 0, kModes[2].width, kModes[2].height}; }

  static constexpr vrt::HostDisplayMode kModes[3] = {{800, 600, 22}, {1024, 768, 22}, {1920, 1080, 22}};

 private:
  void Post(uint32_t message, uintptr_t wParam) { queue_.push_back({message, wParam, 0}); }

  int64_t frameBudget_;
  int64_t ticksPerFrame_;
  std::vector<ScriptEvent> script_;
  std::deque<vrt::HostMessage> queue_;
  int64_t counter_ = 0;
  int64_t frames_ = 0;
  bool closing_ = false;
  std::string userFolder_;
  JexGameCtorFn gameCtor_ = nullptr;
  alignas(16) unsigned char gameStorage_[vrt::kGameStorageBytes] = {};
  int mutexFd_ = -1;
  HostObjectStore objects_;
};

}  // namespace drav::host
