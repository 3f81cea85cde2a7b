#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/files/Win1252.h"
#include "platform/settings/IniDocument.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Registry.h"
#include "platform/settings/SettingsValues.h"

using namespace drav;

using namespace drav::settings;
namespace fs = std::filesystem;

namespace {

// Both stores must behave alike: the double stands in for the real one in other tests.
class StoreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (GetParam())
      store_ = std::make_unique<IniSettingsStore>(fs::path(dir_.path().toStdString()) / "store");
    else
      store_ = std::make_unique<MemorySettingsStore>();
  }
  QTemporaryDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

}  // namespace

TEST_P(StoreTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
  SettingsStore& s = *store_;
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "SimInCloudTurbulenceSetting", "8"), "8");
  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Settings", "SimInCloudTurbulenceSetting", "3"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "settings", "SimIncLoudTurbulenceSetting", "8"), "3");
  ASSERT_TRUE(s.SaveSetting("vrtmanager4", "SETTINGS", "siminCLOUDturbulencesetting", "5"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "SimInCloudTurbulenceSetting"), "5");
  EXPECT_EQ(s.GetAllKeys("VRTManager4", "Settings"), std::vector<std::string>{"SimInCloudTurbulenceSetting"});

  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Patch", "runStockGame", "1"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Patch", "runSTockGame", "0"), "1");
  // Texts are kept byte for byte, empty ones included.
  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Settings", "GLastNationSelected",
                            "Fran\xE7"
                            "e; a=b"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "glastnationselected"),
            "Fran\xE7"
            "e; a=b");
  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Settings", "SimResolution", ""));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "SimResolution", "Not Set"), "");

  // Deleting a key, then a whole section; deleting what is not there reports it.
  EXPECT_TRUE(s.DeleteSetting("VRTManager4", "settings", "SIMRESOLUTION"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "SimResolution", "Not Set"), "Not Set");
  EXPECT_TRUE(s.DeleteSetting("VRTManager4", "PATCH"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Patch", "runStockGame", "0"), "0");
  EXPECT_FALSE(s.DeleteSetting("VRTManager4", "Patch"));
  EXPECT_FALSE(s.DeleteSetting("VRTManager4", "Settings", "NoSuchKey"));
  // Other applications are separate.
  EXPECT_EQ(s.GetSetting("DRAVKeys", "Settings", "SimInCloudTurbulenceSetting", "none"), "none");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ini" : "Memory"; });

TEST(IniSettingsStore, AnotherInstanceSeesTheFileAndAFailedWriteKeepsTheOldValue) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  IniSettingsStore a(folder);
  ASSERT_TRUE(a.SaveSetting("VRTManager4", "Settings", "VED3Path", "C:\\VED3"));
  IniSettingsStore b(folder);
  EXPECT_EQ(b.GetSetting("VRTManager4", "SETTINGS", "ved3path"), "C:\\VED3");
  EXPECT_TRUE(QSettings(QString::fromStdString(a.FileFor("VRTManager4").string()), QSettings::IniFormat)
                  .isAtomicSyncRequired());

  // A store that cannot be written (a folder where the file should be; root ignores modes).
  IniSettingsStore broken(folder / "broken");
  fs::create_directories(broken.FileFor("VRTManager4"));
  EXPECT_FALSE(broken.SaveSetting("VRTManager4", "Settings", "GMapPath", "x"));
  EXPECT_EQ(broken.GetSetting("VRTManager4", "Settings", "GMapPath", "0"), "0");

  // The file stays whole and no temporary file is left behind.
  ASSERT_TRUE(a.SaveSetting("VRTManager4", "Settings", "GMapPath", "Maps\\1917"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);  // VRTManager4.ini and broken/
}

// A save killed between its temporary's creation and its rename leaves the temporary; the next
// save takes it away, but none that a writer still holds (locked) nor any other file.
TEST(IniSettingsStore, ASaveRemovesTheTemporariesThatKilledSavesLeft) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  IniSettingsStore store(folder);
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "VED3Path", "C:\\VED3"));
  const char* stale[] = {".VRTManager4.ini.tmp-a1B2c3", ".VRTManager4.ini.tmp-XyZ789"};
  const char* kept[] = {".VRTManager4.ini.tmp-held01", ".VRTManager4.ini.tmp-a1B2c",
                        ".VRTManager4.ini.tmp-a1B2c3x", ".Other.ini.tmp-a1B2c3",
                        "VRTManager4.ini.tmp-a1B2c3"};
  for (const char* name : stale) std::ofstream(folder / name) << "[Settings]\nVED3Path=half";
  for (const char* name : kept) std::ofstream(folder / name) << "x";
  // Another writer's temporary, locked while it is written.
  const int held = ::open((folder / kept[0]).c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "GMapPath", "Maps\\1917"));
  for (const char* name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  ::close(held);
  // Once its writer is gone, the next save takes it too; the file holds every value saved.
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "GMapPath", "Maps\\1918"));
  EXPECT_FALSE(fs::exists(folder / kept[0]));
  EXPECT_EQ(IniSettingsStore(folder).GetSetting("VRTManager4", "Settings", "VED3Path"), "C:\\VED3");
}

