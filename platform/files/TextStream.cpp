#include "platform/files/TextStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drav::files {

namespace {

// Bytes read from disk at a time by a streaming reader.
constexpr std::size_t kStreamChunk = 64 * 1024;

FileStatus OpenError(const std::filesystem::path& path) {
  const int err = errno;
  const FileError code = err == ENOENT                                     ? FileError::kNotFound
                         : (err == EACCES || err == EPERM || err == EROFS) ? FileError::kAccessDenied
                                                                           : FileError::kIoError;
  return {code, "Cannot open " + path.string() + ": " + std::strerror(err)};
}

}  // namespace

FileStatus TooLargeStatus(const std::filesystem::path& path, std::uintmax_t cap) {
  return {FileError::kTooLarge, "File larger than " + std::to_string(cap) + " bytes: " + path.string()};
}

TextReader::~TextReader() { Close(); }
TextReader::TextReader(TextReader&& other) noexcept { *this = std::move(other); }
TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    whole_ = std::move(other.whole_);
    open_ = std::exchange(other.open_, false);
    buffer_ = std::move(other.buffer_);
    cur_ = std::exchange(other.cur_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    readError_ = other.readError_;
    path_ = std::move(other.path_);
    maxLineBytes_ = other.maxLineBytes_;
    maxFileBytes_ = other.maxFileBytes_;
    bytesRead_ = other.bytesRead_;
  }
  return *this;
}

void TextReader::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  whole_.reset();
  open_ = false;
  cur_ = end_ = nullptr;
  readError_ = false;
  bytesRead_ = 0;
}

FileStatus TextReader::Open(const std::filesystem::path& path, std::size_t maxLineBytes,
                            std::uintmax_t maxFileBytes) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenError(path);
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return {FileError::kNotFound, path.string() + " is a folder"};
    }
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxFileBytes) {
      ::close(fd);
      return TooLargeStatus(path, maxFileBytes);
    }
  }
  fd_ = fd;
  open_ = true;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kStreamChunk);
  path_ = path;
  maxLineBytes_ = maxLineBytes;
  maxFileBytes_ = maxFileBytes;
  return {};
}

FileStatus TextReader::OpenBytes(std::shared_ptr<const std::string> bytes, const std::filesystem::path& path,
                                 std::size_t maxLineBytes, std::uintmax_t maxFileBytes) {
  Close();
  if (!bytes) bytes = std::make_shared<const std::string>();
  if (bytes->size() > maxFileBytes) return TooLargeStatus(path, maxFileBytes);
  whole_ = std::move(bytes);
  open_ = true;
  cur_ = whole_->data();
  end_ = cur_ + whole_->size();
  path_ = path;
  maxLineBytes_ = maxLineBytes;
  maxFileBytes_ = maxFileBytes;
  return {};
}

bool TextReader::Fill() const {
  if (fd_ < 0 || readError_) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get(), kStreamChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError_ = true;
    if (n <= 0) return false;
    cur_ = buffer_.get();
    end_ = cur_ + n;
    return true;
  }
}

bool TextReader::AtEndOfStream() const {
  if (!open_) return true;
  return cur_ == end_ && !Fill();
}

namespace {

// The first line feed in [p, end), or null. Lines are a few dozen bytes, so a library call per line
// costs more than the scan; sixteen bytes at a time where the processor has the instructions.
const char* FindLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed)); hits != 0)
      return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  for (; p < end; ++p)
    if (*p == '\n') return p;
  return nullptr;
}

FileStatus LineTooLongStatus(std::size_t cap, const std::filesystem::path& path) {
  return {FileError::kLineTooLong, "Line longer than " + std::to_string(cap) + " bytes in " + path.string()};
}

// Bit i set where block[i] is a line feed, for the bytes of [block, end) among the first 64.
std::uint64_t LineFeedMask(const char* block, const char* end) {
  std::uint64_t mask = 0;
  int i = 0;
#if defined(__SSE2__)
  if (end - block >= 64) {
    const __m128i feed = _mm_set1_epi8('\n');
    for (; i < 64; i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
      mask |=
          static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed))))
          << i;
    }
    return mask;
  }
#endif
  for (; i < 64 && block + i < end; ++i)
    if (block[i] == '\n') mask |= std::uint64_t{1} << i;
  return mask;
}

}  // namespace

FileStatus TextReader::ReadLine(std::string& line) {
  std::string_view view;
  bool spilled = false;
  FileStatus status = NextLine(view, spilled);
  line.clear();  // the storage is reused: cheaper than an assign for short lines
  if (status.Ok())
    line.append(view);
  else if (spilled)
    line.swap(spill_);  // what was gathered before a read error
  return status;
}

FileStatus TextReader::ReadLineView(std::string_view& line) {
  bool spilled = false;
  return NextLine(line, spilled);
}

