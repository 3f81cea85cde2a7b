#pragma once
// Text streams of 8-bit text with CR LF line ends, line by line, as the manager reads and writes
// its data files and its run log. Paths here are real paths (see FileSystem for manager paths).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileStatus.h"

namespace drav::files {

// Lines longer than this are refused by readers (a data file line is a few hundred bytes at most).
inline constexpr std::size_t kDefaultMaxLineBytes = 1u << 20;
// Files larger than this are refused by every reader, so that a huge file is a read failure and
// not an allocation of its whole size. The largest data file is well under a megabyte.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;

  // Streams the file from disk. A reader of a smaller kind of file may lower the whole-file cap.
  FileStatus Open(const std::filesystem::path& path, std::size_t maxLineBytes = kDefaultMaxLineBytes,
                  std::uintmax_t maxFileBytes = kMaxFileBytes);
  // Reads a whole file already in memory (FileSystem's kept files), `path` named in messages.
  FileStatus OpenBytes(std::shared_ptr<const std::string> bytes, const std::filesystem::path& path,
                       std::size_t maxLineBytes = kDefaultMaxLineBytes,
                       std::uintmax_t maxFileBytes = kMaxFileBytes);
  bool AtEndOfStream() const;
  // Next line without its line end (CR LF or LF; a lone CR is kept as data). Any byte is kept.
  // At the end of the stream, on a line over the cap, or past the file cap, the status is not ok.
  FileStatus ReadLine(std::string& line);
  // The same line as a view: into the file's bytes when the file is in memory (OpenBytes), where it
  // holds until Close or the next Open; else into the reader's own text, where it holds until the
  // next read. Empty when the status is not ok.
  FileStatus ReadLineView(std::string_view& line);
  // Up to `count` lines as views into `lines`, stopping at the first that fails (`status` tells
  // why; that line's view is then empty and the later ones untouched): as many as asked when the
  // file is in memory, else one. Returns how many were read.
  std::size_t ReadLineViews(std::string_view* lines, std::size_t count, FileStatus& status);
  // A file in memory: the bytes not yet read, all at once (the stream is then at its end), holding
  // until Close or the next Open. Empty for a streamed file.
  std::string_view TakeRestInMemory();
  // The whole file's bytes when it is in memory (the buffer the file system keeps for a settled
  // file, the same one for as long as the file is unchanged), else null.
  const std::shared_ptr<const std::string>& WholeBytes() const { return whole_; }
  // The file's bytes are in memory, so views from ReadLineView hold until Close.
  bool InMemory() const { return whole_ != nullptr; }
  void Close();

 private:
  // The next line as ReadLineView gives it; `spilled` when it crossed the window's end.
  FileStatus NextLine(std::string_view& line, bool& spilled);
  // A line that crosses the window's end, gathered in `line`.
  FileStatus ReadSpilledLine(std::string& line);
  // Moves the next bytes of the file into the window; false at the end or on a read error.
  bool Fill() const;
  void Reset();

  int fd_ = -1;                               // streaming from disk
  std::shared_ptr<const std::string> whole_;  // or the whole file in memory
  bool open_ = false;
  mutable std::unique_ptr<char[]> buffer_;
  mutable const char* cur_ = nullptr;  // the bytes not yet read, [cur_, end_)
  mutable const char* end_ = nullptr;
  mutable bool readError_ = false;
  std::filesystem::path path_;
  std::size_t maxLineBytes_ = kDefaultMaxLineBytes;
  std::uintmax_t maxFileBytes_ = kMaxFileBytes;
  std::uintmax_t bytesRead_ = 0;
  std::string spill_;  // a streamed line that crossed the window's end
};

// The failure every reader returns for a file over its cap (kMaxFileBytes unless lowered).
FileStatus TooLargeStatus(const std::filesystem::path& path, std::uintmax_t cap = kMaxFileBytes);

class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  TextWriter() = default;
  ~TextWriter();
  TextWriter(TextWriter&&) noexcept;
  TextWriter& operator=(TextWriter&&) noexcept;

  FileStatus Open(const std::filesystem::path& path, Mode mode);
  bool IsOpen() const { return file_ != nullptr; }
  FileStatus Write(std::string_view bytes);
  FileStatus WriteLine(std::string_view line);  // appends CR LF
  FileStatus Flush();
  FileStatus Close();

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace drav::files
