#include "simlib/program/CommandLine.h"

#include <charconv>
#include <cstring>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/Log.h"
#include "simlib/program/FrameWork.h"

namespace vrt {

namespace {

struct DisplaySwitch {
  const char* word;
  int32_t width;
  int32_t height;
};

constexpr DisplaySwitch kSizes[] = {
    {"-1600", 1600, 1200}, {"-1280", 1280, 960}, {"-1024", 1024, 768}, {"-800", 800, 600}};

// A whole decimal integer; false for any other text.
bool WholeNumber(const KdString& text, int32_t& out) {
  const char* begin = text.CStr();
  const char* end = begin + text.Length();
  if (begin == end) return false;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

void ParseTrainer(const KdString& word, int32_t& sliceCount, int32_t& sliceNumber) {
  if (word.Equals("-trainer", kNoCase)) {
    sliceNumber = 0;
    sliceCount = 1;
    return;
  }
  KdArray<KdString> parts;
  word.Split('_', parts);
  if (parts.Size() != 3) MissionLog().Exception(KdString("bad -trainer_m_n arg '") + word + "'");
  int32_t m = 0;
  int32_t n = 0;
  if (!WholeNumber(parts[1], m) || !WholeNumber(parts[2], n) || m < 0 || n < 1 || m >= n)
    MissionLog().Exception(KdString("bad -trainer arg '") + word + "'");
  sliceNumber = m;
  sliceCount = n;
}

void Conflict(const char* message) { MissionLog().Exception(message); }

}  // namespace

bool DeveloperMode() {
  const XmlBool& customer = SimulationXML().dev.customer;
  return customer.IsSet() && !customer.IsTrue();
}

void ParseCommandLine(const char* commandLine, FrameWork& frameWork, int32_t& runMode, KdString& missionPath,
                      int32_t& sliceCount, int32_t& sliceNumber) {
  runMode = kRunFly;
  sliceCount = 1;
  sliceNumber = 0;
  missionPath.Clear();
  const bool developer = DeveloperMode();

  KdArray<KdString> words;
  KdString(commandLine ? commandLine : "").SplitArgs(words);
  for (int i = 0; i < words.Size(); ++i) {
    const KdString& word = words[i];
    MissionLog().Write((KdString("args[") + KdString(i, "%d") + "] " + word).CStr());
    bool matched = false;
    for (const DisplaySwitch& size : kSizes) {
      if (word.Equals(size.word, kNoCase)) {
        frameWork.width = size.width;
        frameWork.height = size.height;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (word.Equals("-full", kNoCase)) {
      frameWork.fullScreen = true;
    } else if (word.Equals("-window", kNoCase)) {
      frameWork.fullScreen = false;
    } else if (developer && word.Equals("-m3dv", kNoCase)) {
      runMode = kRunModelView;
    } else if (developer && word.Equals("-dev", kNoCase)) {
      if (runMode == kRunModelView) Conflict("-m3dv and -dev are mutually exclusive");
      if (runMode == kRunTrainer) Conflict("-vav and -dev are mutually exclusive");
      runMode = kRunDevParsing;
    } else if (developer && word.Equals("-xfm", kNoCase)) {
      if (runMode == kRunModelView) Conflict("-m3dv and -xfm are mutually exclusive");
      if (runMode == kRunTrainer) Conflict("-vav and -xfm are mutually exclusive");
      if (runMode == kRunDevParsing) Conflict("-dev and -xfm are mutually exclusive");
      runMode = kRunTerrainSetup;
    } else if (developer && word.StartsWith("-trainer", kNoCase)) {
      if (runMode == kRunModelView) Conflict("-m3dv and -trainer are mutually exclusive");
      if (runMode == kRunDevParsing) Conflict("-dev and -trainer are mutually exclusive");
      runMode = kRunTrainer;
      ParseTrainer(word, sliceCount, sliceNumber);
    } else if (developer && word.Equals("-controlOptions", kNoCase)) {
      if (runMode == kRunDevParsing) Conflict("-dev and -controlOptions are mutually exclusive");
      if (runMode == kRunModelView) Conflict("-m3dv and -controlOptions are mutually exclusive");
      if (runMode == kRunTrainer) Conflict("-trainer and -controlOptions are mutually exclusive");
      runMode = kRunControlOptions;
    } else {
      MissionLog().Error(KdString("Invalid command line argument '") + word + "'. Ignored");
    }
  }
  MissionLog().Write("Args ok");
  if (developer && runMode == kRunDevParsing) {
    // The developer console is switched off and answers run mode 0.
    runMode = kRunDevConsole;
    return;
  }
  if (runMode != kRunFly) frameWork.fullScreen = false;
}

}  // namespace vrt
