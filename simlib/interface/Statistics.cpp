/*
 * Shows flight figures as a column of text lines in three steps. StatisticsOf copies the values
 * from the aircraft, the frame counters, the world clock and the mission into a plain snapshot,
 * StatisticsLines turns that into strings, and PlayerUI::DrawStatistics draws them one below the
 * other. Snapshot units are fixed, feet per second for speeds and metres for heights; conversion
 * happens only when the lines are made. Whatever source is absent leaves its fields at their
 * defaults.
 */
#include "simlib/interface/Statistics.h"

#include <cmath>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/prep/SimulationPrep.h"
#include "simlib/program/FrameWork.h"
#include "simlib/program/World.h"

namespace vrt {

namespace {

// Speeds are held in feet per second: 200 shows as 118 knots or 136 mph.
constexpr double kKnotsPerFps = 0.592483801;
constexpr double kMphPerFps = 0.681818181818182;
constexpr double kTrimLimitFloor = 0.0001;
constexpr double kControlFullScale = 16384.0;
constexpr int32_t kFirstLineX = 7;
constexpr int32_t kFirstLineY = 5;
constexpr int32_t kLineGap = 5;
constexpr int kPositionTextLength = 9;

std::string Formatted(const char* format, double value) {
  KdString text;
  text.Format(format, value);
  return text.CStr();
}

// A number text that never shows a minus sign on a value that rounds to zero.
std::string Unsigned0(const char* format, double value) {
  std::string text = Formatted(format, value);
  // The text is tested after rounding, so -0.4 printed without decimals turns from "-0" into "0",
  // while "-0.4" with one decimal keeps its sign.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Keeps at most the first nine bytes; a shorter text stays whole.
std::string Cut(const KdString& text) { return std::string(text.CStr()).substr(0, kPositionTextLength); }

}  // namespace

std::vector<std::string> StatisticsLines(const StatisticsInput& in, bool metric) {
  std::vector<std::string> lines;
  KdString first;
  first.Format("%0.f FPS  %5.f gpu  %5.f virt   %2d/%02d/%02d   %2d:%02d hrs  %5.f secs", in.fps, in.gpu_mb,
               in.virtual_mb, in.day, in.month, in.year, in.hour, in.minute, in.worldTime_secs);
  lines.push_back(first.CStr());
  lines.push_back(Cut(KdVec3::LatitudeText(in.position)) + "  " + Cut(KdVec3::LongitudeText(in.position)));
  if (metric) {
    lines.push_back("TAS (Kph) " + Formatted("%.0f", in.trueAirspeed_fps * kKphPerFps) + "  GS (Kph) " +
                    Formatted("%.0f", in.groundSpeed_fps * kKphPerFps) + " km");
  } else {
    lines.push_back("TAS (kts)  " + Formatted("%.0f", in.trueAirspeed_fps * kKnotsPerFps) + "  GS (kts) " +
                    Formatted("%.0f", in.groundSpeed_fps * kKnotsPerFps) + " kt");
    lines.push_back("TAS (mph)  " + Formatted("%.0f", in.trueAirspeed_fps * kMphPerFps) + "  GS (mph) " +
                    Formatted("%.0f", in.groundSpeed_fps * kMphPerFps) + " mi");
  }
  // Both heights arrive in metres, so the metric factor is 1.
  const double scale = metric ? 1.0 : kFeetPerMetre;
  const char* unit = metric ? " m" : " ft";
  lines.push_back("Alt " + Formatted("%.0f", in.altitude_met * scale) + unit +
                  " (ASL) : " + Formatted("%.0f", in.heightAboveGround_met * scale) + unit + " (AGL)");
  // The degree sign is the single byte 0xB0, not a UTF-8 sequence. The heading is rounded and not
  // wrapped, so 359.7 shows as 360.
  lines.push_back("Hdg  " + Unsigned0("%.0f", in.heading_deg) + "\xB0");
  std::string trims[3];
  bool anyTrim = false;
  for (int i = 0; i < 3; ++i) {
    // Trim is shown as a percentage of its limit: 0.05 of a limit of 0.2 is 25.0. A limit of
    // practically zero gives 0 instead of a division by it.
    const double percent =
        std::fabs(in.trimLimit[i]) < kTrimLimitFloor ? 0.0 : in.trim[i] * 100.0 / in.trimLimit[i];
    trims[i] = Unsigned0("%.1f", percent);
    // Compared as text, so a trim that rounds to zero does not bring up the line. This depends on
    // Unsigned0 having turned "-0.0" into "0.0".
    anyTrim = anyTrim || trims[i] != "0.0";
  }
  // One trim in use is enough to show all three.
  if (anyTrim) lines.push_back("Trim  " + trims[0] + "%  " + trims[1] + "%  " + trims[2] + "%");
  lines.push_back("G  " + Unsigned0("%0.1f", in.loadFactor));
  // The line is left out at full realism with the library's own flight model, and whenever the
  // player is not flying.
  if (in.playerFlying && (in.realism < 1.0 || in.airData)) {
    // The levels are matched exactly: 0.0 is easy, 0.5 is medium and other values read as hard.
    // With host data at full realism the line is "FM hard .air".
    std::string fm = in.realism == 0.0 ? "FM easy" : in.realism == 0.5 ? "FM medium" : "FM hard";
    if (in.airData) fm += " .air";
    lines.push_back(fm);
  }
  return lines;
}

void PlayerUI::DrawStatistics(HostRenderContext& context) {
  Aircraft* aircraft = world->PlayerAircraft();
  // Nothing is drawn without a player aircraft or while the display is in another state than
  // flight data.
  if (aircraft == nullptr || preferences.statisticsState != kCoordFlightData) return;
  const CoordinatesRecord& style = GlobalUIXML().coordinates;
  // Each draw call returns the start of the next line, so a line left out closes up without a gap.
  ScreenPoint at{kFirstLineX, kFirstLineY};
  for (const std::string& line :
       StatisticsLines(StatisticsOf(*aircraft, preferences, world->PersonAtControls()), preferences.metric))
    at = DrawScreenText(context, at.x, at.y, line.c_str(), static_cast<uint32_t>(style.colour), 1.0,
                        style.fontSize, kAlignLeft, BackgroundStyle(style.backgroundScreen), kLineGap);
}

}  // namespace vrt

namespace vrt {

StatisticsInput StatisticsOf(const Aircraft& aircraft, const DisplayPreferences& preferences,
                             bool playerFlying) {
  StatisticsInput in;
  // Without a frame work object the rate and both memory figures stay 0.
  if (const FrameWork* frameWork = FrameWorkSlot()) {
    in.fps = frameWork->fps.rate;
    in.gpu_mb = frameWork->fps.gpuMegabytes;
    in.virtual_mb = frameWork->fps.processMegabytes;
  }
  // The preferences' date and time are the fallback, replaced below when the mission has a date.
  in.year = preferences.year;
  in.month = preferences.month;
  in.day = preferences.day;
  in.hour = preferences.hour;
  in.minute = preferences.minute;
  in.worldTime_secs = TheWorld().time;
  // The simulation's clock: the mission's start moved on by the world time.
  const ParamRecord& params = GlobalMissionXML().params;
  if (params.date != kUnsetInt) {
    // A mission with a date but no time starts at zero seconds. With a start of 43200 and a world
    // time of 90, the conversion receives 43290 seconds.
    const double start = params.time == kUnsetDouble ? 0.0 : params.time;
    const MissionDateTime t = DateTimeOfParams(params.date, start + in.worldTime_secs);
    // Two digits fit the date format: 1943 becomes 43.
    in.year = t.year % 100;
    in.month = t.month;
    in.day = t.day;
    in.hour = t.hour;
    in.minute = t.minute;
  }
  in.position = aircraft.GetPosition_met();
  in.altitude_met = aircraft.GetAltitude_met();
  in.heightAboveGround_met = aircraft.GetAGL_met();
  in.heading_deg = aircraft.GetHeading_deg();
  in.playerFlying = playerFlying;
  // An aircraft without flight data keeps zero speeds and load factor, and a realism of 1.0
  // without host data, so no FM line appears.
  if (const FlightData* fd = aircraft.fd) {
    in.trueAirspeed_fps = fd->trueAirspeed_fps;
    in.groundSpeed_fps = fd->groundSpeed_ft;
    in.loadFactor = fd->G;
    in.realism = fd->fmRealismFactor;
    // A flight model not built from the library's own document came from the host's .air data.
    in.airData = fd->flightModel != nullptr && !fd->flightModel->xfmLoaded;
    // Only the elevator has a trim: its deflection against the flight model's trim limit.
    if (const FlightModel* fm = fd->flightModel; fm != nullptr && fm->geometry != nullptr) {
      // The input is scaled to a fraction of full travel and multiplied by the limit, which
      // StatisticsLines divides out again: 4096 of 16384 shows as 25.0%. The other two limits stay
      // 0, so those trims read "0.0".
      in.trimLimit[0] = fm->geometry->elevator_trim_limit;
      in.trim[0] = fd->elevatorTrimInput / kControlFullScale * in.trimLimit[0];
    }
  }
  return in;
}

}  // namespace vrt
