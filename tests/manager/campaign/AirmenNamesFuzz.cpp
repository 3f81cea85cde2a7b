// libFuzzer target: arbitrary bytes as one of the nation's name lists (BritainLastNames.txt,
// BritainFirstNames.txt, BritainPOBs.txt) from which the squadron's days draw new airmen
// (ReplacementAirmen), beside the bundled other lists and biographies; each input with a context
// of its own. A list that cannot be read throws a std::exception, which the day's update logs and
// keeps nothing of; a crash, a sanitizer report, another exception or a hang is a finding, and so
// are these broken promises:
//   - every name and birthplace drawn is an entry of its list (a line after the count, within it);
//   - no surname repeats among the roster's pilots and the new ones while the list holds a free one.
// The first byte chooses: bits 0-1 the list the input stands for (last names, first names,
// birthplaces; 3 last names again), bits 2-3 the number of airmen on the roster before (0 to 3),
// bit 4 recruits rather than replacements, bit 5 an observer after the pilots. With bit 6 the lists
// are read instead by the enlistment's generation of the whole squadron (CreateSquadDetails, over a
// roster file without records and the bundled rank tables; bit 4 a bombing squadron): a squadron
// not generated has shown its three boxes; one generated holds 1 to 16 pilots and observers, each
// with names and a birthplace that are entries of their lists and a rank of its table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "manager/campaign/SquadronDays.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/SquadronGenerator.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "airmen_names_fuzz", what); }

constexpr const char* kLists[] = {"BritainLastNames.txt", "BritainFirstNames.txt", "BritainPOBs.txt",
                                  "BritainLastNames.txt"};
constexpr const char* kBackground[] = {
    "BritainLastNames.txt", "BritainFirstNames.txt", "BritainPOBs.txt",       "PilotSkillBios.txt",
    "PilotMoraleBios.txt",  "ObserverSkillBios.txt", "ObserverMoraleBios.txt"};

struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Data";
  Scratch() : ScratchDrive("drav-airmen-names-fuzz") { fs::create_directories(data); }
};

