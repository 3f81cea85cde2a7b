// libFuzzer target: arbitrary bytes as one of the store's files that the flight's preparation reads
// and writes into the host: a front-line defence facility (PopulateFrontlineFacility), the shader
// settings d3d8.ini (Set_ShadersIni_Settings, Set_Shader_Settings), an effect template
// (Set_ShadersFX_Settings) or the media dialogue (FileSetup); each input with a context of its own.
// A refusal told with its box is the expected answer to a bad file; a crash, a sanitizer report, an
// escaping exception or a hang is a finding, and so are these broken promises:
//   - a refusal raises the critical error, shows its box (naming the file where the reader does) and
//     leaves every file it would write as it was;
//   - a front-line file is refused when no line closes it; a rewrite is its lines up to the first
//     closing line in order, every line kept but crews and guns, no more of each than the year
//     allows (the closing line kept whatever it holds), and thinning the rewrite again for the year gives it
//     back;
//   - d3d8.ini is refused when no value line holds "WriteLog="; a rewrite ends at the first that
//     does, changes only value lines (keeping their key) and rewriting it again gives it back;
//   - an effect template is always taken: each host effect file has its template's lines, the input's
//     with no placeholder of its file left and every line without a "#" as it was;
//   - a media dialogue scrambled from plain lines is read back to those lines whenever none holds a
//     CR, and one read is written whole, line for line.
// The first byte chooses: bits 0-1 the file. Front line: bit 2 the night set, bits 3-5 the year
// (1913 to 1920). d3d8.ini: bit 2 the workshop's leaving (options only). Effects: bits 2-3 the
// template. Media dialogue: bit 2 scrambles the rest first, bits 3-4 the mode (campaign, quick
// combat, multiplayer, a scenario).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/handover/FlightResources.h"
#include "manager/handover/FrontlineFacilities.h"
#include "manager/handover/ShaderSettings.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "flight_files_fuzz", what); }

constexpr const char* kOld = "old\r\n";
constexpr const char* kFxFiles[] = {"Fog.fx", "Skybox.fx", "Models.fx", "Light.fx"};
constexpr const char* kModes[] = {"Campaign", "QC", "Multiplayer", "Scenario"};

struct Drive : fuzzing::ScratchDrive {
  fs::path store = root / "Store";
  fs::path host = root / "Sim";
  std::string bundledIni, bundledFx[4];
  Drive() : ScratchDrive("drav-flight-files-fuzz") {
    const fs::path data = fs::path(DRAV_SOURCE_DIR) / "data/scenery";
    bundledIni = fuzzing::ReadBytes(data / "Shaders/d3d8.ini");
    for (int i = 0; i < 4; ++i) bundledFx[i] = fuzzing::ReadBytes(data / "Shaders/ShadersFX" / kFxFiles[i]);
    for (const char* mode : {"Campaign", "QC", "Multiplayer"}) {
      const fs::path dialogs = store / "Dialogs" / mode;
      fs::create_directories(dialogs / "Uires/outcomes");
      fs::create_directories(dialogs / "Uires/common_screens");
      fuzzing::WriteBytes(dialogs / "Outcomes.xml", "<Dialog name=\"Outcomes\"/>\r\n");
      fuzzing::WriteBytes(dialogs / "Uires/outcomes/MissionSuccess.bmp", "BM-success");
      fuzzing::WriteBytes(dialogs / "Uires/common_screens/Background.bmp", "BM-background");
    }
    for (const char* set : {"Day", "Night"})
      fs::create_directories(store / "Facilities/Infrastructure" / set);
    for (const char* folder : {"Shaders/ShadersFX", "UI"}) fs::create_directories(store / folder);
    for (const char* folder : {"facilities", "Shaders30", "Dialogs", "help/helpers/types"})
      fs::create_directories(host / folder);
  }
};

bool Holds(const std::string& line, std::string_view what) { return line.find(what) != std::string::npos; }

bool Crew(const std::string& line) {
  return runtime::ContainsNoCase(line, "aa_crew") || runtime::ContainsNoCase(line, "mg_crew");
}
bool Gun(const std::string& line) { return !Crew(line) && runtime::ContainsNoCase(line, "aa_gun"); }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ToldAndRaised(TestAppContext& app) {
  return app.ctx.shell.Shell().GCriticalFileError != 0 && !app.dialogs->Texts().empty();
}

