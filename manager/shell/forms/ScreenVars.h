#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace drav {

// Program-wide variables of the shared screens (main menu, dialog boxes, scaling, sounds, list
// selection). Functions of this folder take them as `ScreenVars&`.
// Flags are -1/0.
struct ScreenVars {
  // Screen metrics, set once by the start-up before the first form is laid out.
  std::array<int16_t, 2> GScreenRes{1024, 768};  // width, height in pixels (one monitor)
  double GScreenAspect = 1024.0 / 768.0;
  double GAspect43Factor = 1.0;
  double GAspect169Factor = 1.3333325;
  int16_t GCentreOnMiddleScreen = 0;
  int16_t GFormJustLoaded = 0;
  int16_t GFormResized = 0;
  void EndFormLoad() { GFormJustLoaded = 0; }

  // Answers of the dialog boxes (GResponseYes is the squadron state's).
  int16_t GResponseNo = 0;
  int16_t GResponseCancel = 0;
  std::string GDataInputText;
  // The text the player typed into the last data input box.
  void KeepDataInput(std::string text) { GDataInputText = std::move(text); }

  // Busy box pictures.
  int16_t GBusyPicNum = 0;
  int16_t GBusyPicStep = 0;
  std::string GBusyPicPath;
  int16_t GBusyPicturesOn = -1;
  void SetBusyPictures(int16_t on) { GBusyPicturesOn = on; }

  // Sounds.
  int16_t GSoundStarted = 0;

  // Main menu.
  int16_t GStartingUp = 0;
  int16_t GSimRunning = 0;
  // The host simulator flies (the menu's music and timers wait for it).
  void SetSimRunning(bool running) { GSimRunning = running ? -1 : 0; }
  std::string GLastNationSelected{"Main"};
  int16_t GLastMenuPicNum = 0;
  int16_t GMenuMusicNum = 0;
  int16_t GLastMenuMusicNum = 0;
  int16_t GShownPilotID = 0;
  std::string GPilotStatsMode;
  int16_t GVRT6Patch = 0;
  // How the pilot statistics screen opens next: "current open" (the pilot's own) or "select".
  void ChoosePilotStatsMode(std::string mode) { GPilotStatsMode = std::move(mode); }

  // List selection box (briefing).
  std::string GPlayerOptionalSkin{"Spare"};
  std::string GPlayerOptionalSkinCraft;
  std::string GWeatherChoice{"Auto Weather"};
  int16_t GSkinsCheckOK = 0;
  // The maker's skin-usage list names the machine whose skins are listed (they carry the maker's
  // prefix).
  void SetSkinsCheck(bool listed) { GSkinsCheckOK = listed ? -1 : 0; }
  std::string GSeason;

  // The flight's weather as the screens choose it: "Auto Weather", a weather category, or a weather
  // file's name; and the season the screens show.
  void ChooseWeather(std::string choice) { GWeatherChoice = std::move(choice); }
  void ChooseAutoWeather() { GWeatherChoice = "Auto Weather"; }
  void ChooseSeason(std::string season) { GSeason = std::move(season); }
  // A form being laid out at its load (ended by EndFormLoad): while it is, the stretching sizes the
  // form itself too.
  void BeginFormLoad() {
    GFormJustLoaded = -1;
    GFormResized = 0;
  }
  // The dialog boxes' No and Cancel answers (-1 given, 0 not).
  void SetBoxAnswers(bool no, bool cancel) {
    GResponseNo = no ? -1 : 0;
    SetCancelAnswer(cancel);
  }
  void SetCancelAnswer(bool cancel) { GResponseCancel = cancel ? -1 : 0; }
};

// The one way another subsystem clears the dialog boxes' Cancel answer (GResponseCancel 0) before it
// shows a box whose Escape sets it (the duty roster's campaign dialogue, the dialogue box itself
// as it loads).
class DialogCancelReset {
 public:
  explicit DialogCancelReset(ScreenVars& vars) : vars_(vars) {}
  void Clear() { vars_.GResponseCancel = 0; }

 private:
  ScreenVars& vars_;
};

}  // namespace drav
