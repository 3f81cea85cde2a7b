// The replay's frame: start and restart of a pass, the reading loop, the repeat and unit filters,
// the player's rows, the common tail, the pause loop, redraw, stop, the end and the decoding error.

#include "manager/replay/ReplayEngine.h"

#include <algorithm>
#include <cmath>

#include "manager/base/RequiredHook.h"
#include "manager/maps/MapView.h"
#include "manager/records/LatLonText.h"
#include "manager/replay/ReplayText.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::replay {

void ReplayEngine::NarrativeList::Add(const std::string& entry) {
  if (Count() >= kListSize) throw DecodeError("a narrative list is past its 500 entries");
  items.push_back(entry);
}

const std::string& ReplayEngine::Row::F(std::size_t i) const {
  if (i >= fields.size()) throw DecodeError("the row has no field " + std::to_string(i));
  return fields[i];
}

bool ReplayEngine::Row::Holds(const char* word) const { return ContainsNoCase(line, word); }

ReplayEngine::ReplayEngine(AppContext& ctx, ScreenVars& screens, const SquadronStateVars& squadron,
                           ReplayScreenCalls screen)
    : ctx_(ctx),
      screens_(screens),
      squadron_(squadron),
      screen_{Required(std::move(screen.centreMap), "ReplayEngine: centreMap"),
              Required(std::move(screen.beforeBox), "ReplayEngine: beforeBox"),
              Required(std::move(screen.beep), "ReplayEngine: beep")},
      names_(ctx) {}

std::string EventTablePath(const ShellVars& shell) { return shell.Shell().GAppDataPath + "\\vrtData.dat"; }

std::string ReplayEngine::PlayerFullName() const {
  const ShellVars& shell = ctx_.shell;
  return shell.Shell().GPlayerRank + " " + shell.Shell().GPlayerFirstName + " " +
         shell.Shell().GPlayerLastName;
}

std::string ReplayEngine::UnitLabel(const std::string& name, const std::string& id) const {
  std::string bare = name;
  bare.erase(std::remove(bare.begin(), bare.end(), '*'), bare.end());
  return bare + "(#" + std::to_string(HexId(id) - 67170000) + ")";
}

bool ReplayEngine::InPlayerSquadron(const std::string& squadron) const {
  return ContainsNoCase(squadron, playerSquadronText_);
}

std::string ReplayEngine::CraftName(const std::string& typeName) {
  std::string name = typeName;
  evaluation::CraftNameLookup craft = names_.Lookup(ctx_.shell.Shell().GPlayerNation, name, squadron_);
  if (!craft.ok) return "Unknown";
  return std::move(craft.display);
}

void ReplayEngine::ParseSimLatLon(std::string latitude, std::string longitude) {
  try {
    const maps::MapPoint p = maps::LatLonToMapXY(latitude, longitude);
    eventX_ = p.x;
    eventY_ = p.y;
  } catch (const records::LatLonTextError& e) {
    throw DecodeError(e.what());
  }
}

void ReplayEngine::Box(const std::string& text, bool plain) {
  screen_.beforeBox();
  if (plain) {
    ctx_.dialogs->MsgBox(text);
  } else {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, text);
  }
}

void ReplayEngine::Marker(const char* sprite, const char* mask) {
  ReplayMark m;
  m.kind = ReplayMark::Kind::kSprite;
  m.sprite = sprite;
  m.mask = mask;
  m.x = eventX_;
  m.y = eventY_;
  marks.push_back(m);
}

void ReplayEngine::Trail() {
  ReplayMark m;
  m.kind = ReplayMark::Kind::kTrail;
  m.x = playerX_;
  m.y = playerY_;
  m.x2 = trailFromX_;
  m.y2 = trailFromY_;
  m.width = lineWidth_;
  marks.push_back(m);
  trailFromX_ = playerX_;
  trailFromY_ = playerY_;
}