void FrontLine(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool night = (choice & 4) != 0;
  const int year = 1913 + ((choice >> 3) & 7);
  const fs::path source = drive.store / "Facilities/Infrastructure" / (night ? "Night" : "Day");
  const fs::path other = drive.store / "Facilities/Infrastructure" / (night ? "Day" : "Night");
  fuzzing::WriteBytes(source / "military_defence_1.xml", input);
  fuzzing::WriteBytes(source / "depot_1.xml", "<Facility>\r\n<Unit Type=\"mg_crew\"/>\r\n</Facility>\r\n");
  fs::remove(other / "military_defence_1.xml");
  for (const char* name : {"military_defence_1.xml", "depot_1.xml"})
    fuzzing::WriteBytes(drive.host / "facilities" / name, kOld);

  TestAppContext& app = fuzzing::FreshApp<Drive>();
  app.ctx.shell.SetSceneryStore("C:\\Store");
  app.ctx.shell.SetInstallFolder("C:\\Sim");
  const bool done = handover::PopulateFrontlineFacility(app.ctx, year, night);
  Check(fuzzing::ReadBytes(drive.host / "facilities/depot_1.xml") == kOld,
        "a file of another kind was written");
  const std::string written = fuzzing::ReadBytes(drive.host / "facilities/military_defence_1.xml");
  const std::vector<std::string> in = fuzzing::Lines(input);
  std::size_t close = 0;
  while (close < in.size() && !Holds(in[close], "</Facility>")) ++close;
  if (!done) {
    Check(ToldAndRaised(app), "a refused front line is not told or raises no critical error");
    bool named = false;
    for (const std::string& text : app.dialogs->Texts())
      named = named || (text.rfind(std::string(handover::kFrontlineError), 0) == 0 &&
                        Holds(text, "military_defence_1.xml"));
    Check(named, "a refused front line's box does not name the file");
    Check(written == kOld, "a refused front line changed the host file");
    return;
  }
  Check(close < in.size(), "a front-line file that never closes was taken");
  const std::vector<std::string> out = fuzzing::Lines(written);
  const int limit = year >= 1914 && year <= 1918 ? year - 1914 : 0;
  int crews = 0, guns = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i <= close; ++i) {
    const bool kept = at < out.size() && out[at] == in[i];
    if (kept) {
      ++at;
      // The closing line is kept whatever unit it also holds.
      crews += i < close && Crew(in[i]) ? 1 : 0;
      guns += i < close && Gun(in[i]) ? 1 : 0;
    } else {
      Check(i < close && (Crew(in[i]) || Gun(in[i])),
            "a front-line line other than a crew or a gun was dropped");
    }
  }
  Check(at == out.size(), "a front-line rewrite holds lines past its closing line or not of its source");
  Check(!out.empty() && Holds(out.back(), "</Facility>"),
        "a front-line rewrite does not end at its closing line");
  Check(crews <= limit && guns <= limit,
        "a front-line rewrite keeps more crews or guns than its year allows");

  fuzzing::WriteBytes(source / "military_defence_1.xml", written);
  Check(handover::PopulateFrontlineFacility(app.ctx, year, night),
        "a front-line rewrite is refused when thinned again");
  Check(fuzzing::ReadBytes(drive.host / "facilities/military_defence_1.xml") == written,
        "a front-line rewrite thinned again for its year changes");
}

handover::ShaderDay Day() {
  handover::ShaderDay day;
  day.solidSkyboxColour = "120;140;200";
  day.skyboxColour = "90;110;180";
  day.fogLayerFadeInStart = 200;
  day.terrainDiffuse = 0.9;
  day.terrainSpecular = {0.2, 0.3, 0.4};
  day.grassBrightness = 0.85;
  day.fogDensityMin = 0.0002;
  day.fogDensityMax = 0.0006;
  return day;
}

void ShadersIni(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool leaving = (choice & 4) != 0;
  const fs::path path = drive.store / "Shaders/d3d8.ini";
  fuzzing::WriteBytes(path, input);
  const handover::ShaderDay day = Day();
  const auto rewrite = [&](TestAppContext& app) {
    app.ctx.shell.SetSceneryStore("C:\\Store");
    app.ctx.shell.SetInstallFolder("C:\\Sim");
    return leaving ? handover::Set_Shader_Settings(app.ctx, app.G())
                   : handover::Set_ShadersIni_Settings(app.ctx, app.G(), app.G(), day);
  };
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  const bool done = rewrite(app);
  const std::vector<std::string> in = fuzzing::Lines(input);
  const auto value = [](const std::string& line) {
    return !line.empty() && !Holds(line, "[") && !Holds(line, ";");
  };
  const std::string written = fuzzing::ReadBytes(path);
  if (!done) {
    Check(ToldAndRaised(app), "a refused d3d8.ini is not told or raises no critical error");
    Check(Holds(app.dialogs->Texts().back(), "d3d8.ini"), "a refused d3d8.ini's box does not name it");
    Check(written == input, "a refused d3d8.ini was changed");
    return;
  }
  const std::vector<std::string> out = fuzzing::Lines(written);
  Check(out.size() <= in.size(), "a d3d8.ini rewrite is longer than its file");
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == in[i]) continue;
    const std::size_t eq = in[i].find('=');
    Check(value(in[i]) && eq != std::string::npos && out[i].compare(0, eq + 1, in[i], 0, eq + 1) == 0,
          "a d3d8.ini rewrite changed a line that is no value line or its key");
  }
  // A line rewritten into one that ends the file ends it there; otherwise at the file's own end.
  std::size_t outEnd = 0;
  while (outEnd < out.size() && !(value(out[outEnd]) && Holds(out[outEnd], "WriteLog="))) ++outEnd;
  Check(outEnd + 1 == out.size(), "a d3d8.ini rewrite does not end at its first WriteLog= line");

  TestAppContext& again = fuzzing::FreshApp<Drive>();
  Check(rewrite(again), "a d3d8.ini rewrite is refused when rewritten again");
  Check(fuzzing::ReadBytes(path) == written, "a d3d8.ini rewrite rewritten again changes");
}

