#pragma once
// The stand-in host's own small text files outside its world file: the event script given with
// "--script" and the shared settings' Registry.ini, from which it takes the per-user folder.

#include <cstdint>
#include <string>
#include <vector>

namespace drav::host {

// One scripted event, applied when the given frame has been drawn.
struct ScriptEvent {
  enum class Kind {
    kClose,
    kKey,
    kFreeze,
    kActivate,
    kDamage,
    kHit,
    kCommand,
    kThrow,
    kTarget,
    kInterface,
    kStation,
    kCursor,
    kCollide,
    kBlast
  };
  int64_t frame = 0;
  Kind kind = Kind::kClose;
  // Key code, activation flag, frozen milliseconds, a command's value or a game exception's kind
  // ("<frame> throw <kind>": the game exception the host raises, as a failing host call does).
  int64_t value = 0;
  // "<frame> cmd <code> [value]": a command for the player's aircraft, as the player gives it
  // (code decimal or "0x" hexadecimal, value 0 unless given).
  int32_t command = 0;
  // Damage: "<frame> damage <id> <system> <fraction>" sets a system's damage (a name of the
  // damage system table); "<frame> hit <shooter id> <victim id> <box code> <points>" is a round
  // in a damage box, as the host's bullets report it. Ids are the objects' ids in the host's
  // store: a single unit's mission id, or an object id such as 0x04010002.
  // "<frame> ui <command> [data]": a command for the player interface (its command id, as the
  // host's keys give it), in `command` and `value`.
  // "<frame> target <id>": the object the player selects in his view from then on (0 none).
  // "<frame> station <pilot|bomber>": the player's crew station from then on (`value` 1 at the
  // bomb sight).
  // "<frame> cursor <x> <y>": the mouse cursor moved to that screen position (`box` and
  // `value`, in pixels).
  // "<frame> collide <subject id> <other id>": the host's collision message on the subject
  // (`target`) with the other object (`other`; 0 the ground).
  // "<frame> blast <shooter id> <object id> <weapon id> <value>": the host's blast message on the
  // object (`target`) by the shooter's weapon (`other`, 0 none), with its blast value (`value`).
  uint32_t target = 0;
  uint32_t shooter = 0;
  uint32_t other = 0;
  std::string system;
  int32_t box = 0;
  double amount = 0.0;
};

// Reads a script; false with `error` set for a line it cannot read.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
// Reads the script file at `path`; false with `error` naming the file and, for a line it cannot read,
// the line.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// The per-user folder: the shared settings' shell-folders "AppData" value when stored, else
// $DRAV_HOME/AppData (DRAV_HOME defaults to the XDG data folder + "/DRAV"); then the host's own
// per-user folder text.
std::string UserDataFolderFromSettings();

// The variable's value, or `fallback` when it is unset or empty.
std::string EnvOr(const char* name, const std::string& fallback);

}  // namespace drav::host