void ReplayEngine::TrailToEvent() {
  playerX_ = eventX_;
  playerY_ = eventY_;
  Trail();
}

void ReplayEngine::CentreOnEvent() {
  centreX = eventX_;
  centreY = eventY_;
}

void ReplayEngine::Ring() {
  ReplayMark m;
  m.kind = ReplayMark::Kind::kRing;
  m.x = eventX_;
  m.y = eventY_;
  marks.push_back(m);
}

// --- Commands of the screen.

void ReplayEngine::Play() {
  flags.ReplayRunning = true;
  if (squadron_.Squadron().GSoundsOn == 0) forms::ShellSounds(ctx_, screens_).PlaySoundOpening("button1.wav");
  bar.redraw = true;
  flags.ReplayPaused = false;
  missionEndSeen_ = false;
  flags.EventPause = false;
  bar.stop = true;
  playerSquadronText_ = squadron_.Squadron().GPlayerSquadron;
  playerUnitId_.clear();
  playerCraftName_.clear();
  speedMph_ = altitudeFt_ = autoContinueCount_ = 0;
  repeatPlayerRelease_ = repeatUnitRelease_ = false;
  current_.clear();
  try {
    RestartSetUp();
  } catch (const std::exception&) {
    ReportDecodingError();
    return;
  }
  state_ = State::kReading;
}

// What a pass has read and drawn goes; the marks are drawn again from the first row on the view as
// it now stands.
void ReplayEngine::ClearPass() {
  firstPeriodicDone_ = titlesSeen_ = false;
  destroyedText_.clear();
  destroyedCount_ = 0;
  for (NarrativeList* list : {&takeoffs_, &landings_, &playerActions_, &squadActions_, &destroyed_}) {
    list->items.clear();
    list->shown = 0;
  }
  killList.clear();
  flags.RowsRead = 0;
  marks.clear();
  marksChanged = true;
}

void ReplayEngine::RestartSetUp() {
  flags.RestartRequested = false;
  repeatPlayerIsHit_ = repeatPlayerHitTarget_ = repeatAIHitAI_ = false;
  action.clear();
  ClearPass();
  bar.play = false;
  bar.pause = true;
  flags.ReplayStarted = true;
  bar.cont = false;
  lowFuelLevel_ = 100;
  state_ = State::kReading;
  auto lines = ctx_.files.ReadLines(EventTablePath(ctx_.shell));
  if (!lines) throw DecodeError("the event table cannot be read");
  lines_ = std::move(lines.value);
  next_ = 0;
  trailFromX_ = homeX;
  trailFromY_ = homeY;
}

void ReplayEngine::Tick() {
  try {
    switch (state_) {
      case State::kIdle:
        return;
      case State::kReading:
        ReadRows();
        return;
      case State::kPaused:
        if (PauseTurn()) LeavePause();
        return;
      case State::kSpaceRelease:
        if (!ctx_.keys->IsDown(sys::Key::kSpace)) LeavePause();
        return;
    }
  } catch (const std::exception&) {
    ReportDecodingError();
  }
}

void ReplayEngine::Pause() {
  flags.ReplayPaused = true;
  bar.pause = false;
  bar.cont = true;
  flags.UserPause = true;
  flags.EventPause = false;
}

void ReplayEngine::Continue() {
  flags.ReplayPaused = false;
  flags.RedrawPending = false;
  flags.Redrawing = false;
  bar.pause = true;
  bar.cont = false;
  flags.UserPause = false;
  action.clear();
}

void ReplayEngine::Stop() {
  flags.ReplayRunning = false;
  flags.ReplayPaused = false;
  flags.RedrawPending = false;
  flags.ReplayStarted = false;
  flags.Redrawing = false;
  bar.play = true;
  bar.pause = bar.cont = bar.redraw = false;
  status = "Stopped";
  action.clear();
  bar.stop = false;
}

