#pragma once
// Image files: uncompressed BMP in and out, the uncompressed 32-bit DDS texture out, and the
// in-flight map's background built from the theatre's land-class file. Images are Array2D tables
// of 32-bit pixels 0xAARRGGBB, row 0 the top row. Every failure is a fatal report of the log.

#include <cstdint>

#include "simlib/core/Array2D.h"
#include "simlib/core/KdString.h"

namespace vrt {

using Image = Array2D<uint32_t>;

inline constexpr const char* kMapBackgroundName = "map_auto_background.dds";

// The map colour of a land-class code.
uint32_t LandClassColour(int code);

// Checks the land-class file and writes the map background texture from it.
void CheckLcfFile(const KdString& landClassPath, const KdString& texturePath);
void MakeMapBackground(const KdString& texturePath, const Image& image);
// A 24-bit or 8-bit uncompressed bottom-up BMP.
void ReadBmp(const KdString& path, Image& image);
// A 24-bit BMP.
void WriteBmp(const KdString& path, const Image& image);

}  // namespace vrt
