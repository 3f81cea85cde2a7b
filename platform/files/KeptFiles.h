#pragma once
// The whole bytes of files read recently, kept so that a file read many times in a row (a day's
// plan reads the same record files hundreds of times) costs one status look-up instead of an open,
// reads and a close. A kept file is served only while its status (device, inode, size, change
// and modification times) is what it was when kept: any program that replaces or rewrites the file
// changes at least one of them. A file changed less than the settle time before it was read is not
// kept, because two changes within one tick of the file system's clock can leave the same times.
// The file system also forgets a file as it writes it. What it wrote is not kept: another program
// could rewrite the file in place within the same tick, leaving the status as it was.
// While a hold is taken (a short run of reads that opens the same few files hundreds of times, such
// as an AI flight's squadron choice), a file found kept is served again, by the path as asked, with
// no look-up on disk at all; any write, move or deletion through the file system ends that for every
// file, and the hold's end forgets it.

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace drav::files {

class KeptFiles {
 public:
  // Files larger than this are always read from disk.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  // When the kept bytes would pass this, everything kept is dropped first.
  static constexpr std::size_t kMaxTotalBytes = std::size_t{32} << 20;
  static constexpr std::chrono::nanoseconds kDefaultSettleTime = std::chrono::seconds(2);

  // The bytes kept for the regular file at `real`, when its status `st` is the kept one.
  std::shared_ptr<const std::string> Find(const std::filesystem::path& real, const struct stat& st);
  // Keeps the bytes read of `real` when the file's status before (`st`) and after the read agree
  // and its last change lies the settle time before `readStart` (the clock before the read).
  void Keep(const std::filesystem::path& real, const struct stat& st, const struct stat& after,
            std::chrono::system_clock::time_point readStart, std::shared_ptr<const std::string> bytes);
  void Forget(const std::filesystem::path& real);
  // The folder and everything under it.
  void ForgetUnder(const std::filesystem::path& folder);

  // The kept bytes and real path remembered for `askedPath` while a hold is taken.
  struct Held {
    std::filesystem::path real;
    std::shared_ptr<const std::string> bytes;
  };
  bool FindHeld(const std::string& askedPath, Held& held) const;
  void RememberHeld(const std::string& askedPath, const std::filesystem::path& real,
                    std::shared_ptr<const std::string> bytes);
  void BeginHold();
  void EndHold();

  void SetSettleTime(std::chrono::nanoseconds settle);
  // Reads served from memory, for tests.
  std::uint64_t Hits() const;

 private:
  struct Kept {
    dev_t dev;
    ino_t ino;
    off_t size;
    struct timespec mtime;
    struct timespec ctime;
    std::shared_ptr<const std::string> bytes;
  };
  void Put(const std::filesystem::path& real, const struct stat& st,
           std::shared_ptr<const std::string> bytes);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Kept> kept_;
  std::unordered_map<std::string, Held> held_;
  int holds_ = 0;
  std::size_t totalBytes_ = 0;
  std::chrono::nanoseconds settle_ = kDefaultSettleTime;
  std::uint64_t hits_ = 0;
};

}  // namespace drav::files
