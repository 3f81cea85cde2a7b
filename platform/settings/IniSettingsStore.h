#pragma once
// The settings store over one INI file per application in one folder shared by DRAV, DRAVKeys and
// the stand-in host. The store reads and writes the files itself (IniDocument), keeping every line
// it does not change, and writes them whole through a temporary file; a read first picks up
// changes other programs made to the file.
// A file that does not read whole (docs/data-formats.md lists what counts) is copied aside byte
// for byte ("<name>.damaged", then ".damaged2", ...) and then written anew with what could be read
// of it, and that is reported once; if no copy can be kept it is never written. A folder in the
// file's place, or a file that cannot be read, is reported once too.

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/settings/IniDocument.h"
#include "platform/settings/SettingsStore.h"

namespace drav::settings {

class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(std::filesystem::path folder);
  ~IniSettingsStore() override;
  // DRAV_SETTINGS_DIR when set, else "<XDG config folder>/DRAV".
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FileFor(std::string_view app) const;

  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) override;
  bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {}) override;
  std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) override;
  void BeginBatch() override;
  bool CommitBatch() override;
  std::vector<std::string> TakeReports() override;
  std::string Location(std::string_view app) const override { return FileFor(app).string(); }
  void SetReportHandler(ReportHandler handler) override;

 public:
  // What identifies one state of the file on disk, to notice another program's writes.
  struct Stamp {
    bool exists = false;
    bool folder = false;
    std::uintmax_t size = 0;
    ino_t inode = 0;
    std::timespec modified{};
    bool operator==(const Stamp& o) const {
      return exists == o.exists && folder == o.folder && size == o.size && inode == o.inode &&
             modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
  };

 private:
  struct OpenFileState {
    IniDocument doc;
    std::optional<IniDocument> beforeBatch;  // while a batch is open and has changed the file
    bool loaded = false;
    bool writable = true;  // false for a file that could not be read, or damaged and not copied aside
    Stamp stamp;
  };

  OpenFileState& OpenFile(std::string_view app);
  void Load(const std::filesystem::path& file, OpenFileState& o);
  bool KeepDamagedCopy(const std::filesystem::path& file, const std::string& bytes,
                       std::filesystem::path& copy);
  bool Write(const std::filesystem::path& file, OpenFileState& o);
  // Runs a change on a file's document and writes it (outside a batch); a failed write undoes it.
  bool Change(std::string_view app, const std::function<bool(IniDocument&)>& change);
  static Stamp StampOf(const std::filesystem::path& file);
  void Report(const std::filesystem::path& file, const std::string& text);

  std::filesystem::path folder_;
  bool batching_ = false;
  std::map<std::filesystem::path, OpenFileState> open_;
  std::vector<std::pair<std::string, std::string>> reports_;  // file, text
  ReportHandler reportHandler_;
};

}  // namespace drav::settings
