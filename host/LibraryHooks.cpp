#include "host/LibraryHooks.h"

#include <dlfcn.h>

#include <algorithm>

namespace drav::host {

namespace {

// Every hook the host enters, by name.
constexpr const char* kHookNames[] = {
    "JexLibraryVersion",     "JexAttachHost",   "JexMain",           "JexGameCtor",        "JexPlrUIFty",
    "JexShouldRunWorldLoop", "JexTraceMakeMsg", "JexTraceMsgCreate", "JexTraceMsgProcess", "JexConsoleMsg",
    "JexCreateCloudBump",    "JexButtonUp",     "JexGetDD",          "JexPlayerCmd"};

template <class Fn>
Fn As(void* entry) {
  return reinterpret_cast<Fn>(entry);
}

}  // namespace

std::vector<std::string> LibraryHooks::Load(void* library) {
  library_ = library;
  std::vector<std::string> missing;
  for (const char* name : kHookNames)
    if (dlsym(library_, name) == nullptr) missing.emplace_back(name);
  return missing;
}

void* LibraryHooks::Enter(const char* name) {
  if (std::find(called_.begin(), called_.end(), name) == called_.end()) called_.emplace_back(name);
  return library_ ? dlsym(library_, name) : nullptr;
}

int32_t LibraryHooks::LibraryVersion() {
  void* entry = Enter("JexLibraryVersion");
  return entry ? As<int (*)()>(entry)() : 0;
}

void LibraryHooks::AttachHost(vrt::HostInterface* host) {
  const vrt::HostRoles roles = vrt::HostRoles::Of(host);
  if (void* entry = Enter("JexAttachHost")) As<JexAttachHostFn>(entry)(&roles);
}

void LibraryHooks::Main(const char* commandLine) {
  if (void* entry = Enter("JexMain")) As<JexMainFn>(entry)(1, 0, commandLine, 1);
}

void* LibraryHooks::GameCtor(void* storage) {
  void* entry = Enter("JexGameCtor");
  return entry ? As<JexGameCtorFn>(entry)(storage) : nullptr;
}

void* LibraryHooks::PlayerUIFactory() {
  void* entry = Enter("JexPlrUIFty");
  return entry ? As<void* (*)()>(entry)() : nullptr;
}

void LibraryHooks::PlayerUICommand(void* ui, int32_t command, uintptr_t data) {
  if (void* entry = Enter("JexPlrUICmd"))
    As<void (*)(void*, int32_t, uintptr_t, const char*)>(entry)(ui, command, data, nullptr);
}

int32_t LibraryHooks::ShouldRunWorldLoop() {
  void* entry = Enter("JexShouldRunWorldLoop");
  return entry ? As<int32_t (*)()>(entry)() : 0;
}

void LibraryHooks::MessageCreated() {
  if (void* entry = Enter("JexTraceMakeMsg")) As<int32_t (*)()>(entry)();
  if (void* entry = Enter("JexTraceMsgCreate")) As<int32_t (*)()>(entry)();
}

void LibraryHooks::MessageProcessed() {
  if (void* entry = Enter("JexTraceMsgProcess")) As<int32_t (*)()>(entry)();
}

void LibraryHooks::ConsoleMessage() {
  if (void* entry = Enter("JexConsoleMsg")) As<int32_t (*)()>(entry)();
}

int32_t LibraryHooks::CreateCloudBump() {
  void* entry = Enter("JexCreateCloudBump");
  return entry ? As<int32_t (*)()>(entry)() : 0;
}

int32_t LibraryHooks::ButtonUp(int32_t command) {
  void* entry = Enter("JexButtonUp");
  return entry ? As<int32_t (*)(int32_t)>(entry)(command) : 0;
}

void* LibraryHooks::DamageData(const void* object) {
  void* entry = Enter("JexGetDD");
  return entry ? As<void* (*)(void*)>(entry)(const_cast<void*>(object)) : nullptr;
}

int32_t LibraryHooks::SetDamageForSystem(void* damage, const char* system, float fraction) {
  void* entry = Enter("JexSetDamForSys_frac");
  return entry ? As<int32_t (*)(void*, const char*, float)>(entry)(damage, system, fraction) : 0;
}

int32_t LibraryHooks::BoxHitChoose(void* damage, int32_t box, float points) {
  void* entry = Enter("JexAddDam2BoxChoo_pts");
  return entry ? As<int32_t (*)(void*, int32_t, float)>(entry)(damage, box, points) : 0;
}

int32_t LibraryHooks::OverallScoring(void* damage, const std::array<int32_t, 4>& record) {
  void* entry = Enter("JexOverScor");
  return entry ? As<int32_t (*)(void*, const int32_t*)>(entry)(damage, record.data()) : 0;
}

void LibraryHooks::HitMessage(uint32_t victim, int32_t hitKind, uint32_t shooter, uint32_t weapon) {
  if (void* entry = Enter("JexHitMsg"))
    As<int32_t (*)(uint32_t, int32_t, uint32_t, uint32_t)>(entry)(victim, hitKind, shooter, weapon);
}

int32_t LibraryHooks::PlayerCommand(int32_t command, int32_t value) {
  void* entry = Enter("JexPlayerCmd");
  return entry ? As<int32_t (*)(int32_t, int32_t)>(entry)(command, value) : 0;
}

void LibraryHooks::GameException(int32_t kind, const char* message) {
  void* entry = Enter("JexCxxThrowExc");
  if (entry) As<void (*)(uintptr_t, int32_t, const char*)>(entry)(0, kind, message);
}

}  // namespace drav::host
