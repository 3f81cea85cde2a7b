#include "manager/pilots/DialogueBoxLogic.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "manager/base/AppContext.h"
#include "manager/base/RequiredHook.h"
#include "manager/base/SquadronEmblem.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::pilots {

using drav::runtime::LCase;
using drav::runtime::UCase;

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A debrief's heading: "DEBRIEF" anywhere, or "BERICHT" as a word of its own ("STAFFEL BERICHT"), so
// that the weather report ("WETTERBERICHT") offers no mission details before the flight.
bool DebriefHeading(const std::string& upper) {
  if (Contains(upper, "DEBRIEF")) return true;
  for (std::size_t at = upper.find("BERICHT"); at != std::string::npos; at = upper.find("BERICHT", at + 1))
    if (at == 0 || !std::isalpha(static_cast<unsigned char>(upper[at - 1]))) return true;
  return false;
}

// The lines of a text: the parts between its CR LF pairs.
int LineCount(const std::string& text) {
  int lines = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

}  // namespace

DialogueBoxLogic::DialogueBoxLogic(AppContext& ctx, const DialogueState& state,
                                   const DialogueBoxNeighbours& neighbours)
    : ctx_(ctx),
      state_(state),
      showAircraftSheet_(Required(neighbours.showAircraftSheet, "DialogueBoxLogic: showAircraftSheet")),
      showMissionDetails_(Required(neighbours.showMissionDetails, "DialogueBoxLogic: showMissionDetails")),
      unloadOthers_(Required(neighbours.unloadOthers, "DialogueBoxLogic: unloadOthers")) {}

// The box's music ends with the box.
DialogueBoxLogic::~DialogueBoxLogic() {
  if (musicPlaying_ && ctx_.sound) ctx_.sound->Stop();
}

void DialogueBoxLogic::Load() {
  state_.screen.BeginFormLoad();
  keys_.Reset();
  const int track = std::clamp<int>(drav::runtime::CInt(ctx_.random.Rnd() * 4 + 1), 1, 4);
  const std::string side = ctx_.shell.Shell().GPlayerNation == "Germany" ? "Central" : "Allies";
  if (state_.squadron.Squadron().GSoundsOn == -1) {
    forms::ShellSounds(ctx_, state_.screen)
        .PlayLoopSoundX("MissionDebriefMusic" + side + std::to_string(track) + ".wav");
    musicPlaying_ = true;
  }
  DialogCancelReset(state_.screen).Clear();
  LoadNationPictures();
  DisplaySquadEmblem();
  ctx_.runLog->WriteLine("--Campaign Dialogue Loaded!");
  view_.open = true;
}

void DialogueBoxLogic::LoadNationPictures() {
  ShellVars& shell = ctx_.shell;
  shell.DefaultPlayerNation();
  const std::string& nation = shell.Shell().GPlayerNation;
  const std::string nations = shell.Shell().GCampaignDataPath + "Nations\\";
  const std::string frame = nations + nation + "CampaignDialogue.bmp";
  if (!ctx_.files.FileExists(frame)) {
    // Without its frame the rest of the nation's pictures and the summary colour are left as they are.
    ctx_.dialogs->MsgBox("Display Player Nation Images Warning: File Missing: " + frame);
    return;
  }
  view_.framePath = frame;
  // A button without its face shows its word in a ring instead, so a missing face needs no warning.
  const std::pair<const char*, std::string*> faces[3] = {{"Accept.bmp", &view_.acceptPath},
                                                         {"Details.bmp", &view_.detailsPath},
                                                         {"Decline.bmp", &view_.abortPath}};
  for (const auto& [name, target] : faces) {
    const std::string face = nations + "Controls\\" + nation + name;
    if (ctx_.files.FileExists(face)) *target = face;
  }
  if (nation == "Germany")
    view_.summaryBackground = 0x4E4F3D;
  else if (nation == "France" || nation == "USA" || nation == "Belgium")
    view_.summaryBackground = 0x635A32;
  else
    view_.summaryBackground = 0x271D16;
}

void DialogueBoxLogic::DisplaySquadEmblem() {
  const ShellVars& shell = ctx_.shell;
  const SquadronStateVars& squadron = state_.squadron;
  // The squadron's own name, fitted to the caption by the box; its short key only without one.
  view_.squadron = SquadronShownName(squadron);
  view_.emblemPath = PlayerSquadronEmblemPath(ctx_, squadron);
  if (view_.emblemPath.empty())
    ctx_.dialogs->MsgBox("Display Player Squadrom Emblem: File Missing: " + shell.Shell().GCampaignDataPath +
                         "Squadrons\\" + shell.Shell().GPlayerNation + "blank.bmp");
}

void DialogueBoxLogic::DisplayDialogueData(const std::string& heading, const std::string& message,
                                           const std::string& failureMessage, const std::string& picturePath,
                                           int16_t confirmMode, const std::string& statistics) {
  view_.heading = heading;
  view_.message = message + "\r\n" + failureMessage;
  view_.stats = statistics;
  newCraftMode_ = false;
  summaryMode_ = false;

  const std::string upperHeading = UCase(heading);
  if (DebriefHeading(upperHeading)) {
    view_.detailsVisible = view_.detailsLabelVisible = true;
    if (ctx_.shell.Shell().GWarEnded == -1) view_.detailsVisible = false;
  }
  if (Contains(LCase(message), LCase("You have been allocated a new Machine:"))) {
    newCraftMode_ = true;
    view_.detailsVisible = view_.detailsLabelVisible = true;
  }
  if (Contains(LCase(message), "summary")) summaryMode_ = true;

  if (summaryMode_) {
    view_.summaryVisible = true;
    view_.summaryScrollBar = LineCount(view_.message) >= 14;
  } else {
    view_.messageVisible = true;
  }
  view_.acceptVisible = true;
  view_.abortVisible = confirmMode == -1;
  if (!picturePath.empty()) {
    view_.picturePath = picturePath;
    if (newCraftMode_)
      view_.newCraftVisible = view_.detailsVisible = true;
    else
      view_.pictureVisible = true;
  }
  if (heading == "HELP") view_.emblemVisible = view_.squadronVisible = false;
}

void DialogueBoxLogic::Close() {
  if (!view_.open) return;
  view_.open = false;
  unloadOthers_();
  if (musicPlaying_ && ctx_.sound) ctx_.sound->Stop();
  musicPlaying_ = false;
}

void DialogueBoxLogic::Accept() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  Close();
}

void DialogueBoxLogic::Decline() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  Close();
}

void DialogueBoxLogic::CloseQuietly() { Close(); }

void DialogueBoxLogic::Details() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  if (newCraftMode_) {
    NewCraftClick();
  } else {
    showMissionDetails_();
  }
}

// The box is given no aircraft: the new machine is the one the squadron choice left.
void DialogueBoxLogic::NewCraftClick() {
  showAircraftSheet_(ctx_.shell.Shell().GPlayerNation, state_.world.GAIFlightCraft);
}

void DialogueBoxLogic::Tick(bool otherScreenUp) {
  if (!view_.open || !ctx_.keys || otherScreenUp) return;
  const auto [space, escape] = keys_.Poll(*ctx_.keys);
  if (!escape && !space) return;
  if (escape) state_.screen.SetCancelAnswer(true);
  forms::ShellSounds(ctx_, state_.screen).Click();
  Close();
}

}  // namespace drav::pilots
