// scramble encode|decode record|dossier BASENAME IN OUT
//
// Converts one data file between its plain and its scrambled form with the scrambler's default key
// and marker texts (those the manager uses unless its settings say otherwise).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "manager/globals/ScramblerDefaults.h"
#include "manager/shell/tools/ScrambleFile.h"

namespace {

int Usage() {
  std::fputs("usage: scramble encode|decode record|dossier BASENAME IN OUT\n", stderr);
  return 2;
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "scramble: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Usage();
  const std::string_view mode = argv[1], kindText = argv[2], baseName = argv[3];
  const std::filesystem::path in = argv[4], out = argv[5];
  if ((mode != "encode" && mode != "decode") || (kindText != "record" && kindText != "dossier")) return Usage();
  const ScrambledKind kind = kindText == "record" ? ScrambledKind::Record : ScrambledKind::Dossier;

  std::ifstream input(in, std::ios::binary);
  if (!input) return Fail("cannot read " + in.string());
  const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  if (input.bad()) return Fail("cannot read " + in.string());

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
