// Outcome files no library run writes (nested past the parser's depth, too large, line breaks or
// ";" in a text, numbers outside what a flight can give) are refused by the evaluation with a
// message naming the file and the field, and the career stays as it was: its values and the four
// files of the pilot on disk.

#include <map>

#include "EvaluationFixture.h"
#include "manager/globals/GlobalVars.h"

namespace {

using drav::evaluation::OutcomeRead;

class HostileOutcomes : public EvaluationFixture {
 protected:
  HostileOutcomes() {
    LayPilot();
    golden = outcomes;
  }
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  std::map<std::string, std::string> PilotFiles() const {
    std::map<std::string, std::string> files;
    for (const char* f : {"Dossier.txt", "Log.txt", "Claims.txt", "Squads.txt"})
      files[f] = FileText(PilotFile(f));
    return files;
  }
  // The flight judged as the hand-over does: the evaluation, then the dossier's save if it judged.
  drav::evaluation::EvaluationResult JudgeAndSave() {
    drav::evaluation::EvaluationOptions o;
    o.claims = drav::evaluation::ClaimsOption::kEasiest;  // every victory filed into the claims log
    const drav::evaluation::EvaluationResult result = chain.Evaluate(o);
    if (result.judged) stats.SavePilotDossier();
    return result;
  }

  std::string golden;
};

std::string Nested(int depth) {
  std::string text;
  text.reserve(static_cast<std::size_t>(depth) * 8);
  for (int k = 0; k < depth; ++k) text += "<a>";
  for (int k = 0; k < depth; ++k) text += "</a>";
  return text;
}

TEST_F(HostileOutcomes, EachIsRefusedNamingTheFieldAndTheCareerStaysAsItWas) {
  struct Case {
    const char* name;
    std::function<std::string()> file;
    const char* named;  // what the message names beside the file
  };
  const std::vector<Case> cases = {
      {"nested 60000 deep", [&] { return Replaced(golden, "</Outcomes>", Nested(60000) + "</Outcomes>"); },
       "Elements nested too deeply."},
      {"nested 300 deep", [&] { return Replaced(golden, "</Outcomes>", Nested(300) + "</Outcomes>"); },
       "Elements nested too deeply."},
      {"larger than a flight writes",
       [&] {
         return Replaced(golden, "</Outcomes>", "<!--" + std::string(5 << 20, 'x') + "-->\n</Outcomes>");
       },
       "larger than 4194304 bytes"},
      {"line break in a summary's name",
       [&] {
         return Replaced(golden, "aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"",
                         "aircraftDestroyedSummary=\"2;Albatros&#13;&#10;D5;Rump;ler\"");
       },
       "Pilot aircraftDestroyedSummary holds a line break"},
      {"names beyond the summary's count",
       [&] {
         return Replaced(golden, "aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"",
                         "aircraftDestroyedSummary=\"2;AlbatrosD5;Rump;ler\"");
       },
       "Pilot aircraftDestroyedSummary counts 2 but names 3"},
      {"line break in a victim's name",
       [&] {
         return Replaced(golden, "PilotLastName=\"Allmenroeder\"", "PilotLastName=\"Allmen&#10;roeder\"");
       },
       "AircraftDestroyed PilotLastName holds a line break"},
      {"\";\" in a victim's squadron",
       [&] { return Replaced(golden, "SquadName=\"Jasta 11-A\"", "SquadName=\"Jasta;11-A\""); },
       "AircraftDestroyed SquadName holds a \";\""},
      {"flight of a million hours",
       [&] { return Replaced(golden, "MissionDuration=\"1:47\"", "MissionDuration=\"99999999:99\""); },
       "Pilot MissionDuration=\"99999999:99\" is out of range"},
      {"minutes past the hour",
       [&] { return Replaced(golden, "MissionDuration=\"1:47\"", "MissionDuration=\"1:99\""); },
       "Pilot MissionDuration=\"1:99\" is out of range"},
      {"negative kill count",
       [&] {
         return Replaced(golden, "aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"",
                         "aircraftDestroyedSummary=\"-5\"");
       },
       "Pilot aircraftDestroyedSummary=\"-5\" is out of range"},
      {"rounds -1E+308",
       [&] { return Replaced(golden, "RoundsExpended=\"600\"", "RoundsExpended=\"-1E+308\""); },
       "Pilot RoundsExpended=\"-1E+308\" is out of range"},
      {"hits 1E+19", [&] { return Replaced(golden, "RoundHits=\"45\"", "RoundHits=\"1E+19\""); },
       "Pilot RoundHits=\"1E+19\" is out of range"},
      {"fuel over full",
       [&] { return Replaced(golden, "FuelRemaining_pct=\"35\"", "FuelRemaining_pct=\"150\""); },
       "Pilot FuelRemaining_pct=\"150\" is out of range"},
      {"visibility past clear", [&] { return Replaced(golden, "Vis=\"0.85\"", "Vis=\"7\""); },
       "NoteTaken Vis=\"7\" is out of range"},
      {"a squadron pilot's 40000 rounds",
       [&] { return Replaced(golden, "RoundsExpended=\"400\"", "RoundsExpended=\"40000\""); },
       "Pilot RoundsExpended=\"40000\" is out of range"},
      {"a waypoint's survivors", [&] { return Replaced(golden, "survivors=\"3\"", "survivors=\"-2\""); },
       "Waypoint survivors=\"-2\" is out of range"},
  };
  const std::map<std::string, std::string> before = PilotFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayPilot();  // each case from the same career
    const drav::GlobalVars career = G();
    outcomes = c.file();
    Lay();
    t.dialogs->Clear();
    const drav::evaluation::EvaluationResult result = JudgeAndSave();
    EXPECT_EQ(result.read, OutcomeRead::kRefused);
    EXPECT_FALSE(result.judged);
    const std::vector<std::string> shown = t.dialogs->Texts();
    EXPECT_EQ(shown.size(), 1u);
    const std::string message = shown.empty() ? "" : shown.front();
    EXPECT_NE(message.find("Outcomes.xml"), std::string::npos) << message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_EQ(PilotFiles(), before);
    EXPECT_EQ(G().GPilotFlyingMinutes, career.GPilotFlyingMinutes);
    EXPECT_EQ(G().GShotDownCount, career.GShotDownCount);
    EXPECT_EQ(G().GPilotPoints, career.GPilotPoints);
    EXPECT_EQ(G().GClaimsPending, career.GClaimsPending);
    EXPECT_EQ(G().GFlightLogPending, 0);
  }
  // The same flight as the library wrote it is judged and saved.
  LayPilot();
  outcomes = golden;
  Lay();
  EXPECT_TRUE(JudgeAndSave().judged);
  EXPECT_NE(PilotFiles(), before);
}

}  // namespace