void Effects(const Drive& drive, uint8_t choice, const std::string& input) {
  const int chosen = (choice >> 2) & 3;
  for (int i = 0; i < 4; ++i) {
    fuzzing::WriteBytes(drive.store / "Shaders/ShadersFX" / kFxFiles[i],
                        i == chosen ? input : drive.bundledFx[i]);
    fuzzing::WriteBytes(drive.host / "Shaders30" / kFxFiles[i], kOld);
  }
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  app.ctx.shell.SetSceneryStore("C:\\Store");
  app.ctx.shell.SetInstallFolder("C:\\Sim");
  handover::ShaderTexts texts;
  Check(handover::Set_ShadersFX_Settings(app.ctx, app.G(), Day(), texts), "an effect template was refused");
  static const std::vector<std::vector<std::string>> placeholders = {
      {"#FogDensity#", "#HorizonDistance#"},
      {"#FogDensity#", "#SkyShadingColor#"},
      {"#ModelBrightness#", "#GrassBrightness#"},
      {"#diffuselimitvalue#"}};
  for (int i = 0; i < 4; ++i) {
    const std::vector<std::string> in = fuzzing::Lines(i == chosen ? input : drive.bundledFx[i]);
    const std::vector<std::string> out =
        fuzzing::Lines(fuzzing::ReadBytes(drive.host / "Shaders30" / kFxFiles[i]));
    Check(in.size() == out.size(), "an effect file has another number of lines than its template");
    for (std::size_t l = 0; l < in.size() && l < out.size(); ++l) {
      if (!Holds(in[l], "#")) Check(in[l] == out[l], "an effect file changed a line without a placeholder");
      // Each placeholder is filled once a line; a template's line holding one once is left without it.
      for (const std::string& p : placeholders[i]) {
        int count = 0;
        const std::string line = Lower(in[l]), lower = Lower(p);
        for (std::size_t at = line.find(lower); at != std::string::npos; at = line.find(lower, at + 1))
          ++count;
        if (count == 1)
          Check(!runtime::ContainsNoCase(out[l], p), "an effect file keeps a placeholder it fills");
      }
    }
  }
}

void Media(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool scramble = (choice & 4) != 0;
  const std::string mode = kModes[(choice >> 3) & 3];
  std::vector<std::string> plain;
  std::string bytes = input;
  if (scramble) {
    plain = fuzzing::Lines(input);
    ScramblerState s;
    s.Prepare(kDefaultScramblerKeyText, "MediaDialogue");
    bytes.clear();
    for (const std::string& line : plain) {
      bytes += s.Encrypt(line) + "\r\n";
      s.Change_Key();
    }
  }
  fuzzing::WriteBytes(drive.store / "UI/MediaDialogue.xml", bytes);
  const fs::path media = drive.host / "help/helpers/types/StableMedia.xml";
  const fs::path dialog = drive.host / "Dialogs/Outcomes.xml";
  fuzzing::WriteBytes(media, kOld);
  fuzzing::WriteBytes(dialog, kOld);

  TestAppContext& app = fuzzing::FreshApp<Drive>();
  app.ctx.shell.SetSceneryStore("C:\\Store");
  app.ctx.shell.SetInstallFolder("C:\\Sim");
  const bool done = handover::FileSetup(app.ctx, mode);
  if (!done) {
    Check(ToldAndRaised(app), "a refused media dialogue is not told or raises no critical error");
    Check(fuzzing::ReadBytes(media) == kOld && fuzzing::ReadBytes(dialog) == kOld,
          "a refused media dialogue changed the host's files");
    bool cr = false;
    for (const std::string& line : plain) cr = cr || Holds(line, "\r");
    Check(!scramble || cr, "a media dialogue scrambled from lines without a CR was refused");
    return;
  }
  const std::vector<std::string> out = fuzzing::Lines(fuzzing::ReadBytes(media));
  if (scramble) Check(out == plain, "a media dialogue is not read back to the lines it was scrambled from");
  Check(out.size() == fuzzing::Lines(bytes).size(), "a media dialogue is not written line for line");
  Check((fuzzing::ReadBytes(dialog) == kOld) == (mode == "Scenario"), "a mode's dialogs were not copied");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] & 3) {
    case 0:
      FrontLine(drive, data[0], input);
      break;
    case 1:
      ShadersIni(drive, data[0], input);
      break;
    case 2:
      Effects(drive, data[0], input);
      break;
    default:
      Media(drive, data[0], input);
      break;
  }
  return 0;
}
