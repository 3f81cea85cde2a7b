#include "platform/files/TextStream.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace drav::files {

namespace {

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
TextReader::TextReader(TextReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      maxLineBytes_(other.maxLineBytes_),
      maxFileBytes_(other.maxFileBytes_),
      bytesRead_(other.bytesRead_) {}
TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
    maxLineBytes_ = other.maxLineBytes_;
    maxFileBytes_ = other.maxFileBytes_;
    bytesRead_ = other.bytesRead_;
  }
  return *this;
}

FileStatus TextReader::Open(const std::filesystem::path& path, std::size_t maxLineBytes,
                            std::uintmax_t maxFileBytes) {
  Close();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {FileError::kNotFound, path.string() + " is a folder"};
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxFileBytes)
    return TooLargeStatus(path, maxFileBytes);
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return OpenError(path);
  path_ = path;
  maxLineBytes_ = maxLineBytes;
  maxFileBytes_ = maxFileBytes;
  bytesRead_ = 0;
  return {};
}

bool TextReader::AtEndOfStream() const {
  if (!file_) return true;
  const int c = std::getc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

FileStatus TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_) return {FileError::kIoError, "Stream not open"};
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) return {FileError::kIoError, "Read error in " + path_.string()};
    return {FileError::kIoError, "Input past end of file " + path_.string()};
  }
  bool tooLong = false;
  // The size was checked at open, but a file can grow, and a device has no size.
  if (++bytesRead_ > maxFileBytes_) {
    line.clear();
    return TooLargeStatus(path_, maxFileBytes_);
  }
  while (c != EOF && c != '\n') {
    if (line.size() <= maxLineBytes_)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;  // read on to the line end, so the stream stays on a line boundary
    c = std::getc(file_);
    if (++bytesRead_ > maxFileBytes_) {
      line.clear();
      return TooLargeStatus(path_, maxFileBytes_);
    }
  }
  if (std::ferror(file_)) return {FileError::kIoError, "Read error in " + path_.string()};
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong || line.size() > maxLineBytes_) {
    line.clear();
    return {FileError::kLineTooLong,
            "Line longer than " + std::to_string(maxLineBytes_) + " bytes in " + path_.string()};
  }
  return {};
}

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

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
