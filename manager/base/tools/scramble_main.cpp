// scramble encode|decode record|dossier BASENAME IN OUT
//
// Converts one data file between its plain and its scrambled form with the scrambler's default key
// and marker texts (those the manager uses unless its settings say otherwise).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "manager/base/DataFileLimits.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"

namespace drav {

namespace {

int Usage() {
  std::fputs("usage: scramble encode|decode record|dossier BASENAME IN OUT\n", stderr);
  return 2;
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "scramble: %s\n", reason.c_str());
  return 1;
}

// Reads the whole input; the reason it cannot, or empty. Only a regular file up to the data file
// cap is read, so a folder, a device or a runaway file gives one line instead of an abort.
std::string ReadInput(const std::filesystem::path& in, std::string& bytes) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(in, ec);
  if (ec || !std::filesystem::exists(status)) return "cannot read: no such file";
  if (!std::filesystem::is_regular_file(status)) return "cannot read: not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(in, ec);
  if (ec) return "cannot read: " + ec.message();
  if (size > kMaxDataFileBytes)
    return "larger than " + std::to_string(kMaxDataFileBytes) + " bytes, not a data file";
  std::FILE* file = std::fopen(in.c_str(), "rb");
  if (!file) return "cannot read";
  // One byte more than the size shows a file that grew after its size was taken.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return "cannot read";
  if (got > size) return "cannot read: the file changed while it was read";
  bytes.resize(got);
  return {};
}

}  // namespace

}  // namespace drav

using namespace drav;

int main(int argc, char** argv) {
  if (argc != 6) return Usage();
  const std::string_view mode = argv[1], kindText = argv[2], baseName = argv[3];
  const std::filesystem::path in = argv[4], out = argv[5];
  if ((mode != "encode" && mode != "decode") || (kindText != "record" && kindText != "dossier"))
    return Usage();
  const ScrambledKind kind = kindText == "record" ? ScrambledKind::kRecord : ScrambledKind::kDossier;

  std::string bytes;
  if (std::string reason = ReadInput(in, bytes); !reason.empty()) return Fail(in.string() + ": " + reason);

  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const ScrambleResult result =
      mode == "encode" ? EncodeFile(bytes, kind, baseName, keys) : DecodeFile(bytes, kind, baseName, keys);
  if (!result.ok) return Fail(in.string() + ": " + result.reason);

  // Written beside the target and renamed, so an interrupted build never leaves half a file.
  std::filesystem::path temp = out;
  temp += ".tmp";
  {
    std::ofstream output(temp, std::ios::binary | std::ios::trunc);
    output.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    output.close();
    if (!output) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Fail("cannot write " + out.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Fail("cannot write " + out.string());
  }
  return 0;
}
