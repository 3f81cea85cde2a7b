#include "simlib/core/system/CrashCollector.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace vrt {

namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; the other bytes are their own code point.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void WidenInto(char16_t (&buffer)[CrashInfoEntry::kChars], const char* text) {
  int n = 0;
  if (text) {
    for (; n < CrashInfoEntry::kChars - 1 && text[n] != '\0'; ++n) {
      auto byte = static_cast<unsigned char>(text[n]);
      buffer[n] = (byte >= 0x80 && byte <= 0x9F) ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
    }
  }
  for (int i = n; i < CrashInfoEntry::kChars; ++i) buffer[i] = 0;
}

CrashInfoEntry gEntries[kCrashReportEntryCount];

// Built at library load so that the fault handler never has to build them.
const bool gEntriesBuilt = [] {
  gEntries[0].Set("Program", "Brellmoor");
  gEntries[1].Set("Version", "4.2.4.9");
  return true;
}();

// The server and the client live from their start to the end of the process.
int gServerSocket = -1;
int gClientSocket = -1;
bool gHandlerInstalled = false;

// Everything the fault handler uses is prepared before it can run: fixed buffers, no storage.
constexpr int kPathBytes = 4096;
char gReportPath[kPathBytes];
char gLogPath[kPathBytes];
char gReportName[kPathBytes];
long gUtcOffsetSeconds = 0;
alignas(16) unsigned char gAlternateStack[64 * 1024];

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Copies text into a fixed buffer; false when it does not fit.
bool CopyFixed(char (&buffer)[kPathBytes], const std::string& text) {
  if (text.size() + 1 > sizeof buffer) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string AbsoluteNative(const KdString& libraryPath) {
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::absolute(NativePath(libraryPath.CStr()), ignored);
  return path.lexically_normal().string();
}

// The socket name: the pipe name qualified by the dump file, so only runs that would write the
// same dump file meet.
sockaddr_un ServerAddress(const KdString& dumpPath, socklen_t& length) {
  uint64_t hash = 14695981039346656037ULL;
  for (char c : AbsoluteNative(dumpPath)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char name[96];
  std::snprintf(name, sizeof name, "%s:%016llx", kCrashPipeName, static_cast<unsigned long long>(hash));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading zero byte puts the name in the abstract namespace: it disappears with its owner.
  std::size_t nameLength = std::strlen(name);
  std::memcpy(address.sun_path + 1, name, nameLength);
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + nameLength);
  return address;
}

// ---- async-signal-safe output ----

struct SafeWriter {
  int fd;
  void Text(const char* text) const {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    Bytes(text, length);
  }
  void Bytes(const char* bytes, std::size_t length) const {
    while (length > 0) {
      ssize_t done = ::write(fd, bytes, length);
      if (done <= 0) return;
      bytes += done;
      length -= static_cast<std::size_t>(done);
    }
  }
  void Unsigned(unsigned long long value, int base, int minDigits) const {
    char digits[32];
    int n = 0;
    do {
      int d = static_cast<int>(value % static_cast<unsigned>(base));
      digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
      value /= static_cast<unsigned>(base);
    } while (value != 0 && n < 32);
    while (n < minDigits && n < 32) digits[n++] = '0';
    char out[32];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    Bytes(out, static_cast<std::size_t>(n));
  }
  void Wide(const char16_t* text) const {
    for (int i = 0; i < CrashInfoEntry::kChars && text[i] != 0; ++i) {
      char16_t c = text[i];
      char out[3];
      std::size_t n;
      if (c < 0x80) {
        out[0] = static_cast<char>(c);
        n = 1;
      } else if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
      } else {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
      }
      Bytes(out, n);
    }
  }
};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGILL:
      return "SIGILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

// The log's time stamp, "YYYY/MM/DD hh:mm:ss ", from the clock and the offset taken at start.
void WriteStamp(const SafeWriter& out) {
  long long seconds = static_cast<long long>(::time(nullptr)) + gUtcOffsetSeconds;
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from a day count (days since 1970-01-01).
  days += 719468;
  long long era = (days >= 0 ? days : days - 146096) / 146097;
  long long dayOfEra = days - era * 146097;
  long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long long mp = (5 * dayOfYear + 2) / 153;
  long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
  long long month = mp < 10 ? mp + 3 : mp - 9;
  long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  out.Unsigned(static_cast<unsigned long long>(year), 10, 4);
  out.Text("/");
  out.Unsigned(static_cast<unsigned long long>(month), 10, 2);
  out.Text("/");
  out.Unsigned(static_cast<unsigned long long>(day), 10, 2);
  out.Text(" ");
  out.Unsigned(static_cast<unsigned long long>(rest / 3600), 10, 2);
  out.Text(":");
  out.Unsigned(static_cast<unsigned long long>(rest / 60 % 60), 10, 2);
  out.Text(":");
  out.Unsigned(static_cast<unsigned long long>(rest % 60), 10, 2);
  out.Text(" ");
}