TEST(IniSettingsStore, FolderComesFromTheEnvironment) {
  ::setenv("DRAV_SETTINGS_DIR", "/tmp/drav-settings-probe", 1);
  EXPECT_EQ(IniSettingsStore::DefaultFolder(), fs::path("/tmp/drav-settings-probe"));
  ::unsetenv("DRAV_SETTINGS_DIR");
  EXPECT_EQ(IniSettingsStore::DefaultFolder().filename(), "DRAV");
}

TEST(MemorySettingsStore, FailingWritesChangeNothing) {
  MemorySettingsStore s;
  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Settings", "GEngineSL", "20"));
  s.SetFailWrites(true);
  EXPECT_FALSE(s.SaveSetting("VRTManager4", "Settings", "GEngineSL", "50"));
  EXPECT_FALSE(s.DeleteSetting("VRTManager4", "Settings"));
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");
}

TEST(SettingsValues, TypedReadsAndWrites) {
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  const BoolCase bools[] = {{"True", true}, {"tRUE", true},        {"False", false},
                            {"-1", true},   {"2", true},           {"0", false},
                            {"1", true},    {"yes", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : bools) EXPECT_EQ(ParseBoolean(c.text), c.value) << c.text;
  struct IntCase {
    const char* text;
    std::optional<int16_t> value;
  };
  const IntCase ints[] = {
      {"2.5", 2},        {"3.5", 4}, {"-32768", -32768}, {"40000", std::nullopt}, {"abc", std::nullopt},
      {"", std::nullopt}};
  for (const auto& c : ints) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
  EXPECT_EQ(ParseDouble("1.25"), 1.25);
  EXPECT_EQ(BooleanText(true), "True");
  EXPECT_EQ(BooleanText(false), "False");
  EXPECT_EQ(DoubleText(1.0), "1");
  EXPECT_EQ(DoubleText(0.75), "0.75");
}

TEST_P(StoreTest, BatchIsWrittenWholeOrNotAtAll) {
  SettingsStore& s = *store_;
  ASSERT_TRUE(s.SaveSetting("VRTManager4", "Settings", "GEngineSL", "20"));
  {
    SettingsBatch batch(s);
    for (int i = 0; i < 150; ++i)
      EXPECT_TRUE(s.SaveSetting("VRTManager4", "Settings", "Key" + std::to_string(i), "v"));
    EXPECT_TRUE(s.SaveSetting("VRTManager4", "Settings", "gEngineSL", "30"));
    EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "GEngineSL"), "30");
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(s.GetSetting("VRTManager4", "Settings", "key149"), "v");
  EXPECT_EQ(s.GetAllKeys("VRTManager4", "Settings").size(), 151u);
}

