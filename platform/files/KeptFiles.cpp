/*
 * Holds file bytes in memory under two keys: by real path, where a lookup must also match the
 * file's status, and by the path as asked, where it need not. Bytes enter the first table through
 * Keep, which judges whether the status can be relied on, and then Put, which applies the size
 * limits. One mutex guards both tables and the counters, and totalBytes_ must change with every
 * entry added to or dropped from kept_.
 */
#include "platform/files/KeptFiles.h"

#include <utility>

namespace drav::files {

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameStatus(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

std::chrono::system_clock::time_point TimeOf(const struct timespec& t) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                                      std::chrono::nanoseconds(t.tv_nsec)));
}

}  // namespace

std::shared_ptr<const std::string> KeptFiles::Find(const std::filesystem::path& real, const struct stat& st) {
  std::lock_guard lock(mutex_);
  const auto it = kept_.find(real.native());
  if (it == kept_.end()) return nullptr;
  const Kept& k = it->second;
  if (k.dev != st.st_dev || k.ino != st.st_ino || k.size != st.st_size || !SameTime(k.mtime, st.st_mtim) ||
      !SameTime(k.ctime, st.st_ctim)) {
    // A stale entry is dropped at once and its size taken off first, while the iterator is still
    // valid.
    totalBytes_ -= it->second.bytes->size();
    kept_.erase(it);
    return nullptr;
  }
  ++hits_;
  return k.bytes;
}

void KeptFiles::Put(const std::filesystem::path& real, const struct stat& st,
                    std::shared_ptr<const std::string> bytes) {
  if (!S_ISREG(st.st_mode) || bytes->size() > kMaxFileBytes ||
      static_cast<std::size_t>(st.st_size) != bytes->size())
    return;
  // Runs with mutex_ already held by Keep; locking again here would deadlock. The old entry goes
  // before the limit is tested, so replacing 1 MiB in a full 32 MiB table gives 31 + 1 and clears
  // nothing.
  auto it = kept_.find(real.native());
  if (it != kept_.end()) {
    totalBytes_ -= it->second.bytes->size();
    kept_.erase(it);
  }
  if (totalBytes_ + bytes->size() > kMaxTotalBytes) {
    kept_.clear();
    held_.clear();
    totalBytes_ = 0;
  }
  // The size is read before the pointer is moved into the entry below.
  totalBytes_ += bytes->size();
  kept_.emplace(real.native(),
                Kept{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, std::move(bytes)});
}

void KeptFiles::Keep(const std::filesystem::path& real, const struct stat& st, const struct stat& after,
                     std::chrono::system_clock::time_point readStart,
                     std::shared_ptr<const std::string> bytes) {
  std::lock_guard lock(mutex_);
  if (!SameStatus(st, after)) return;
  // The later of the two times counts, since a program can set the modification time back. With a
  // settle time of 2 s, a file changed at 10.0 s and read from 11.5 s is refused; read from 12.0 s
  // it is kept.
  const auto changed = std::max(TimeOf(st.st_mtim), TimeOf(st.st_ctim));
  if (changed + settle_ > readStart) return;
  Put(real, st, std::move(bytes));
}

void KeptFiles::Forget(const std::filesystem::path& real) {
  std::lock_guard lock(mutex_);
  // Held entries are keyed by the path as asked, and several spellings can lead to one real file,
  // so all of them go.
  held_.clear();
  const auto it = kept_.find(real.native());
  if (it == kept_.end()) return;
  totalBytes_ -= it->second.bytes->size();
  kept_.erase(it);
}

void KeptFiles::ForgetUnder(const std::filesystem::path& folder) {
  std::string prefix = folder.native();
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  std::lock_guard lock(mutex_);
  held_.clear();
  for (auto it = kept_.begin(); it != kept_.end();) {
    const std::string& path = it->first;
    // The character after the prefix must be a separator: "/a/b" takes "/a/b/c" but leaves
    // "/a/bc".
    const bool under = path.compare(0, prefix.size(), prefix) == 0 &&
                       (path.size() == prefix.size() || path[prefix.size()] == '/' || prefix == "/");
    if (under) {
      totalBytes_ -= it->second.bytes->size();
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
}

bool KeptFiles::FindHeld(const std::string& askedPath, Held& held) const {
  std::lock_guard lock(mutex_);
  const auto it = held_.find(askedPath);
  if (it == held_.end()) return false;
  held = it->second;
  return true;
}

void KeptFiles::RememberHeld(const std::string& askedPath, const std::filesystem::path& real,
                             std::shared_ptr<const std::string> bytes) {
  std::lock_guard lock(mutex_);
  // Without a hold nothing is stored, because FindHeld does not check holds_ and would go on
  // serving the entry.
  if (holds_ > 0) held_.insert_or_assign(askedPath, Held{real, std::move(bytes)});
}

void KeptFiles::BeginHold() {
  std::lock_guard lock(mutex_);
  ++holds_;
}

void KeptFiles::EndHold() {
  std::lock_guard lock(mutex_);
  // Holds nest; only the last one to end clears the table.
  if (--holds_ == 0) held_.clear();
}

void KeptFiles::SetSettleTime(std::chrono::nanoseconds settle) {
  std::lock_guard lock(mutex_);
  settle_ = settle;
}

std::uint64_t KeptFiles::Hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

}  // namespace drav::files
