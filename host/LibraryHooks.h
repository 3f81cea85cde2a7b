#pragma once
// The library's hooks as the stand-in host enters them: looked up by name in the loaded library,
// called at the points of the host's run where the host enters them, and each noted at its first
// call, so that a run can say which hooks it drove.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "simlib/host/HostInterface.h"

namespace drav::host {

class LibraryHooks {
 public:
  // Looks every hook up in `library` (a dlopen handle); the names it lacks.
  std::vector<std::string> Load(void* library);

  // Start: the version check, the attach, the program entry (never returns), the game object.
  int32_t LibraryVersion();
  void AttachHost(vrt::HostInterface* host);
  void Main(const char* commandLine);
  void* GameCtor(void* storage);
  // The player interface the host makes once the mission is prepared.
  void* PlayerUIFactory();
  // A command for the player interface the factory made (command, data word, no text).
  void PlayerUICommand(void* ui, int32_t command, uintptr_t data);
  // The host's world loop, once a frame after the frame's world steps.
  int32_t ShouldRunWorldLoop();
  // The host's message tracing: a message made and queued, and one taken for processing.
  void MessageCreated();
  void MessageProcessed();
  // The host's console line.
  void ConsoleMessage();
  // The weather's cloud bumps.
  int32_t CreateCloudBump();
  // The button-up command of a command id.
  int32_t ButtonUp(int32_t command);
  // The damage data of a world object of the library.
  void* DamageData(const void* object);
  // The damage hooks on a damage data the library gave: a system's damage fraction by its name,
  // a round in a box (one system chosen), and the overall scoring with its record (cause, value,
  // destroyer id, other id).
  int32_t SetDamageForSystem(void* damage, const char* system, float fraction);
  int32_t BoxHitChoose(void* damage, int32_t box, float points);
  int32_t OverallScoring(void* damage, const std::array<int32_t, 4>& record);
  // The hit message on the object hit: hit kind, shooter id, weapon id (0 none).
  void HitMessage(uint32_t victim, int32_t hitKind, uint32_t shooter, uint32_t weapon);

  // A command for the player's aircraft (code, value); 0 when the library has no player aircraft.
  int32_t PlayerCommand(int32_t command, int32_t value);
  // A game exception of the kind raised in the host, which the library ends the run for.
  void GameException(int32_t kind, const char* message);

  // The hooks called so far, in the order of their first call.
  const std::vector<std::string>& Called() const { return called_; }

 private:
  void* Enter(const char* name);

  void* library_ = nullptr;
  std::vector<std::string> called_;
};

}  // namespace drav::host
