/*
 * Describes the machine and its operating system in the mission log, working from a
 * SystemDescription record. ReadSystemDescription fills that record from uname, sysconf, /proc and
 * the scheduler, and LogSystemInfo turns it into lines of text. The record can also describe a
 * Windows system, so the naming helpers build version and edition from its numbers and suite bits
 * alone and ask the running system nothing. The hardware lines come first and the version line
 * last, because the version part can stop early.
 */
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/system/CrashCollector.h"

namespace vrt {

namespace {

// The numbers follow the processor architecture codes of the Windows SYSTEM_INFO record. x86 is 0,
// so an unrecognised machine needs a value of its own, 0xFFFF in ReadSystemDescription, or it
// would be logged as 32-bit.
constexpr uint32_t kArchitectureX64 = 9;
constexpr uint32_t kArchitectureItanium = 6;
constexpr uint32_t kArchitectureX86 = 0;
constexpr uint32_t kArchitectureArm64 = 12;

// The value reaches Format as unsigned long long, so the format must hold exactly one conversion
// of that width, %llu or %llx; a narrower field widens at the call.
void WriteLine(const char* format, unsigned long long value) {
  KdString line;
  line.Format(format, value);
  MissionLog().Write(line.CStr());
}

// Takes the product code that GetProductInfo reports on Windows. An unlisted code gives an empty
// text, which leaves the caller's line as it stood.
const char* EditionText(uint32_t productCode) {
  switch (productCode) {
    case 1:
      return "Ultimate Edition";
    case 2:
      return "Home Basic Edition";
    case 3:
      return "Home Premium Edition";
    case 4:
      return "Enterprise Edition";
    case 6:
      return "Business Edition";
    case 7:
      return "Standard Edition";
    case 8:
      return "Datacenter Edition";
    case 9:
      return "Small Business Server";
    case 10:
      return "Enterprise Edition";
    case 11:
      return "Starter Edition";
    case 12:
      return "Datacenter Edition (core installation)";
    case 13:
      return "Standard Edition (core installation)";
    case 14:
      return "Enterprise Edition (core installation)";
    case 15:
      return "Enterprise Edition for Itanium-based Systems";
    case 17:
      return "Web Server Edition";
    case 18:
      return "Cluster Server Edition";
    case 25:
      return "Small Business Server Premium Edition";
    case 48:
      return "Professional";
    default:
      return "";
  }
}

// Appends the product first, then the server edition. In both parts the first matching test wins,
// so a suite mask with the datacenter and enterprise bits both set is named Datacenter.
void AppendServer2003(const SystemDescription& s, KdString& line) {
  if (s.serverR2) {
    line += "Windows Server 2003 R2, ";
  } else if (s.suiteMask & kSuiteStorageServer) {
    line += "Windows Storage Server 2003";
  } else if (s.suiteMask & kSuiteHomeServer) {
    line += "Windows Home Server";
  } else if (s.workstation && s.nativeArchitecture == kArchitectureX64) {
    line += "Windows XP Professional x64 Edition";
  } else {
    line += "Windows Server 2003, ";
  }
  // The editions below belong to servers, so a workstation's name ends with the product.
  if (s.workstation) return;
  const uint32_t suite = s.suiteMask;
  if (s.nativeArchitecture == kArchitectureItanium) {
    if (suite & kSuiteDatacenter) {
      line += "Datacenter Edition for Itanium-based Systems";
    } else if (suite & kSuiteEnterprise) {
      line += "Enterprise Edition for Itanium-based Systems";
    }
  } else if (s.nativeArchitecture == kArchitectureX64) {
    if (suite & kSuiteDatacenter) {
      line += "Datacenter x64 Edition";
    } else if (suite & kSuiteEnterprise) {
      line += "Enterprise x64 Edition";
    } else {
      line += "Standard x64 Edition";
    }
  } else if (suite & kSuiteComputeServer) {
    line += "Compute Cluster Edition";
  } else if (suite & kSuiteDatacenter) {
    line += "Datacenter Edition";
  } else if (suite & kSuiteEnterprise) {
    line += "Enterprise Edition";
  } else if (suite & kSuiteBlade) {
    line += "Web Edition";
  } else {
    line += "Standard Edition";
  }
}

// The version name of a Windows system; false when the edition service is missing (the caller
// then writes what is built so far as the last line).
bool AppendWindowsName(const SystemDescription& s, KdString& line) {
  const uint32_t major = s.majorVersion;
  const uint32_t minor = s.minorVersion;
  if (major == 6) {
    if (minor == 0) {
      line += s.workstation ? "Windows Vista " : "Windows Server 2008 ";
    } else if (minor == 1) {
      line += s.workstation ? "Windows 7 " : "Windows Server 2008 R2 ";
    }
    // The edition comes from the product code alone, so without it the caller is left with just
    // the product, for example "Windows 7 ".
    if (!s.hasProductInfo) return false;
    line += EditionText(s.productCode);
  } else if (major == 5 && minor == 2) {
    AppendServer2003(s, line);
  } else if (major == 5 && minor == 1) {
    line += "Windows XP ";
    line += (s.suiteMask & kSuitePersonal) ? "Home Edition" : "Professional";
  } else if (major == 5 && minor == 0) {
    line += "Windows 2000 ";
    if (s.workstation) {
      line += "Professional";
    } else if (s.suiteMask & kSuiteDatacenter) {
      line += "Datacenter Server";
    } else if (s.suiteMask & kSuiteEnterprise) {
      line += "Advanced Server";
    } else {
      line += "Server";
    }
  }
  return true;
}

}  // namespace

void LogSystemInfo(const SystemDescription& s) {
  LOG& log = MissionLog();
  log.Write("System:");
  WriteLine("  OEM ID: %llu", s.oemId);
  WriteLine("  Number of processors: %llu", s.numberOfProcessors);
  WriteLine("  Page size: %llu", s.pageSize);
  WriteLine("  Processor type: %llu", s.processorType);
  WriteLine("  Minimum application address: %llx", s.minimumApplicationAddress);
  WriteLine("  Maximum application address: %llx", s.maximumApplicationAddress);
  WriteLine("  Active processor mask: %llu", s.activeProcessorMask);

  // The hardware lines above stay in the log even when the version is unknown.
  if (!s.versionKnown) {
    log.Write("GetVersionEx failed");
    return;
  }
  KdString line;
  // POSIX has to be tested first: its platform value is not kWindowsNt, so the next branch would
  // report it as an old Windows.
  if (s.platform == SystemDescription::kPosix) {
    line = s.systemName + " " + s.release;
  } else if (s.platform != SystemDescription::kWindowsNt || s.majorVersion <= 4) {
    log.Write("really old version of Windows");
    return;
  } else if (!AppendWindowsName(s, line)) {
    log.Write(line.CStr());
    log.Write("GetProductInfo API not found");
    return;
  }
  if (s.platform == SystemDescription::kPosix) {
    if (!s.buildText.IsEmpty()) line += " (build " + s.buildText + ")";
  } else {
    if (!s.servicePack.IsEmpty()) line += " " + s.servicePack;
    KdString build;
    build.Format(" (build %u)", s.buildNumber);
    line += build;
  }
  // Windows up to version 5 gets no width here. Itanium and the unknown value 0xFFFF match neither
  // test and add nothing.
  if (s.platform == SystemDescription::kPosix || s.majorVersion > 5) {
    if (s.nativeArchitecture == kArchitectureX64 || s.nativeArchitecture == kArchitectureArm64) {
      line += ", 64-bit";
    } else if (s.nativeArchitecture == kArchitectureX86) {
      line += ", 32-bit";
    }
  }
  log.Write(line.CStr());
}

// When uname fails the machine name is empty, so the architecture becomes 0xFFFF and versionKnown
// false, while the remaining hardware fields are still filled.
SystemDescription ReadSystemDescription() {
  SystemDescription s;
  s.platform = SystemDescription::kPosix;
  utsname names{};
  const bool haveNames = ::uname(&names) == 0;
  const std::string machine = haveNames ? names.machine : "";
  if (machine == "x86_64") {
    s.nativeArchitecture = kArchitectureX64;
    s.processorType = 8664;
  } else if (machine == "aarch64") {
    s.nativeArchitecture = kArchitectureArm64;
  } else if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") {
    // Reached by names such as i386 and i686. The length is tested first, so substr(2) cannot
    // start past the end.
    s.nativeArchitecture = kArchitectureX86;
    s.processorType = 586;
  } else {
    s.nativeArchitecture = 0xFFFF;
  }
  // The processor architecture word fills the OEM identifier, as on the systems that report one.
  s.oemId = s.nativeArchitecture;
  long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 on failure; the fallback keeps that from turning into a huge unsigned
  // count.
  s.numberOfProcessors = processors > 0 ? static_cast<uint32_t>(processors) : 1;
  long page = ::sysconf(_SC_PAGESIZE);
  s.pageSize = page > 0 ? static_cast<uint32_t>(page) : 4096;
  s.minimumApplicationAddress = 0x10000;
  {
    // When the file cannot be read or holds 0, the 0x10000 set above stays.
    std::ifstream minimum("/proc/sys/vm/mmap_min_addr");
    unsigned long long value = 0;
    if (minimum >> value && value > 0) s.minimumApplicationAddress = value;
  }
  // The 64-bit value is the top of a 47-bit address space less one 4096-byte page: 0x7FFFFFFFFFFF
  // - 0x1000. The choice follows the width of this program, not that of the kernel.
  s.maximumApplicationAddress = sizeof(void*) == 8 ? 0x7FFFFFFFEFFFULL : 0xBFFFFFFFULL;
  cpu_set_t set;
  CPU_ZERO(&set);
  // Process 0 means the calling thread. With processors 0 and 2 allowed the mask becomes 5. It has
  // 64 bits, so higher processors are not shown, and a failed call leaves it unchanged.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int cpu = 0; cpu < 64; ++cpu) {
      if (CPU_ISSET(cpu, &set)) s.activeProcessorMask |= 1ULL << cpu;
    }
  }
  s.versionKnown = haveNames;
  if (haveNames) {
    s.systemName = names.sysname;
    s.release = names.release;
    s.buildText = names.version;
  }
  return s;
}

void LogSystemInfo() { LogSystemInfo(ReadSystemDescription()); }

}  // namespace vrt