void ReplayEngine::RequestRedraw(bool closeDialogue) {
  if (flags.RedrawPending) {
    flags.Redrawing = false;
  } else {
    flags.RedrawToRow = flags.RowsRead;
    flags.RedrawPending = true;
  }
  if (closeDialogue) ctx_.dialogs->CloseBusy();
}

void ReplayEngine::RestartIfPaused() {
  if (!flags.ReplayPaused) return;
  flags.RestartRequested = true;
  ctx_.dialogs->CloseBusy();
}

void ReplayEngine::RedrawClick() {
  if (flags.ReplayStarted) {
    flags.RestartRequested = true;
    RequestRedraw(false);
  }
  RestartIfPaused();
}

void ReplayEngine::ViewChanged() {
  if (!flags.ReplayStarted) return;
  RequestRedraw(true);
  RestartIfPaused();
}

void ReplayEngine::Dragged() {
  if (!flags.ReplayPaused) return;
  flags.RestartRequested = true;
  RequestRedraw(false);
}

// --- The reading loop.

void ReplayEngine::ReadRows() {
  for (;;) {
    if (state_ != State::kReading) return;
    if (flags.RedrawPending && flags.ReplayStarted && !flags.Redrawing) {
      bar.play = bar.pause = bar.cont = false;
      ClearPass();
      next_ = 0;
      flags.Redrawing = true;
      action = "...Redrawing Route....";
      continue;
    }
    if (next_ >= lines_.size()) {
      // A table that ends without its mission-end row.
      throw DecodeError("the event table ends before the mission's end");
    }
    current_ = lines_[next_++];
    flags.RowsRead += 1;
    pauseAfterRow_ = false;
    rowNarrative_.clear();
    if (flags.Redrawing && flags.RowsRead > flags.RedrawToRow) {
      flags.RedrawToRow = 0;
      flags.Redrawing = false;
      flags.RedrawPending = false;
      bar.cont = true;
      if (flags.ReplayPaused && !missionEndSeen_) {
        bar.pause = false;
        EnterPause(After::kSame);
        return;
      }
      bar.pause = true;
      ctx_.dialogs->CloseBusy();
    }
    if (!flags.ReplayRunning) {
      state_ = State::kIdle;
      return;
    }
    HandleLine();
    if (state_ != State::kReading) return;
    if (paced_ && !flags.Redrawing) return;
  }
}

void ReplayEngine::HandleLine() {
  paced_ = false;
  Row row;
  row.line = current_;
  row.fields = Split(current_, ';');
  if (RepeatSkips(row)) return;
  if (row.Holds("TITLES")) {
    titlesSeen_ = true;
    return;
  }
  auto pad = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
  if (flags.RowsRead == 2) startClock_ = {pad(row.F(5)), pad(row.F(6)), pad(row.F(7))};
  clockText_ = pad(row.F(5)) + "h" + pad(row.F(6)) + ":" + pad(row.F(7));
  if (Dispatch(row) == Handled::kTail) CommonTail(row);
}

// Skips a row that repeats the row a filter was armed with; a tested row that is not skipped
// disarms its filter.
bool ReplayEngine::RepeatSkips(const Row& row) {
  const bool hitWord = row.Holds("BombHit") || row.Holds("RoundHit") || row.Holds("RocketHit");
  const bool release = row.Holds("BombDropped") || row.Holds("RocketFired");
  // An armed filter skips a row of its kind that repeats what it keeps, else it disarms.
  const auto repeats = [](bool& armed, bool ofKind, const auto& same) {
    if (!armed || !ofKind) return false;
    if (same()) return true;
    armed = false;
    return false;
  };
  const auto kept = [&row](const std::array<std::string, 3>& k, std::size_t a, std::size_t b) {
    return row.F(a) == k[0] && row.F(b) == k[1] && row.F(0) == k[2];
  };
  // A hit of the same attacker in the same second is one burst.
  return repeats(repeatPlayerIsHit_, row.Holds("PlayerIsHit") && hitWord,
                 [&] { return kept(keptIsHit_, 17, 9); }) ||
         repeats(repeatPlayerRelease_, release, [&] { return row.F(8) == playerUnitId_; }) ||
         repeats(repeatPlayerHitTarget_, row.Holds("PlayerHitTarget") && hitWord,
                 [&] { return kept(keptHitTarget_, 17, 9); }) ||
         repeats(repeatUnitRelease_, release, [&] { return row.F(8) == keptReleaseUnit_; }) ||
         repeats(repeatAIHitAI_, row.Holds("AIHitAI") && hitWord, [&] { return kept(keptAIHitAI_, 9, 17); });
}

