#pragma once
// Crash collector: a dump server and a fault handler, started first thing at run start so that a
// fault of the library or of the host leaves a crash report beside the mission log.
//
// This machine has no crash-dump kit. The server is a listening local socket whose name is the
// pipe name qualified by the dump path, so a second process that would write the same dump file
// cannot start a server. The client installs signal handlers (segmentation fault, bus error,
// illegal instruction, arithmetic fault, abort) on an alternate stack; on a fault the handler writes
// the report with async-signal-safe calls only, appends one EXCEPTION line to the mission log,
// and lets the signal end the process.

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

inline constexpr const char* kCrashPipeName = "\\\\.\\pipe\\crash_collector\\server";

// A name/value pair sent with every crash report: wide texts of at most 63 characters.
struct CrashInfoEntry {
  static constexpr int kChars = 64;
  char16_t name[kChars] = {};
  char16_t value[kChars] = {};

  // 8-bit (Windows-1252) texts; null gives an empty text, a longer one is cut to 63 characters.
  void Set(const char* nameText, const char* valueText);
};

// The two entries of every report, "Program" = "Brellmoor" and "Version" = "4.2.4.9", built at
// library load.
CrashInfoEntry* CrashReportEntries();
inline constexpr int kCrashReportEntryCount = 2;

// The dump path: the folder part of the mission log's file name followed by its name without
// extension ("..\logs\mission"). The report is written to this path + ".dmp".
KdString CrashDumpPath();

// Both return an empty text on success, else the reason.
KdString StartCrashServer(const KdString& dumpPath);
KdString StartCrashClient(const KdString& dumpPath);

// The description of the machine that LogSystemInfo writes. ReadSystemDescription fills it from
// the running machine; tests hand-build one.
struct SystemDescription {
  // Processor information.
  uint32_t oemId = 0;
  uint32_t numberOfProcessors = 0;
  uint32_t pageSize = 0;
  uint32_t processorType = 0;
  uint64_t minimumApplicationAddress = 0;
  uint64_t maximumApplicationAddress = 0;
  uint64_t activeProcessorMask = 0;

  // Operating-system version. kPosix describes this machine's own kind of system, which has no
  // edition table: its line is the system name, release, build text and word size.
  enum Platform : int32_t { kWindowsOld = 0, kWindowsNt = 2, kPosix = 100 };
  bool versionKnown = true;
  Platform platform = kWindowsNt;
  uint32_t majorVersion = 0;
  uint32_t minorVersion = 0;
  uint32_t buildNumber = 0;
  bool workstation = true;
  uint32_t suiteMask = 0;
  KdString servicePack;
  bool serverR2 = false;
  // 9 x64, 6 Itanium, 0 x86.
  uint32_t nativeArchitecture = 0;
  bool hasProductInfo = true;
  uint32_t productCode = 0;
  // kPosix only.
  KdString systemName;
  KdString release;
  KdString buildText;
};

// Suite-mask bits read by the version line.
enum SuiteBits : uint32_t {
  kSuiteSmallBusiness = 0x0001,
  kSuiteEnterprise = 0x0002,
  kSuiteBackOffice = 0x0004,
  kSuiteDatacenter = 0x0080,
  kSuitePersonal = 0x0200,
  kSuiteBlade = 0x0400,
  kSuiteStorageServer = 0x2000,
  kSuiteComputeServer = 0x4000,
  kSuiteHomeServer = 0x8000,
};

SystemDescription ReadSystemDescription();

// Writes the system-information lines (plain lines, no category) to the mission log.
void LogSystemInfo();
void LogSystemInfo(const SystemDescription& system);

}  // namespace vrt
