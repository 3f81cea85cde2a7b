#pragma once
// Reading the controls file into the binding tables: the fall-back to the backup and default copies,
// the match of the file's devices with the connected controllers, the warning about devices listed
// twice, and the default bindings of the template device "Generic Joystick" adapted to every
// connected controller that the file does not know. The file is read into a scratch table; the
// caller's tables change only when the reading succeeds.

#include <filesystem>
#include <string>
#include <vector>

#include "keybinder/ControlsFile.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextStream.h"

namespace drav::keys {

// The tool's log: recreated at every start, one line per call.
class KeysLog {
 public:
  virtual ~KeysLog() = default;
  virtual void Write(const std::string& line) = 0;
};

class MemoryKeysLog final : public KeysLog {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// The log file, kept open while the tool runs; each line is on disk once written.
class FileKeysLog final : public KeysLog {
 public:
  // The old log is deleted first, read-only or not, so the new one never writes through it.
  bool Open(const std::filesystem::path& file);
  void Write(const std::string& line) override;

 private:
  files::TextWriter writer_;
};

// A connected controller as the reader and the binding operations see it: its name in the file's
// text form and on screen, and the file names of its axes ("X", "Throttle", "Slider0"...), buttons
// ("1".."32") and the number of its hats.
struct Controller {
  std::string dxName, displayName;
  std::vector<std::string> axisNames, buttonNames;
  int povCount = 0;
};

inline constexpr const char* kTitle = "DRAVKeys";
inline constexpr const char* kTemplateDevice = "Generic Joystick";

struct ReadRequest {
  std::string fileName;       // the file to read; the controls file falls back to its copies
  std::string defaultFolder;  // where the backup and default copies live
  bool skipDevices = false;   // Reset Controllers Only: keep the keyboard, renew every controller
  bool devicesReset = false;  // no "New Controllers found" message
  // When set, these lines are read instead of the file (the bindings on screen, fitted anew).
  const std::vector<std::string>* lines = nullptr;
};

struct ReadOutcome {
  bool loaded = false;      // the tables were replaced
  bool readFailed = false;  // no controls file, backup or default copy
  std::string fileRead;     // the copy actually read
  bool devicesAdded = false;
  bool changesMade = false;  // a device name had to be mended
  std::vector<std::string> addedDevices;
  int deviceNum = 0;  // 1-based slot of the first connected controller, 0 when none
};

ReadOutcome ReadXcaFile(files::FileSystem& fs, dialogs::DialogService& dialogs, KeysLog& log,
                        const ReadRequest& request, const std::vector<Controller>& connected,
                        Bindings& tables);

// The controller's own name for a file axis or button ID: "Throttle" and "Rudder" also stand for
// "Z" and "Rz", "Slider" for "Slider0". Empty when the controller has no such input.
std::string ControllerFunction(const Controller& c, Kind kind, const std::string& id);

}  // namespace drav::keys
