// vrt-m3dmake HOST_FOLDER: writes the sample model files of the bundled units below the host
// folder (data/host), each beside its unit file.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "simlib/models/tools/M3DWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vrt-m3dmake HOST_FOLDER\n");
    return 2;
  }
  for (const auto& [path, bytes] : vrt::SampleModels()) {
    const std::filesystem::path file = std::filesystem::path(argv[1]) / path;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "vrt-m3dmake: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s\t%zu bytes\n", file.string().c_str(), bytes.size());
  }
  return 0;
}