// The entries of a list as the lines after its count, as many as the count says (all when it reads
// no count); the empty set when the file is not there.
std::set<std::string> Entries(const std::string& bytes) {
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  std::set<std::string> entries;
  if (lines.empty()) return entries;
  const auto count = runtime::TryCInt(lines[0]);
  const std::size_t n =
      count && *count > 0 ? std::min<std::size_t>(*count, lines.size() - 1) : lines.size() - 1;
  entries.insert(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  return entries;
}

// The squadron the enlistment generates from the lists in `files` (the rank tables beside them).
void Squadron(TestAppContext& app, const std::map<std::string, std::string>& files, bool bombers) {
  pilots::SquadronInputs in;
  in.nation = "Britain";
  in.squadron = "56Sqn";
  in.role = bombers ? "Bomber" : "Fighter";
  in.quality = "Elite";
  in.year = 1917;
  in.month = 6;
  in.acesNum = 2;
  in.wingmanOn = -1;
  in.playerPhotoNum = 7;
  in.craftSlots = {"", "Camel", "IdenticalAsSlot1", "Invalid"};
  in.reserveCraftNames = in.craftSlots;
  in.rosterFile = "56SqnRoster";
  in.seniorBreak = 4;
  in.middleBreak = 2;
  app.dialogs->Clear();
  const std::optional<pilots::GeneratedSquadron> s = pilots::CreateSquadDetails(app.ctx, in);
  if (!s) {
    Check(app.dialogs->Shown().size() == 3, "a squadron not generated did not show its three boxes");
    return;
  }
  Check(s->PilotsNum() >= 1 && s->PilotsNum() <= 16 && s->ObserversNum() <= 16,
        "a squadron of more than 16 pilots or observers, or of none");
  const std::set<std::string> last = Entries(files.at("BritainLastNames.txt"));
  const std::set<std::string> first = Entries(files.at("BritainFirstNames.txt"));
  const std::set<std::string> places = Entries(files.at("BritainPOBs.txt"));
  const std::vector<std::string> pilotRanks = fuzzing::Lines(files.at("Pilots/BritainRanks.txt"));
  const std::vector<std::string> observerRanks = fuzzing::Lines(files.at("Pilots/BritainObserverRanks.txt"));
  for (const auto* airmen : {&s->pilots, &s->observers})
    for (const pilots::Airman& a : *airmen) {
      Check(last.count(a.lastName) == 1 && first.count(a.firstName) == 1,
            "a generated airman's name is no entry of its list");
      Check(places.count(a.birthPlace) == 1, "a generated airman's birthplace is no entry of its list");
      const std::vector<std::string>& ranks = airmen == &s->pilots ? pilotRanks : observerRanks;
      Check(std::find(ranks.begin(), ranks.end(), a.rank) != ranks.end(),
            "a generated airman's rank is on no line of its table");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Scratch drive;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string list = kLists[data[0] & 3];
  std::map<std::string, std::string> files;
  for (const char* name : kBackground)
    files[name] = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign" / name);
  files[list] = input;
  for (const char* name : {"Pilots/BritainRanks.txt", "Pilots/BritainObserverRanks.txt"})
    files[name] = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign" / name);
  files["56SqnRoster.txt"] = "0\r\n1\r\n";
  for (const auto& [name, bytes] : files) {
    fs::create_directories((drive.data / name).parent_path());
    fuzzing::WriteBytes(drive.data / name, bytes);
  }

  TestAppContext app(drive.root);
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
  g.SetPlayerNation("Britain");
  g.SetCampaignDate(1917, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
  SquadronFieldsByHand(g).GSquadronQuality = "Good";
  SquadronFieldsByHand(g).GPilotRankCount = 5;
  for (int r = 1; r <= 5; ++r)
    SquadronFieldsByHand(g).GPilotRankNames[static_cast<std::size_t>(r)] = "Rank" + std::to_string(r);
  // The roster before: airmen with the bundled list's first surnames.
  const std::vector<std::string> bundledLast = fuzzing::Lines(files["BritainLastNames.txt"]);
  const int before = (data[0] >> 2) & 3;
  SquadronFieldsByHand(g).GSquadronPilotsNum = static_cast<int16_t>(before);
  for (int p = 1; p <= before; ++p)
    SquadronFieldsByHand(g).GSquadPilotLastName[static_cast<std::size_t>(p)] =
        static_cast<std::size_t>(p) < bundledLast.size() ? bundledLast[static_cast<std::size_t>(p)] : "Smith";
  if (data[0] & 64) {
    Squadron(app, files, (data[0] & 16) != 0);
    return 0;
  }
  const campaign::NewAirman mode =
      (data[0] & 16) ? campaign::NewAirman::kRecruit : campaign::NewAirman::kReplacement;

  campaign::ReplacementAirmen airmen(app.ctx, SquadronFieldsByHand(g), g, {});
  std::vector<std::string> surnames, firstNames, birthPlaces;
  std::string observerSurname;
  for (int p = 1; p <= before; ++p)
    surnames.push_back(g.Squadron().GSquadPilotLastName[static_cast<std::size_t>(p)]);
  const int added = 3;
  try {
    for (int p = before + 1; p <= before + added; ++p) {
      airmen.Pilot(p, mode);
      const auto s = static_cast<std::size_t>(p);
      surnames.push_back(g.Squadron().GSquadPilotLastName[s]);
      firstNames.push_back(g.Squadron().GSquadPilotFirstName[s]);
      birthPlaces.push_back(g.Squadron().GSquadPilotBirthPlace[s]);
    }
    if (data[0] & 32) {
      airmen.Observer(1);
      observerSurname = g.Squadron().GSquadObserverLastName[1];
      firstNames.push_back(g.Squadron().GSquadObserverFirstName[1]);
      birthPlaces.push_back(g.Squadron().GSquadObserverBirthPlace[1]);
    }
  } catch (const std::exception&) {
    return 0;  // a list that cannot be read: the day keeps nothing
  }

  const std::set<std::string> last = Entries(files["BritainLastNames.txt"]);
  const std::set<std::string> first = Entries(files["BritainFirstNames.txt"]);
  const std::set<std::string> places = Entries(files["BritainPOBs.txt"]);
  for (std::size_t k = static_cast<std::size_t>(before); k < surnames.size(); ++k)
    Check(last.count(surnames[k]) == 1, "a surname drawn that is no entry of its list");
  if (data[0] & 32) Check(last.count(observerSurname) == 1, "a surname drawn that is no entry of its list");
  for (const std::string& name : firstNames)
    Check(first.count(name) == 1, "a first name drawn that is no entry of its list");
  for (const std::string& place : birthPlaces)
    Check(places.count(place) == 1, "a birthplace drawn that is no entry of its list");
  // Each new airman takes a free surname while one is left.
  std::set<std::string> taken(surnames.begin(), surnames.begin() + before);
  for (std::size_t k = static_cast<std::size_t>(before); k < surnames.size(); ++k) {
    const bool freeLeft =
        std::any_of(last.begin(), last.end(), [&](const std::string& n) { return !taken.count(n); });
    if (freeLeft) Check(!taken.count(surnames[k]), "a surname repeats while the list holds a free one");
    taken.insert(surnames[k]);
  }
  return 0;
}