TEST(SettingsBatch, FailedCommitKeepsTheOldValues) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  IniSettingsStore ini(folder);
  ASSERT_TRUE(ini.SaveSetting("VRTManager4", "Settings", "GEngineSL", "20"));
  MemorySettingsStore memory;
  ASSERT_TRUE(memory.SaveSetting("VRTManager4", "Settings", "GEngineSL", "20"));
  for (SettingsStore* s : {static_cast<SettingsStore*>(&ini), static_cast<SettingsStore*>(&memory)}) {
    SettingsBatch batch(*s);
    EXPECT_TRUE(s->SaveSetting("VRTManager4", "Settings", "GEngineSL", "30"));
    EXPECT_TRUE(s->SaveSetting("VRTManager4", "Settings", "NewKey", "x"));
    EXPECT_TRUE(s->DeleteSetting("VRTManager4", "Settings", "GEngineSL"));
    if (s == &ini) {
      // Make the file impossible to replace (root ignores permissions): a folder takes its place.
      fs::rename(ini.FileFor("VRTManager4"), folder / "saved.ini");
      fs::create_directory(ini.FileFor("VRTManager4"));
    } else {
      memory.SetFailWrites(true);
      EXPECT_TRUE(s->SaveSetting("VRTManager4", "Settings", "Other", "y"));
    }
    EXPECT_FALSE(batch.Commit());
    memory.SetFailWrites(false);
    EXPECT_EQ(s->GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");
    EXPECT_EQ(s->GetSetting("VRTManager4", "Settings", "NewKey", "none"), "none");
    if (s == &ini) {
      fs::remove(ini.FileFor("VRTManager4"));
      fs::rename(folder / "saved.ini", folder / "VRTManager4.ini");
    }
  }
  EXPECT_EQ(IniSettingsStore(folder).GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");
}

TEST(RegistryTest, ReadsFromTheStoreWithTheReadersLimits) {
  QTemporaryDir dir;
  IniSettingsStore store(fs::path(dir.path().toStdString()));
  Registry reg(store);
  EXPECT_EQ(reg.ReadString(RegistryRoot::kCurrentUser, "Software\\Quentaro\\Velmoradin", "VRTPath"), "");
  ASSERT_TRUE(
      reg.WriteString(RegistryRoot::kCurrentUser, "Software\\Quentaro\\Velmoradin", "VRTPath", "C:\\VED3\\"));
  EXPECT_EQ(reg.ReadString(RegistryRoot::kCurrentUser, "software\\quentaro\\velmoradin", "vrtpath"),
            "C:\\VED3\\");
  EXPECT_EQ(reg.ReadString(RegistryRoot::kLocalMachine, "Software\\Quentaro\\Velmoradin", "VRTPath"), "");
  ASSERT_TRUE(
      reg.WriteString(RegistryRoot::kLocalMachine, "SOFTWARE\\VED3\\3.0", "EXE Path", std::string(256, 'x')));
  EXPECT_EQ(reg.ReadString(RegistryRoot::kLocalMachine, "SOFTWARE\\VED3\\3.0", "EXE Path"), "");
  ASSERT_TRUE(
      reg.WriteString(RegistryRoot::kLocalMachine, "SOFTWARE\\VED3\\3.0", "EXE Path", std::string(255, 'x')));
  EXPECT_EQ(reg.ReadString(RegistryRoot::kLocalMachine, "SOFTWARE\\VED3\\3.0", "EXE Path").size(), 255u);
  EXPECT_FALSE(reg.ReadString(RegistryRoot::kCurrentUser, kShellFoldersKey, "AppData").empty());
  ASSERT_TRUE(reg.WriteString(RegistryRoot::kCurrentUser, kShellFoldersKey, "AppData", "/data"));
  EXPECT_EQ(reg.ReadString(RegistryRoot::kCurrentUser, kShellFoldersKey, "AppData"), "/data");
}

namespace {
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(p)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}
}  // namespace