bool ReplayEngine::UnitFilterSkips(const std::string& unitId, const std::string& squadron) const {
  if (flags.ShowAllUnits || flags.AllAirUnits) return false;
  if (unitId == playerUnitId_) return false;
  if (!flags.PlayerSquadOnly) return true;
  return !InPlayerSquadron(squadron);
}

ReplayEngine::Handled ReplayEngine::Dispatch(Row& row) {
  if (row.Holds("Takeoff") || row.Holds("Landed") || row.Holds("Ditched")) return MovementRow(row);
  if (row.Holds("Periodic")) {
    if (!firstPeriodicDone_ && titlesSeen_) return MissionStart(row);
    return PlayerRow(row);
  }
  if (row.Holds("BombDropped") || row.Holds("RocketFired")) return ReleaseRow(row);
  if (row.Holds("Collision")) return CollisionRow(row);
  if (row.Holds("BombHit") || row.Holds("RoundHit") || row.Holds("RocketHit") || row.Holds("BlastHit"))
    return HitRow(row);
  if (row.Holds("Destroyed")) return row.Holds("ByFriendly") ? FriendlyFireRow(row) : DestroyedRow(row);
  if (row.Holds("ForcedDown") || row.Holds("Fatal")) return ForcedDownOrFatalRow(row);
  if (row.Holds("Radio") || row.Holds("Recon")) return CrewReportRow(row);
  if (row.Holds("MissionEnded")) {
    MissionEndedRow(row);
    return Handled::kNoTail;
  }
  screen_.beep();
  Box("Unknown Mission Data Event type :" + row.line, true);
  return Handled::kSkipped;
}

namespace {

// Speed in miles per hour from the whole metres per second of a speed text.
int16_t SpeedMph(const std::string& text) {
  const std::string whole = text.substr(0, text.find('.'));
  return RoundEven16(ParseNumber(whole) * 2.23693629);
}

int16_t HeightFt(const std::string& text) { return RoundEven16(ParseNumber(text) * 3.28084); }

}  // namespace

ReplayEngine::Handled ReplayEngine::MissionStart(const Row& row) {
  firstPeriodicDone_ = true;
  speedMph_ = SpeedMph(row.F(15));
  altitudeFt_ = HeightFt(row.F(14));
  playerUnitId_ = row.F(8);
  if (playerUnitId_.rfind("0x", 0) == 0) playerUnitId_ = playerUnitId_.substr(2);
  playerCraftName_ = CraftName(row.F(10));
  rowSquadron_ = row.F(11) == "MISSING_VALUE" ? "QC Sqd" : row.F(11);
  ParseSimLatLon(row.F(12), row.F(13));
  trailFromX_ = centreX = eventX_;
  trailFromY_ = centreY = eventY_;
  if (!flags.Redrawing) {
    status = "Paused: " + clockText_;
    std::string sentence = "Mission Starts at Date: " + row.F(2) + "/" + row.F(3) + "/" + row.F(4) + " " +
                           clockText_ + " " + rowSquadron_ + " " + PlayerFullName();
    if (altitudeFt_ <= 100) {
      sentence += " is assigned the " + playerCraftName_ + ".";
    } else {
      sentence += " is flying the " + playerCraftName_ + " at an altitude of " + std::to_string(altitudeFt_) +
                  " ft. and at a speed of " + std::to_string(speedMph_) + " mph.";
    }
    action = sentence;
    marksChanged = true;
    Box(sentence);
    screen_.centreMap();
  }
  Marker("Sprites\\Target.bmp", "Sprites\\targetmask.bmp");
  return Handled::kNoTail;
}