void WriteReport(int signal, const siginfo_t* info) {
  int fd = ::open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  SafeWriter out{fd};
  out.Text("Crash report\n");
  for (const CrashInfoEntry& entry : gEntries) {
    out.Wide(entry.name);
    out.Text(": ");
    out.Wide(entry.value);
    out.Text("\n");
  }
  out.Text("Signal: ");
  out.Unsigned(static_cast<unsigned>(signal), 10, 1);
  out.Text(" ");
  out.Text(SignalName(signal));
  out.Text("\nCode: ");
  out.Unsigned(static_cast<unsigned>(info ? info->si_code : 0), 10, 1);
  out.Text("\nAddress: 0x");
  out.Unsigned(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr), 16, 16);
  out.Text("\nProcess: ");
  out.Unsigned(static_cast<unsigned>(::getpid()), 10, 1);
  out.Text("\nStack:\n");
  void* frames[64];
  int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
}

void WriteLogLine(int signal) {
  int fd = ::open(gLogPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  SafeWriter out{fd};
  WriteStamp(out);
  out.Text("EXCEPTION crash: ");
  out.Text(SignalName(signal));
  out.Text(" (signal ");
  out.Unsigned(static_cast<unsigned>(signal), 10, 1);
  out.Text("), crash report written to '");
  out.Text(gReportName);
  out.Text("'\n");
  ::close(fd);
}

void OnFault(int signal, siginfo_t* info, void*) {
  int savedErrno = errno;
  WriteReport(signal, info);
  WriteLogLine(signal);
  errno = savedErrno;
  // The handler was reset on entry: raising again ends the process through the default action.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

bool InstallFaultHandler() {
  stack_t stack{};
  stack.ss_sp = gAlternateStack;
  stack.ss_size = sizeof gAlternateStack;
  if (::sigaltstack(&stack, nullptr) != 0) return false;
  // The first backtrace loads its unwinder, which may take storage: do it now, not in a fault.
  void* frames[4];
  (void)::backtrace(frames, 4);
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kFaultSignals) {
    if (::sigaction(signal, &action, nullptr) != 0) return false;
  }
  return true;
}

}  // namespace

void CrashInfoEntry::Set(const char* nameText, const char* valueText) {
  WidenInto(name, nameText);
  WidenInto(value, valueText);
}

CrashInfoEntry* CrashReportEntries() {
  (void)gEntriesBuilt;
  return gEntries;
}

KdString CrashDumpPath() {
  const KdString& logName = MissionLog().FileName();
  int slash = -1;
  for (int i = 0; i < logName.Length(); ++i) {
    if (logName[i] == '\\' || logName[i] == '/') slash = i;
  }
  int dot = -1;
  for (int i = slash + 1; i < logName.Length(); ++i) {
    if (logName[i] == '.') dot = i;
  }
  return dot < 0 ? logName : logName.Mid(0, dot);
}

KdString StartCrashServer(const KdString& dumpPath) {
  if (gServerSocket >= 0) return "crash_server already running";
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "unable to start server";
  socklen_t length = 0;
  sockaddr_un address = ServerAddress(dumpPath, length);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return "unable to start server";
  }
  gServerSocket = fd;
  return "";
}

KdString StartCrashClient(const KdString& dumpPath) {
  KdString result = StartCrashServer(dumpPath);
  if (!result.IsEmpty()) return result;
  if (gClientSocket < 0) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    sockaddr_un address = ServerAddress(dumpPath, length);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
      if (fd >= 0) ::close(fd);
      return "out of memory";
    }
    gClientSocket = fd;
  }
  KdString reportName = dumpPath + ".dmp";
  if (!CopyFixed(gReportPath, AbsoluteNative(reportName)) || !CopyFixed(gReportName, reportName.CStr()) ||
      !CopyFixed(gLogPath, AbsoluteNative(MissionLog().FileName()))) {
    return "out of memory";
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local)) gUtcOffsetSeconds = local.tm_gmtoff;
  if (!gHandlerInstalled) {
    if (!InstallFaultHandler()) return "out of memory";
    gHandlerInstalled = true;
  }
  return "";
}

}  // namespace vrt