TEST(IniSettingsStore, DamagedFileIsKeptAsideAndReportedOnce) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  const std::string damaged = std::string("[Settings]\r\nGEngineSL=20\r\nVED3Path=C:/VED3\r\n") +
                              "\x01\x02\xFF junk\0\0" + std::string(5000, '\x7F') + "\r\n";
  std::ofstream(folder / "VRTManager4.ini", std::ios::binary) << damaged;
  std::ofstream(folder / "VRTManager4.ini.damaged", std::ios::binary) << "an earlier copy";
  IniSettingsStore store(folder);
  std::vector<std::string> seen;
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");  // what could be read is used
  store.SetReportHandler(
      [&](const std::string&, const std::string& r) { seen.push_back(r); });  // held reports arrive
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find((folder / "VRTManager4.ini").string()), std::string::npos) << seen[0];
  EXPECT_NE(seen[0].find("VRTManager4.ini.damaged2"), std::string::npos) << seen[0];
  // The damaged file is kept byte for byte, the earlier copy too; saving works and reports nothing more.
  EXPECT_EQ(ReadBytes(folder / "VRTManager4.ini.damaged2"), damaged);
  EXPECT_EQ(ReadBytes(folder / "VRTManager4.ini.damaged"), "an earlier copy");
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "GMapPath", "Maps"));
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "VED3Path"), "C:/VED3");
  EXPECT_EQ(seen.size(), 1u);
  IniSettingsStore again(folder);
  EXPECT_EQ(again.GetSetting("VRTManager4", "Settings", "GMapPath"), "Maps");
  EXPECT_EQ(again.GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");
  EXPECT_TRUE(again.TakeReports().empty());
  // A second load-save cycle keeps everything and makes no further copy.
  ASSERT_TRUE(again.SaveSetting("VRTManager4", "Settings", "GEngineSL", "25"));
  IniSettingsStore third(folder);
  EXPECT_EQ(third.GetSetting("VRTManager4", "Settings", "GEngineSL"), "25");
  EXPECT_EQ(third.GetSetting("VRTManager4", "Settings", "VED3Path"), "C:/VED3");
  EXPECT_EQ(third.GetSetting("VRTManager4", "Settings", "GMapPath"), "Maps");
  EXPECT_FALSE(fs::exists(folder / "VRTManager4.ini.damaged3"));
  EXPECT_EQ(ReadBytes(folder / "VRTManager4.ini.damaged2"), damaged);

  // A damaged file that cannot be moved aside is never written.
  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  std::ofstream(locked / "VRTManager4.ini", std::ios::binary) << damaged;
  for (int n = 0; n <= 100; ++n)
    fs::create_directories(locked /
                           ("VRTManager4.ini.damaged" + (n < 2 ? std::string() : std::to_string(n))));
  IniSettingsStore stuck(locked);
  EXPECT_FALSE(stuck.SaveSetting("VRTManager4", "Settings", "GMapPath", "Maps"));
  EXPECT_EQ(ReadBytes(locked / "VRTManager4.ini"), damaged);
  const auto reports = stuck.TakeReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("no setting is saved"), std::string::npos);
}

