#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The comma-decimal locale the locale tests run under.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Makes kCommaLocale loadable by setlocale. A machine without it gets one built by localedef into
// a temporary folder of this process, with LOCPATH pointing there. Leaves the process locale as
// it found it; false when the locale could not be had.
inline bool MakeCommaLocaleAvailable() {
  const auto canLoad = [] {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool loaded = std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
    std::setlocale(LC_NUMERIC, before.c_str());
    return loaded;
  };
  if (canLoad()) return true;

  // Removes the generated locale when the process ends.
  struct GeneratedFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("drav-comma-locale-" + std::to_string(::getpid()));
    ~GeneratedFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const GeneratedFolder folder;
  const std::filesystem::path locale = folder.path / kCommaLocale;
  if (!std::filesystem::exists(locale)) {
    std::filesystem::create_directories(folder.path);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(locale)) return false;
  }
  ::setenv("LOCPATH", folder.path.c_str(), 1);
  return canLoad();
}
