#pragma once
// The global layer: the world-wide layer of fixed objects that the host loads at start-up, the
// library's own diagnostic reader of the compiled global-layer (gsl) files named by the layer
// document, and the theatre reference point.
//
// gsl file (little-endian): 8-byte magic "BSGIAB3\0"; int 100; int n (index entries); int end
// and int start of the record data; n index entries of 32 bytes (record position, size, a second
// size, 20-byte zero-terminated ID). Records: kind 2 (a facility unit: position words, heading in
// 1/65536 turns, facility type and ID as counted texts) and kind 1 (a name and a position).

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

// 3.5 degrees east and 48 degrees north on the library's flat map, in metres.
KdVec3& TheatreReferencePosition(KdVec3& out);

struct GslIndexEntry {
  int32_t position = 0;
  int32_t size = 0;
  int32_t size2 = 0;
  char id[20] = {};
};

// The reader's picture of one gsl file.
struct GslData {
  int32_t first = 0;
  int32_t four = 4;
  int32_t count = 0;
  int32_t count2 = 0;
  int32_t dataStart = 0;
  int32_t dataEnd = 0;
  std::vector<GslIndexEntry> index;
  int32_t reserved[4] = {};
  int32_t minusOne = -1;
  int32_t last = 0;
};

// One parsed kind-2 record.
struct GslItem {
  KdString facilityType;
  KdString facilityID;
  KdString third;
  KdVec3 position_met;  // east, up, north
  double heading_deg = 0.0;
};

// A counted text at `at`: usable when its length is at most 48, it lies inside the buffer and
// the byte after the length is 0 or printable ASCII.
bool GslTextIsValid(const KdString& buffer, int at);

class GlobalLayer {
 public:
  // The host's own load of its layer; true on success. Without one the layer counts as loaded.
  using HostLoad = std::function<bool(GlobalLayer&)>;

  // The layer of the run.
  static GlobalLayer& Instance();

  // The start-up step: clears the busy flag and runs the host's load.
  static bool LoadGlobalLayer(GlobalLayer& layer);
  // The library's own load of root + "\global_layer\" + theatre + ".xml" and the gsl files it
  // names (root: the installation folder, no trailing back-slash). Every fault is fatal.
  static bool Load(GlobalLayer& layer, const KdString& root, const KdString& theatre);
  // Reads root + "\global_layer\" + fileName whole into `buffer` and checks its header and index.
  static GslData ReadGslFile(const KdString& root, const KdString& fileName, KdString& buffer);
  // Parses the record at `position` and moves `position` on to the next record (unless
  // `nested`); with `dump` the record's line goes to the mission log. False when the record or
  // the search for the next one fails.
  static bool ParseGslRecord(const KdString& buffer, int& position, bool nested, bool dump, GslItem& item);
  // Logs every record and the index of every loaded file.
  static void DumpGsl(const GlobalLayer& layer);

  uint8_t busy = 0;
  int32_t loaded = 0;
  std::vector<GslData> files;
  std::vector<KdString> buffers;  // one per loaded file, kept for the dump
  HostLoad hostLoad;
};

}  // namespace vrt