ReplayEngine::Handled ReplayEngine::PlayerRow(const Row& row) {
  speedMph_ = SpeedMph(row.F(15));
  altitudeFt_ = HeightFt(row.F(14));
  ParseSimLatLon(row.F(12), row.F(13));
  lineWidth_ = zoomPercent >= 89 ? 3 : 2;
  TrailToEvent();
  paced_ = true;
  centreX = playerX_;
  centreY = playerY_;
  Blit();
  const double fuel = std::nearbyint(ParseNumber(row.F(18)));
  const std::string state =
      " (Speed: " + std::to_string(speedMph_) + " mph, altitude: " + std::to_string(altitudeFt_) + " ft.)";
  if (fuel <= 9 && lowFuelLevel_ == 100) {
    lowFuelLevel_ = fuel;
    rowNarrative_ =
        PlayerFullName() + "'s " + playerCraftName_ + " is low on fuel - less than 10% remains." + state;
    pauseAfterRow_ = true;
  }
  if (fuel == 0 && lowFuelLevel_ > 0) {
    lowFuelLevel_ = 0;
    rowNarrative_ =
        PlayerFullName() + "'s " + playerCraftName_ + " engine cuts out due to lack of fuel." + state;
    pauseAfterRow_ = true;
  }
  return Handled::kTail;
}

void ReplayEngine::CommonTail(const Row& row) {
  RebuildSummaries(row);
  if (flags.ReplayRunning) {
    action = "MissionTime: " + clockText_ + " \r\n" + rowNarrative_;
    status = (flags.Redrawing ? "Redrawing: " : "Running: ") + clockText_;
  }
  if (pauseAfterRow_ && (!flags.Redrawing || flags.RowsRead == flags.RedrawToRow)) {
    if (!flags.PlayThrough || flags.ReplayPaused) {
      status = "Paused: " + clockText_;
      flags.ReplayPaused = true;
      if (!flags.AutoContinue) bar.pause = false;
      bar.cont = true;
      flags.EventPause = true;
      autoContinueCount_ = 0;
      EnterPause(After::kNext);
      return;
    }
    bar.cont = false;
  }
  if (flags.RestartRequested) {
    RestartSetUp();
    return;
  }
  if (!flags.Redrawing && flags.ReplayPaused) EnterPause(After::kNext);
}

void ReplayEngine::RebuildSummaries(const Row& row) {
  if (destroyedCount_ > destroyed_.shown) {
    if (destroyedCount_ > kListSize) throw DecodeError("the destroyed list is past its 500 entries");
    destroyed_.items.resize(destroyedCount_);
    destroyed_.items[destroyedCount_ - 1] =
        "(" + std::to_string(destroyedCount_) + ") " + clockText_ + " " + destroyedText_;
    ReplayMark number;
    number.kind = ReplayMark::Kind::kNumber;
    number.x = eventX_;
    number.y = eventY_;
    number.text = std::to_string(destroyedCount_);
    marks.push_back(number);
  }
  const int destroyed = destroyedCount_, players = playerActions_.Count(), squads = squadActions_.Count();
  if (!(destroyed > destroyed_.shown || players > playerActions_.shown ||
        (squads > squadActions_.shown && flags.PlayerSquadOnly)))
    return;
  const std::string crlf = "\r\n";
  const std::string heading(14, ' ');
  const std::string dateLine = std::string(28, ' ') + row.F(2) + "/" + row.F(3) + "/" + row.F(4);
  std::string text;
  if (destroyed > 0) {
    text += dateLine + " " + crlf + heading + "Destroyed Air Units Summary:" + crlf;
    for (const std::string& entry : destroyed_.items) text += entry + crlf;
  }
  if (players > 0) {
    text += destroyed == 0 ? dateLine + crlf + " " : crlf;
    text += heading + "Player Action Summary:" + crlf;
    for (const std::string& entry : playerActions_.items) text += entry + crlf;
  }
  if (squads > 0) {
    text += destroyed > 0 || players > 0 ? crlf : dateLine + " " + crlf;
    text += heading + "Player Squadron Action Summary:" + crlf;
    for (const std::string& entry : squadActions_.items) text += entry + crlf;
  }
  killList = text;
  destroyed_.shown = destroyed;
  playerActions_.shown = players;
  squadActions_.shown = squads;
}