TEST(IniSettingsStore, DamageTable) {
  const std::string big(50u << 20, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    bool damaged;
    std::vector<std::pair<const char*, std::string>> keys;  // "section/key" -> value
  };
  const Case cases[] = {
      {"unterminated quote",
       "[Data]\nScramblerKeyText=\"K7q9\nScramblerMarker=M1\n[Settings]\nGEngineSL=20\nGMapPath=Maps\n",
       true,
       {{"Data/ScramblerKeyText", "K7q9"},
        {"Data/ScramblerMarker", "M1"},
        {"Settings/GEngineSL", "20"},
        {"Settings/GMapPath", "Maps"}}},
      {"Latin-1 byte",
       "[Settings]\nGLastNationSelected=Fran\xE7"
       "e\nGEngineSL=20\n",
       false,
       {{"Settings/GLastNationSelected",
         "Fran\xE7"
         "e"},
        {"Settings/GEngineSL", "20"}}},
      {"comments",
       "; kept by hand\n[Settings]\n# the engine\nGEngineSL=20 ; trailing note\n\n",
       false,
       {{"Settings/GEngineSL", "20"}}},
      {"byte order mark",
       "\xEF\xBB\xBF[Settings]\r\nGEngineSL=20\r\nGMapPath=\"Maps, 1917\"\r\n",
       false,
       {{"Settings/GEngineSL", "20"}, {"Settings/GMapPath", "Maps, 1917"}}},
      {"case-duplicate section",
       "[Settings]\nGEngineSL=20\n[Patch]\nrunStockGame=1\n[SETTINGS]\nGMapPath=Maps\ngengineSL=30\n",
       true,
       {{"Settings/GEngineSL", "20"}, {"Settings/GMapPath", "Maps"}, {"Patch/runStockGame", "1"}}},
      {"junk line",
       "[Settings]\r\nGEngineSL=20\r\n\x01\x02\xFF junk\r\nGMapPath=Maps\r\n",
       true,
       {{"Settings/GEngineSL", "20"}, {"Settings/GMapPath", "Maps"}}},
      {"50 MB value",
       "[Settings]\nBig=" + big + "\nGEngineSL=20\n",
       false,
       {{"Settings/Big", big}, {"Settings/GEngineSL", "20"}}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString());
    const fs::path file = folder / "VRTManager4.ini";
    const fs::path copy = folder / "VRTManager4.ini.damaged";
    std::ofstream(file, std::ios::binary) << c.bytes;
    auto expectKeys = [&](IniSettingsStore& store, int cycle) {
      for (const auto& [path, value] : c.keys) {
        const std::string p(path);
        const auto slash = p.find('/');
        EXPECT_TRUE(store.GetSetting("VRTManager4", p.substr(0, slash), p.substr(slash + 1), "<lost>") ==
                    value)
            << c.name << ", cycle " << cycle << ": " << p;
      }
    };
    // Two load-save cycles: every key stays, the damage is reported and copied once.
    for (int cycle = 0; cycle < 2; ++cycle) {
      IniSettingsStore store(folder);
      expectKeys(store, cycle);
      ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "Added" + std::to_string(cycle), "y"))
          << c.name;
      const auto reports = store.TakeReports();
      ASSERT_EQ(reports.size(), c.damaged && cycle == 0 ? 1u : 0u) << c.name << ", cycle " << cycle;
      if (!reports.empty()) {
        EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(copy.string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("line "), std::string::npos) << reports[0];
      }
    }
    EXPECT_EQ(fs::exists(copy), c.damaged) << c.name;
    if (c.damaged) {
      EXPECT_TRUE(ReadBytes(copy) == c.bytes) << c.name << ": the copy is the file as it was";
    }
    EXPECT_FALSE(fs::exists(folder / "VRTManager4.ini.damaged2")) << c.name;
    IniSettingsStore last(folder);
    EXPECT_EQ(last.GetAllKeys("VRTManager4", "Settings").size(),
              std::count_if(c.keys.begin(), c.keys.end(),
                            [](const auto& k) { return std::string(k.first).rfind("Settings/", 0) == 0; }) +
                  2u)
        << c.name;
    // Lines the saves did not change stay as they were.
    const std::string after = ReadBytes(file);
    if (!c.damaged) {
      std::size_t at = 0;
      for (std::size_t start = 0, end; (end = c.bytes.find('\n', start)) != std::string::npos;
           start = end + 1) {
        at = after.find(c.bytes.substr(start, end + 1 - start), at);
        ASSERT_NE(at, std::string::npos) << c.name << ": line at byte " << start << " changed";
      }
    }
  }
}

TEST(IniSettingsStore, AFolderInTheFilesPlaceIsReportedOnce) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  fs::create_directories(folder / "VRTManager4.ini");
  IniSettingsStore store(folder);
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "GEngineSL", "20"), "20");
  EXPECT_FALSE(store.SaveSetting("VRTManager4", "Settings", "GEngineSL", "30"));
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "GEngineSL", "20"), "20");
  const auto reports = store.TakeReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is a folder"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find((folder / "VRTManager4.ini").string()), std::string::npos) << reports[0];
}

