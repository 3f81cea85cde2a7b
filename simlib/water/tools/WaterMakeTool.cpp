// vrt-watermake HOST_FOLDER: writes the bundled theatre's water index and archive
// (terrains/ved3hyp.zx and terrains/ved3hyp.zip) below the host folder (data/host).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "simlib/water/tools/WaterWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vrt-watermake HOST_FOLDER\n");
    return 2;
  }
  const vrt::WaterArchiveFiles files = vrt::WriteWaterArchive(vrt::SampleWaterMembers());
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "terrains";
  for (const auto& [name, bytes] :
       {std::pair{"ved3hyp.zx", &files.index}, std::pair{"ved3hyp.zip", &files.archive}}) {
    const std::filesystem::path file = folder / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out) {
      std::fprintf(stderr, "vrt-watermake: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s\t%zu bytes\n", file.string().c_str(), bytes->size());
  }
  return 0;
}