// --- The pause loop.

void ReplayEngine::EnterPause(After after) {
  after_ = after;
  state_ = State::kPaused;
}

bool ReplayEngine::PauseTurn() {
  if (!(flags.ReplayPaused && flags.ReplayRunning)) return true;
  if (flags.RestartRequested) {
    status = "Running: " + clockText_;
    RestartSetUp();
    return false;
  }
  if (!flags.EventPause) status = "Paused: " + clockText_;
  if (ctx_.keys->DownOrPressed(sys::Key::kSpace)) {
    // Space continues as the Continue button does: the halt is over and Pause is offered again.
    flags.EventPause = false;
    flags.ReplayPaused = false;
    bar.pause = true;
    bar.cont = false;
    status = "Running: " + clockText_;
  }
  if (flags.EventPause && !flags.UserPause && !missionEndSeen_) {
    if (!flags.AutoContinue) {
      status = "Paused: " + clockText_;
      bar.pause = false;
      autoContinueCount_ = 0;
    } else {
      bar.pause = true;
      ++autoContinueCount_;
      status = "Paused: " + clockText_ +
               " Auto Continue: " + std::to_string(kAutoContinueTurns - autoContinueCount_);
      if (autoContinueCount_ >= kAutoContinueTurns) {
        autoContinueCount_ = 0;
        flags.ReplayPaused = false;
        bar.cont = false;
        flags.EventPause = false;
        status = "Running: " + clockText_;
      }
    }
  }
  if (!flags.ReplayRunning) {
    action.clear();
    centreX = homeX;
    centreY = homeY;
    state_ = State::kIdle;
    return false;
  }
  return !(flags.ReplayPaused && flags.ReplayRunning);
}

void ReplayEngine::LeavePause() {
  if (!flags.ReplayRunning) {
    // Stopped while the space bar was held.
    state_ = State::kIdle;
    return;
  }
  if (flags.RestartRequested) {
    RestartSetUp();
    return;
  }
  if (ctx_.keys->IsDown(sys::Key::kSpace)) {
    state_ = State::kSpaceRelease;
    return;
  }
  if (!missionEndSeen_) {
    state_ = State::kReading;
    if (after_ == After::kSame) {
      after_ = After::kNext;
      if (!flags.ReplayRunning) {
        state_ = State::kIdle;
        return;
      }
      HandleLine();
    }
    return;
  }
  EndOfReplay();
}

void ReplayEngine::EndOfReplay() {
  centreX = homeX;
  centreY = homeY;
  bar.play = true;
  bar.pause = bar.cont = false;
  flags.ReplayStarted = flags.RedrawPending = flags.Redrawing = false;
  status = "Stopped";
  bar.stop = false;
  flags.EventPause = false;
  bar.redraw = false;
  state_ = State::kIdle;
}

void ReplayEngine::ReportDecodingError() {
  ctx_.runLog->WriteLine("!!Mission Replay encountered an error decoding: " + current_);
  Box("Mission Replay Error - Cannot Continue - See VRTLog.txt in " + ctx_.shell.Shell().GLogsPath +
          " for more details",
      true);
  bar.play = true;
  bar.pause = bar.cont = bar.redraw = false;
  state_ = State::kIdle;
}

}  // namespace drav::replay
