// The victory claim form's logic.

#include "manager/aftermission/ClaimFormLogic.h"

#include <algorithm>
#include <utility>

#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aftermission {

using runtime::Compare;
using runtime::Replace;

namespace {

constexpr std::size_t kMaxCraft = 60;
constexpr const char* kListError = "Error determining enemy craft list for report form";

std::string FormTitle(const std::string& nation) {
  if (nation == "Britain") return " RFC Official Report form No:370387 ";
  if (nation == "Germany") return " Jagdstaffel Report Form ";
  if (nation == "France") return " Aeronautique Militaire Report Form ";
  if (nation == "USA") return " Army Report Form ";
  if (nation == "Belgium") return " Aviation Militaire Belge Report Form ";
  return "Action Report Form ";
}

// A description is one field of a ";"-separated, one-claim-a-line file.
std::string OneField(std::string text) {
  text = Replace(text, ";", ",");
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

struct ListFailure {};

}  // namespace

ClaimFormLogic::ClaimFormLogic(AppContext& ctx, const evaluation::JudgedState& state,
                               evaluation::AircraftNames& names, int16_t claimable, bool realismEasy)
    : ctx_(ctx), state_(state), names_(names), claimable_(claimable), realismEasy_(realismEasy) {}

void ClaimFormLogic::ShowClaimForm(const std::string& nation) {
  const bool otherMode =
      state_.rest.entry.Entry().GQCMode == -1 || state_.rest.entry.Entry().GCustomMissionMode == -1;
  view_.witnessShown = !otherMode;
  if (otherMode)
    view_.witness = kNoWitness;
  else
    MakeWitnessList();

  view_.picturePath = state_.rest.shell.Shell().GCampaignDataPath + "Nations\\" + nation + "ClaimForm.bmp";
  view_.formDate = Dated(state_.rest.entry.Entry().GCampaignDateText, nation);
  view_.formName = CaptionedLine(FormTitle(nation), nation);
  MakeCraftList(nation);
  view_.entries = craftNames_;
  models_.resize(craftNames_.size());
  for (const char* fixed : {"Observation Balloon", "Single Seater Type", "Twin Seater Type"}) {
    view_.entries.emplace_back(fixed);
    models_.emplace_back(fixed);
  }
  // The great bombers and airships are offered only while they fly, and never to a German.
  if (nation != "Germany" && (state_.rest.staging.Staging().GZeppelinListed == -1 ||
                              state_.rest.staging.Staging().GGothaListed == -1))
    // The boxes show each machine's name; the claim carries the host's model name.
    for (const auto& [shown, model] :
         {std::pair{"Gotha G.IV", "Gotha_GIV"}, std::pair{"Zeppelin P Class", "zeppelin_type_p"},
          std::pair{"Zeppelin R Class", "zeppelin_type_r"}}) {
      view_.entries.emplace_back(shown);
      models_.emplace_back(model);
    }
  view_.entries.emplace_back(kClearClaimLine);
  models_.emplace_back();
  for (int k = 1; k <= kClaimLines; ++k) ResetLine(k);
  ClaimLine& first = view_.lines[0];
  first.shown = first.enabled = first.commentEnabled = true;

  const std::string name = state_.rest.shell.Shell().GPlayerRank + " " +
                           state_.rest.shell.Shell().GPlayerFirstName + " " +
                           state_.rest.shell.Shell().GPlayerLastName;
  if (state_.rest.shell.Shell().GPlayerNation == "Germany") {
    view_.intro = "Ich, " + name + ", zur Zeit bei " + state_.squadron.Squadron().GSquadronDisplayName +
                  ", melde hiermit folgende Absch\u00fcsse\r\nDie Unterzeichneten haben die Vorg\u00e4nge "
                  "selbst gesehen und k\u00f6nnen meine Meldung best\u00e4tigen:";
    view_.outro = name +
                  "\r\n\r\nNB: Jede Zeile meldet einen Abschuss eines Flugzeugtyps. Mehrere Absch\u00fcsse "
                  "desselben Typs sind einzeln zu melden!";
  } else {
    view_.intro =
        "I, " + name + ", currently serving in " + state_.squadron.Squadron().GSquadronDisplayName +
        " hereby make the following claim(s)\r\nThe understated witnessed these events first hand and "
        "can corroborate my claims:";
    view_.outro = name +
                  "\r\n\r\nNote Well: Each claim line represents a single claim on a craft type. For "
                  "multiple claims of the same type of enemy machine, each must be claimed separately!";
  }
  exitBusy_ = false;
}

void ClaimFormLogic::MakeCraftList(const std::string&) {
  craftNames_.clear();
  models_.clear();
  const std::string folder = state_.rest.shell.Shell().GInstallPath + "campaigns\\campaigndata\\";
  const bool custom = state_.rest.entry.Entry().GCustomMissionMode == -1,
             quick = state_.rest.entry.Entry().GQCMode == -1;
  const std::string kind = custom || quick ? "allcraft.txt" : "spawnablecraft.txt";
  try {
    AddCraftFile(state_.rest.world.GAllegiance, folder + state_.rest.world.GAllegiance + kind, false);
    if (state_.rest.world.GAllegiance == "Britain")
      for (const char* ally : {"France", "USA", "Belgium"})
        AddCraftFile(ally, folder + ally + "spawnablecraft.txt", true);
  } catch (const ListFailure&) {
    ctx_.runLog->WriteLine(kListError);
  }
}

void ClaimFormLogic::AddCraftFile(const std::string& nation, const std::string& path, bool skipKnown) {
  const auto lines = ctx_.files.ReadLines(path);
  if (!lines || lines.value.empty()) throw ListFailure{};
  const auto count = runtime::TryCInt(lines.value[0]);
  if (!count || *count < 0 || static_cast<std::size_t>(*count) >= lines.value.size()) throw ListFailure{};
  for (int i = 1; i <= *count; ++i) {
    std::string model = lines.value[static_cast<std::size_t>(i)];
    const long at = runtime::InStr(model, "_Sqd", Compare::kText);
    if (at > 0) model.erase(static_cast<std::size_t>(at - 1), 4);
    if (skipKnown && std::find(models_.begin(), models_.end(), model) != models_.end()) continue;
    if (models_.size() >= kMaxCraft) throw ListFailure{};
    std::string looked = model;
    evaluation::CraftNameLookup craft = names_.Lookup(nation, looked, state_.squadron);
    if (!craft.ok) throw ListFailure{};
    models_.push_back(model);
    craftNames_.push_back(std::move(craft.display));
  }
}

void ClaimFormLogic::MakeWitnessList() {
  view_.witnesses.clear();
  // Only the living can witness: the aces in service (their places are listed in
  // GSquadAceInService) and the members whom nothing has taken from the squadron.
  const auto gone = [](const std::string& status) {
    for (const char* word : {"Killed", "Deceased", "Captured", "Missing", "Died"})
      if (runtime::ContainsNoCase(status, word)) return true;
    return false;
  };
  for (int s = 1; s <= state_.squadron.Squadron().GSquadAcesNum &&
                  s < static_cast<int>(state_.squadron.Squadron().GSquadAceInService.size());
       ++s) {
    const auto k =
        static_cast<std::size_t>(state_.squadron.Squadron().GSquadAceInService[static_cast<std::size_t>(s)]);
    if (k < 1 || k >= state_.squadron.Squadron().GSquadAceNames.size() ||
        gone(state_.squadron.Squadron().GSquadAceStatus[k]))
      continue;
    view_.witnesses.push_back(state_.squadron.Squadron().GSquadAceNames[k] + " " +
                              state_.squadron.Squadron().GSquadAceLastNames[k]);
  }
  for (int k = 1; k <= state_.squadron.Squadron().GSquadronPilotsNum &&
                  k < static_cast<int>(state_.squadron.Squadron().GSquadPilotFirstName.size());
       ++k) {
    if (gone(state_.squadron.Squadron().GSquadPilotStatus[static_cast<std::size_t>(k)])) continue;
    view_.witnesses.push_back(state_.squadron.Squadron().GSquadPilotFirstName[static_cast<std::size_t>(k)] +
                              " " +
                              state_.squadron.Squadron().GSquadPilotLastName[static_cast<std::size_t>(k)]);
  }
  view_.witnesses.emplace_back(kNoWitness);
  view_.witness = kWitnessPrompt;
}

void ClaimFormLogic::ResetLine(int line) {
  ClaimLine& l = view_.lines[static_cast<std::size_t>(line - 1)];
  l = ClaimLine{};
}

void ClaimFormLogic::PickCraft(int line, int position) {
  if (line < 1 || line > kClaimLines || position < 0 || position >= static_cast<int>(view_.entries.size()))
    return;
  ClaimLine& l = view_.lines[static_cast<std::size_t>(line - 1)];
  if (!l.enabled) return;
  const std::string& text = view_.entries[static_cast<std::size_t>(position)];
  const bool clear = text == kClearClaimLine;
  const bool aboveFilled = line == 1 || !view_.lines[static_cast<std::size_t>(line - 2)].comment.empty();
  if (!clear && aboveFilled) {
    l.craft = text;
    l.position = position;
    l.commentEnabled = true;
    l.comment = kCraftHit;
    if (line < kClaimLines) {
      ClaimLine& next = view_.lines[static_cast<std::size_t>(line)];
      next.shown = next.enabled = true;
    }
    return;
  }
  l.craft.clear();
  l.position = -1;
  l.commentEnabled = false;
  // Line 1 keeps its description while disabled.
  if (line != 1) l.comment.clear();
  for (int k = line + 1; k <= kClaimLines; ++k) ResetLine(k);
}

void ClaimFormLogic::SetComment(int line, const std::string& text) {
  if (line < 1 || line > kClaimLines) return;
  ClaimLine& l = view_.lines[static_cast<std::size_t>(line - 1)];
  if (l.commentEnabled) l.comment = text;
}

// Only a Yes goes on: No, Esc and a box closed by losing the focus all return to the form.
bool ClaimFormLogic::Yes(const std::string& question) {
  return ctx_.dialogs->Confirm(question).responseYes == -1;
}

void ClaimFormLogic::FocusLost() {
  if (view_.open && !exitBusy_) Exit();
}

void ClaimFormLogic::Exit() {
  if (exitBusy_ || !view_.open) return;
  exitBusy_ = true;
  if (!Yes(kClaimCompleted)) {
    exitBusy_ = false;
    return;
  }
  evaluation::ClaimFormEntries entries;
  for (std::size_t k = 0; k < view_.lines.size(); ++k) {
    const ClaimLine& l = view_.lines[k];
    entries.lines[k] = {l.craft, l.position, OneField(l.comment)};
  }
  entries.witness = view_.witness;
  entries.craftModels = models_;
  evaluation::ClaimAssessment a = evaluation::AssessClaims(state_.View(), entries, claimable_, realismEasy_);
  rejected_ = a.erroneous;
  if (a.erroneous && a.noClaims) {
    if (!Yes(kClaimErroneous)) {
      exitBusy_ = false;
      return;
    }
    claimable_ = 0;
    answer_ = evaluation::FiledClaims(a);
    answer_.victories = 0;
    view_.open = false;
    return;
  }
  // More lines than victories, or none earned: the report stands with every line.
  if (a.erroneous && (a.tooManyClaims || a.noVictories)) {
    a.erroneous = false;
    rejected_ = false;
    claimable_ = static_cast<int16_t>(a.linesUsed);
  }
  // The claims are the lines filed, so that the pending count and the claims made agree with the
  // claims log.
  if (a.linesUsed >= 1 && a.linesUsed < claimable_) claimable_ = static_cast<int16_t>(a.linesUsed);
  answer_ = evaluation::FiledClaims(a);
  answer_.victories = claimable_;
  exitBusy_ = false;
  view_.open = false;
}

}  // namespace drav::aftermission
