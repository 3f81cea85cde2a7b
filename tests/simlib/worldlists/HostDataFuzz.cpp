// libFuzzer target: arbitrary bytes as one of the host's data files the library loads at start.
// The first byte chooses the file the rest becomes:
//   0 buildCfg.xml, 1 country.xml, 2 game.xml, 3 preload.xml, 4 the theatre's terrain file,
//   5 frontLine.xml, 6 ConfigOverrides.xml, 7 a facility file of the facility list.
// Each is read from a scratch file as the library reads it. A fatal report naming the file is
// the expected answer to a bad file; a crash, a sanitizer report, a hang or a report that does not
// name the file is a finding. A loaded country list answers its look-ups for every index; a loaded
// facility becomes its list entry. The library writes none of these files (the manager rewrites
// ConfigOverrides.xml line by line, fuzzed by handover_files_fuzz), so no written form is checked:
// the record writer leaves out a list member with nothing set, which is right for the files it
// does write and would drop an empty <Country/> here.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "simlib/config/BuildCfg.h"
#include "simlib/config/Country.h"
#include "simlib/config/FrontLine.h"
#include "simlib/config/Game.h"
#include "simlib/config/GraphicsOverrides.h"
#include "simlib/config/Preload.h"
#include "simlib/config/Terrain.h"
#include "simlib/mission/FacilityDocument.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "support/FuzzScratch.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

namespace {

void Check(bool ok, const char* what) { drav::fuzzing::Check(ok, "host_data_fuzz", what); }

const drav::fuzzing::ScratchDrive& Drive() {
  static const drav::fuzzing::ScratchDrive drive("drav-host-data-fuzz");
  return drive;
}

// Loads `path` into a fresh document, then runs `after` on it.
template <class Doc>
Doc& Load(Doc& doc, const std::string& path, void (*after)(Doc&) = nullptr) {
  doc.LoadDocument(KdString(path.c_str()), true);
  if (after) after(doc);
  return doc;
}

void ParseFrontLine(FrontLineXML& doc) { doc.ParseCoordinates(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  if (size == 0) return 0;
  static const char* const kNames[] = {"buildCfg.xml",        "country.xml",       "game.xml",
                                       "preload.xml",         "Flanders.xml",      "frontLine.xml",
                                       "ConfigOverrides.xml", "Airfield_Small.xml"};
  const int choice = data[0] & 7;
  const std::string path = (Drive().root / kNames[choice]).string();
  drav::fuzzing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    switch (choice) {
      case 0: {
        BuildCfg doc;
        Load(doc, path);
        break;
      }
      case 1: {
        CountryXML doc;
        Load(doc, path);
        const int count = static_cast<int>(doc.countries.size());
        const int alliances = static_cast<int>(doc.alliances.size());
        for (int i = -1; i <= count; ++i) {
          (void)doc.CountryIdText(i);
          (void)doc.CountryAt(i);
          const int alliance = doc.AllianceIndexOfCountry(i);
          Check(alliance >= -1 && alliance < alliances, "a country's alliance is outside the list");
          (void)doc.AllianceIdOfCountry(doc.CountryIdText(i));
        }
        for (int a = -1; a <= alliances; ++a) {
          (void)doc.AllianceIdText(a);
          const int first = doc.FirstCountryIndexOfAlliance(a);
          Check(first >= -1 && first < count, "an alliance's first country is outside the list");
        }
        break;
      }
      case 2: {
        GameBase doc;
        Load(doc, path);
        break;
      }
      case 3: {
        PreloadXML doc;
        Load(doc, path);
        break;
      }
      case 4: {
        TerrainXML doc;
        Load(doc, path);
        break;
      }
      case 5: {
        FrontLineXML doc;
        Load(doc, path, &ParseFrontLine);
        break;
      }
      case 6: {
        GraphicsConfigBase doc;
        Load(doc, path);
        (void)NearClipDistance(doc);
        break;
      }
      default: {
        FacilityXML doc;
        Load(doc, path);
        FacilityXML_Game entry(3);
        entry.FromDocument(doc);
        (void)entry.HasFlag("Airfield");
        Check(entry.index == 3, "a facility entry lost its index");
        break;
      }
    }
  } catch (const KdString& message) {
    // The player learns which file to mend.
    const std::string text(message.CStr());
    if (text.find(kNames[choice]) == std::string::npos) {
      std::fprintf(stderr, "report does not name the file: %s\n", message.CStr());
      std::abort();
    }
  }
  return 0;
}