TEST(IniSettingsStore, FilesStayReadableByQSettingsBothWays) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  const std::string values[] = {"plain",
                                "a;b",
                                "x=y, z",
                                " padded ",
                                "quote \" and \\ back",
                                "Fran\xE7"
                                "e",
                                "@at",
                                "tab\there",
                                "",
                                "C:\\VED3\\",
                                "line\r\nbreak\x01"
                                "5"};
  {
    IniSettingsStore store(folder);
    SettingsBatch batch(store);
    int n = 0;
    for (const std::string& v : values)
      ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "K" + std::to_string(n++), v));
    ASSERT_TRUE(
        store.SaveSetting("Registry", "HKEY_CURRENT_USER:Software:Quentaro:Velmoradin", "EXE Path", "/x"));
    ASSERT_TRUE(batch.Commit());
  }
  QSettings ours(QString::fromStdString((folder / "VRTManager4.ini").string()), QSettings::IniFormat);
  int n = 0;
  for (const std::string& v : values)
    EXPECT_EQ(ours.value("Settings/K" + QString::number(n++)).toString(), files::ToQString(v)) << v;
  QSettings registry(QString::fromStdString((folder / "Registry.ini").string()), QSettings::IniFormat);
  EXPECT_EQ(registry.value("HKEY_CURRENT_USER:Software:Quentaro:Velmoradin/EXE Path").toString(), "/x");

  // And what QSettings writes, this store reads.
  const fs::path theirsFolder = folder / "theirs";
  fs::create_directories(theirsFolder);
  {
    QSettings theirs(QString::fromStdString((theirsFolder / "VRTManager4.ini").string()),
                     QSettings::IniFormat);
    n = 0;
    for (const std::string& v : values)
      theirs.setValue("Settings/K" + QString::number(n++), files::ToQString(v));
    theirs.setValue("General/Key", "g");
  }
  IniSettingsStore store(theirsFolder);
  n = 0;
  for (const std::string& v : values)
    EXPECT_TRUE(store.GetSetting("VRTManager4", "Settings", "K" + std::to_string(n++), "<lost>") == v) << v;
  EXPECT_EQ(store.GetSetting("VRTManager4", "General", "Key"), "g");
  EXPECT_TRUE(store.TakeReports().empty());
}

TEST(IniSettingsStore, ReadsSeeAnotherProgramsWrites) {
  QTemporaryDir dir;
  const fs::path folder = fs::path(dir.path().toStdString());
  IniSettingsStore store(folder);
  ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "GEngineSL", "20"));
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "GEngineSL"), "20");
  // Another program rewrites the file (a new size, so the change is seen within the same second).
  std::ofstream(store.FileFor("VRTManager4"), std::ios::binary | std::ios::trunc)
      << "[Settings]\nGEngineSL=35\n";
  EXPECT_EQ(store.GetSetting("VRTManager4", "Settings", "GEngineSL"), "35");
}

// Carriage returns before a line feed are the line's end, however many: a file written again and
// again by the store settles at its first save (a found case of the settings fuzz target).
TEST(IniDocument, ExtraCarriageReturnsSettleAtTheFirstSave) {
  const std::string first =
      IniDocument::Parse("[Options]\nWind=-1\r\r\r\nName=Henry\r\n[Graphics]\r\r\nSize=1\n").Serialize();
  EXPECT_EQ(first, "[Options]\nWind=-1\nName=Henry\n[Graphics]\nSize=1\n");
  EXPECT_EQ(IniDocument::Parse(first).Serialize(), first);
}

// A line that begins with a byte order mark, first in the file once a mend has left out the damaged
// line before it, keeps its mark: the file read again reads whole and is written the same (a found
// case of the settings fuzz target).
TEST(IniDocument, AByteOrderMarkThatBeginsTheFirstLineIsKept) {
  IniDocument doc = IniDocument::Parse("damaged\n\xEF\xBB\xBF=1\n");
  ASSERT_FALSE(doc.Problems().empty());
  doc.Mend();
  const IniDocument again = IniDocument::Parse(doc.Serialize());
  EXPECT_TRUE(again.Problems().empty()) << again.Problems().front();
  EXPECT_EQ(again.Serialize(), doc.Serialize());
}
