#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

// The record buffer: field k of the record read last at index k; indices beyond the record's length
// keep what a longer record left there. A record reader lends its lines as views into text it keeps
// unchanged until it takes them back (before it changes or lets go of that text), and they are
// copied in only then or when anyone looks at the buffer, so a file read record by record copies
// its lines once per file instead of once per line.
class RecordLineBuffer {
 public:
  explicit RecordLineBuffer(std::size_t size) : lines_(size) {}
  RecordLineBuffer(const RecordLineBuffer& other) : lines_((other.Settle(), other.lines_)) {}
  RecordLineBuffer& operator=(const RecordLineBuffer& other) {
    if (this != &other) {
      other.Settle();
      Settle();
      lines_ = other.lines_;
    }
    return *this;
  }

  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t k) const {
    Settle();
    return lines_[k];
  }
  std::string& operator[](std::size_t k) {
    Settle();
    return lines_[k];
  }
  std::string& at(std::size_t k) {
    Settle();
    return lines_.at(k);
  }

  // Line k of `owner`'s record, lent in order from index 0 on; an index past the buffer is dropped.
  void Lend(const void* owner, std::size_t k, std::string_view text) {
    if (k >= lines_.size()) return;
    if (owner != owner_) Settle();
    if (k > lent_.size()) {
      // The lines before it were copied in when another reader lent in between: so is this one.
      lines_[k].assign(text);
      return;
    }
    owner_ = owner;
    if (k == lent_.size())
      lent_.push_back(text);
    else
      lent_[k] = text;
  }
  // Lines 0 .. n-1 of `owner`'s record at once.
  void LendFirst(const void* owner, const std::string_view* text, std::size_t n) {
    if (owner != owner_) Settle();
    owner_ = owner;
    n = std::min(n, lines_.size());
    if (n > lent_.size()) lent_.resize(n);
    std::copy(text, text + n, lent_.begin());
  }
  // Copies in what `owner` lent, before its text changes or goes.
  void TakeBack(const void* owner) {
    if (owner == owner_) Settle();
  }

 private:
  void Settle() const {
    if (owner_ == nullptr) return;  // nothing lent: a look changes nothing
    for (std::size_t k = 0; k < lent_.size(); ++k) lines_[k].assign(lent_[k]);
    lent_.clear();
    owner_ = nullptr;
  }

  mutable std::vector<std::string> lines_;
  mutable std::vector<std::string_view> lent_;  // lines_[k] is lent_[k] where k < lent_.size()
  mutable const void* owner_ = nullptr;
};

}  // namespace drav