std::size_t TextReader::ReadLineViews(std::string_view* lines, std::size_t count, FileStatus& status) {
  std::size_t k = 0;
  if (!whole_) {
    bool spilled = false;
    if (count > 0 && (status = NextLine(lines[0], spilled)).Ok()) k = 1;
    return k;
  }
  while (k < count) {
    // The file's lines with their line end and under the cap, in one run, the line feeds found
    // sixty-four bytes at a time; NextLine takes any other line.
    const char* p = cur_;
    const char* const end = end_;
    const std::size_t maxLine = maxLineBytes_;
    const char* block = p;
    std::uint64_t feeds = LineFeedMask(block, end);
    while (k < count) {
      while (feeds == 0 && end - block > 64) feeds = LineFeedMask(block += 64, end);
      if (feeds == 0) break;
      const char* newline = block + __builtin_ctzll(feeds);
      auto n = static_cast<std::size_t>(newline - p);
      if (n > 0 && p[n - 1] == '\r') --n;
      if (n > maxLine) break;
      feeds &= feeds - 1;
      lines[k++] = {p, n};
      p = newline + 1;
    }
    // The file's size was checked against the cap at open.
    bytesRead_ += static_cast<std::uintmax_t>(p - cur_);
    cur_ = p;
    if (k == count) break;
    bool spilled = false;
    if (!(status = NextLine(lines[k], spilled)).Ok()) return k;
    ++k;
  }
  status = {};
  return k;
}

std::string_view TextReader::TakeRestInMemory() {
  if (!whole_) return {};
  const std::string_view rest(cur_, static_cast<std::size_t>(end_ - cur_));
  // The file's size was checked against the cap at open.
  bytesRead_ += rest.size();
  cur_ = end_;
  return rest;
}

FileStatus TextReader::NextLine(std::string_view& line, bool& spilled) {
  line = {};
  if (!open_) return {FileError::kIoError, "Stream not open"};
  if (cur_ == end_ && !Fill()) {
    if (readError_) return {FileError::kIoError, "Read error in " + path_.string()};
    return {FileError::kIoError, "Input past end of file " + path_.string()};
  }
  // The common case: the whole line is in the window. A file in memory is one window, so its last
  // line without a line end lies whole in it too.
  const char* newline = FindLineFeed(cur_, end_);
  if (newline || whole_) {
    const char* stop = newline ? newline : end_;
    auto n = static_cast<std::size_t>(stop - cur_);
    bytesRead_ += n + (newline ? 1 : 0);
    const char* start = cur_;
    cur_ = newline ? newline + 1 : end_;
    if (bytesRead_ > maxFileBytes_) return TooLargeStatus(path_, maxFileBytes_);
    if (newline && n > 0 && start[n - 1] == '\r') --n;
    if (n > maxLineBytes_) return LineTooLongStatus(maxLineBytes_, path_);
    line = {start, n};
    return {};
  }
  spilled = true;
  FileStatus status = ReadSpilledLine(spill_);
  if (status.Ok()) line = spill_;
  return status;
}

FileStatus TextReader::ReadSpilledLine(std::string& line) {
  line.clear();
  // One byte past the cap is kept, so that a line of exactly the cap before its CR still reads.
  bool tooLong = false;
  bool ended = false;
  for (;;) {
    const auto* newline =
        static_cast<const char*>(std::memchr(cur_, '\n', static_cast<std::size_t>(end_ - cur_)));
    const char* stop = newline ? newline : end_;
    const auto n = static_cast<std::size_t>(stop - cur_);
    // The size was checked at open, but a file can grow, and a device has no size.
    bytesRead_ += n + (newline ? 1 : 0);
    if (bytesRead_ > maxFileBytes_) {
      cur_ = newline ? newline + 1 : end_;
      line.clear();
      return TooLargeStatus(path_, maxFileBytes_);
    }
    const std::size_t room = maxLineBytes_ + 1 - std::min(line.size(), maxLineBytes_ + 1);
    if (n > room) tooLong = true;  // read on to the line end, so the stream stays on a line boundary
    line.append(cur_, std::min(n, room));
    cur_ = newline ? newline + 1 : end_;
    if (newline) {
      ended = true;
      break;
    }
    if (!Fill()) break;
  }
  if (readError_) return {FileError::kIoError, "Read error in " + path_.string()};
  if (ended && !line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong || line.size() > maxLineBytes_) {
    line.clear();
    return LineTooLongStatus(maxLineBytes_, path_);
  }
  return {};
}

void TextReader::Close() { Reset(); }

TextWriter::~TextWriter() { (void)Close(); }
TextWriter::TextWriter(TextWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)) {}
TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    (void)Close();
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileStatus TextWriter::Open(const std::filesystem::path& path, Mode mode) {
  (void)Close();
  file_ = std::fopen(path.c_str(), mode == Mode::kAppend ? "ab" : "wb");
  if (!file_) return OpenError(path);
  path_ = path;
  return {};
}

FileStatus TextWriter::Write(std::string_view bytes) {
  if (!file_) return {FileError::kIoError, "Stream not open"};
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    return {FileError::kIoError, "Write error in " + path_.string()};
  return {};
}

FileStatus TextWriter::WriteLine(std::string_view line) {
  if (auto s = Write(line); !s) return s;
  return Write("\r\n");
}

FileStatus TextWriter::Flush() {
  if (!file_) return {FileError::kIoError, "Stream not open"};
  if (std::fflush(file_) != 0) return {FileError::kIoError, "Write error in " + path_.string()};
  return {};
}

FileStatus TextWriter::Close() {
  if (!file_) return {};
  const int rc = std::fclose(file_);
  file_ = nullptr;
  if (rc != 0) return {FileError::kIoError, "Write error in " + path_.string()};
  return {};
}

}  // namespace drav::files
