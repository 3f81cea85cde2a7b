#include "simlib/worldlists/GlobalLayer.h"

#include <cstring>

#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/WorldPos.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/worldlists/GlobalLayerDocument.h"

namespace vrt {

namespace {

constexpr unsigned char kGslMagic[8] = {0x42, 0x53, 0x47, 0x49, 0x41, 0x42, 0x33, 0x00};
constexpr int kHeaderBytes = 24;
constexpr int kIndexEntryBytes = 32;
constexpr int kMaxGslText = 48;
constexpr int kRecordSearchSteps = 64;

// Little-endian reads that never pass the buffer's end; `ok` turns false when one would.
class Reader {
 public:
  Reader(const KdString& buffer, int at) : b_(buffer), at_(at) {}

  uint32_t Bytes(int n) {
    if (at_ < 0 || n > b_.Length() - at_) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b_[at_ + i]);
    at_ += n;
    return v;
  }
  uint16_t U16() { return static_cast<uint16_t>(Bytes(2)); }
  int32_t I32() { return static_cast<int32_t>(Bytes(4)); }
  // A counted text; ok turns false when it is not usable.
  KdString Text() {
    if (!ok || !GslTextIsValid(b_, at_)) {
      ok = false;
      return KdString();
    }
    const int length = U16();
    KdString text(b_, at_, length);
    at_ += length;
    return text;
  }
  int At() const { return at_; }

  bool ok = true;

 private:
  const KdString& b_;
  int at_;
};

KdString Hex4(unsigned v) {
  KdString s;
  s.Format("\t0x%04X", v & 0xFFFFu);
  return s;
}

KdString Hex8(uint32_t v) {
  KdString s;
  s.Format("\t0x%08X", v);
  return s;
}

KdString Real(double v) {
  KdString s;
  s.Format("\t%f", v);
  return s;
}

// The three position words; false when the north or longitude word is 0.
bool ReadPosition(Reader& r, KdVec3& out, KdString& dump) {
  const int32_t north = r.I32();
  const uint32_t longitude = static_cast<uint32_t>(r.I32());
  const int32_t altitude = r.I32();
  if (!r.ok || north == 0 || longitude == 0) return false;
  out = KdVec3{longitude / kLongitudeUnitsPerMetre, altitude / kHostUnitsPerMetre, north / kHostUnitsPerMetre,
               0.0};
  dump += Real(out.x) + Real(out.z) + Real(out.y);
  return true;
}

bool ParseRecordAt(const KdString& buffer, int& position, GslItem& item, KdString& dump) {
  Reader r(buffer, position);
  const uint16_t kind = r.U16();
  if (!r.ok) return false;
  dump += Hex4(kind);
  if (kind == 2) {
    dump += Hex4(r.U16());
    if (!ReadPosition(r, item.position_met, dump)) return false;
    dump += Hex8(static_cast<uint32_t>(r.I32()));
    item.heading_deg = r.I32() / 65536.0 * 360.0;
    dump += Real(item.heading_deg);
    dump += Hex8(static_cast<uint32_t>(r.I32()));
    item.facilityType = r.Text();
    item.facilityID = r.Text();
    if (!r.ok) return false;
    dump += KdString("\t") + item.facilityType + "\t" + item.facilityID;
    dump += Hex4(r.U16());
    item.third = r.Text();
    if (!r.ok) return false;
  } else if (kind == 1) {
    const KdString name = r.Text();
    if (!r.ok) return false;
    dump += KdString("\t") + name;
    KdVec3 unused;
    if (!ReadPosition(r, unused, dump)) return false;
  } else {
    return false;
  }
  position = r.At();
  return true;
}

}  // namespace

KdVec3& TheatreReferencePosition(KdVec3& out) {
  out = KdVec3{3.5 * 74360.8573360513, 0.0, 48.0 * 111130.555555555, 0.0};
  return out;
}

bool GslTextIsValid(const KdString& buffer, int at) {
  if (at < 0 || buffer.Length() - at < 2) return false;
  const int length =
      static_cast<unsigned char>(buffer[at]) | (static_cast<unsigned char>(buffer[at + 1]) << 8);
  if (length > kMaxGslText || length > buffer.Length() - at - 2) return false;
  // An empty text at the very end has no byte after its length to look at.
  if (at + 2 >= buffer.Length()) return true;
  const unsigned char next = static_cast<unsigned char>(buffer[at + 2]);
  return next == 0 || (next >= 32 && next <= 126);
}

GlobalLayer& GlobalLayer::Instance() { return CurrentLibraryState<GlobalLayer>(); }

bool GlobalLayer::LoadGlobalLayer(GlobalLayer& layer) {
  layer.busy = 0;
  if (layer.hostLoad) return layer.hostLoad(layer);
  layer.loaded = 1;
  return true;
}

bool GlobalLayer::Load(GlobalLayer& layer, const KdString& root, const KdString& theatre) {
  layer.busy = 0;
  if (layer.loaded != 0) return true;
  GlobalLayer_layers doc;
  doc.LoadDocument(root + "\\global_layer\\" + theatre + ".xml", true);
  std::vector<GslData> files;
  std::vector<KdString> buffers;
  for (const KdString& name : doc.FileNames()) {
    buffers.emplace_back();
    files.push_back(ReadGslFile(root, name, buffers.back()));
  }
  if (files.empty()) XmlFatal("LoadGlobalLayer: no GSL data");
  layer.files = std::move(files);
  layer.buffers = std::move(buffers);
  layer.loaded = 1;
  return true;
}

GslData GlobalLayer::ReadGslFile(const KdString& root, const KdString& fileName, KdString& buffer) {
  const KdString path = root + "\\global_layer\\" + fileName;
  buffer.Clear();
  // Binary: no text conversion.
  buffer.LoadFile(path, false, false);
  GslData data;
  Reader header(buffer, 8);
  const int32_t version = header.I32();
  const int32_t count = header.I32();
  const int32_t end = header.I32();
  const int32_t start = header.I32();
  const int size = buffer.Length();
  if (size < kHeaderBytes || std::memcmp(buffer.CStr(), kGslMagic, sizeof kGslMagic) != 0 || version != 100 ||
      count < 0 || count > (size - kHeaderBytes) / kIndexEntryBytes)
    XmlFatal(KdString("GlobalLayer: invalid gsl file '") + path + "'");
  data.count = data.count2 = count;
  data.dataStart = start;
  data.dataEnd = end;
  Reader r(buffer, kHeaderBytes);
  for (int k = 0; k < count; ++k) {
    GslIndexEntry e;
    e.position = r.I32();
    e.size = r.I32();
    e.size2 = r.I32();
    for (char& c : e.id) c = static_cast<char>(r.Bytes(1));
    e.id[sizeof e.id - 1] = '\0';
    // A negative position or size lies outside the file as surely as one past its end.
    if (e.position < 0 || e.size < 0 || e.size > size - e.position)
      XmlFatal(KdString("GlobalLayer: gsl file '") + path + "' too short");
    data.index.push_back(e);
  }
  return data;
}

bool GlobalLayer::ParseGslRecord(const KdString& buffer, int& position, bool nested, bool dump,
                                 GslItem& item) {
  KdString line;
  line.Format("\t0x%08X", static_cast<unsigned>(position));
  if (!ParseRecordAt(buffer, position, item, line)) return false;
  if (nested) return true;
  bool found = false;
  for (int step = 0; step < kRecordSearchSteps && position < buffer.Length(); ++step) {
    Reader r(buffer, position);
    const uint16_t a = r.U16();
    const uint16_t b = r.U16();
    if (r.ok && ((a == 2 && b == 0) || (a == 1 && b > 0 && b < 20))) {
      int at = position;
      GslItem scratch;
      KdString ignored;
      if (ParseRecordAt(buffer, at, scratch, ignored)) {
        line += Hex4(a) + Hex4(b);
        found = true;
        break;
      }
    }
    ++position;
  }
  if (dump) MissionLog().Write(line.CStr());
  // The last record of a file ends the search at the end of the buffer.
  return found || position >= buffer.Length();
}

void GlobalLayer::DumpGsl(const GlobalLayer& layer) {
  LOG& log = MissionLog();
  auto write = [&log](const KdString& s) { log.Write(s.CStr()); };
  for (size_t i = 0; i < layer.files.size() && i < layer.buffers.size(); ++i) {
    const GslData& data = layer.files[i];
    const KdString& buffer = layer.buffers[i];
    for (int position = data.dataStart < 0 ? buffer.Length() : data.dataStart; position < buffer.Length();) {
      GslItem item;
      if (!ParseGslRecord(buffer, position, false, true, item))
        XmlFatal("GlobalLayer: gsl file failed to parse");
    }
    KdString s;
    s.Format("\tfile\t%d", static_cast<int>(i));
    write(s);
    s.Format("\tnRecords_0008\t%d", data.count);
    write(s);
    s.Format("\tnRecords_000C\t%d", data.count2);
    write(s);
    s.Format("\tdataStart_0010\t0x%08X", static_cast<unsigned>(data.dataStart));
    write(s);
    s.Format("\tdataEnd_0014\t0x%08X", static_cast<unsigned>(data.dataEnd));
    write(s);
    KdString title = "\tfile#\trecord#\tfilePos_0000\tsizeQ_0004\tsizeQ_0008\tID_000C\ttype";
    for (int k = 0; k <= 12; ++k) title += KdString("\t") + KdString(k, "shorts_0002[%d]");
    write(title + "\tfacType\tfacID\tmore shorts");
    for (size_t k = 0; k < data.index.size(); ++k) {
      const GslIndexEntry& e = data.index[k];
      Reader r(buffer, e.position);
      const uint16_t kind = r.U16();
      KdString row;
      row.Format("\t%d\t%d\t0x%08X\t0x%08X\t0x%08X\t%s\t%d", static_cast<int>(i), static_cast<int>(k),
                 static_cast<unsigned>(e.position), static_cast<unsigned>(e.size),
                 static_cast<unsigned>(e.size2), e.id, kind);
      if (r.ok && kind == 2) {
        for (int v = 0; v < 13; ++v) row += Hex4(r.U16());
        const KdString type = r.Text();
        const KdString id = r.Text();
        row += KdString("\t") + type + "\t" + id;
        row += Hex8(static_cast<uint32_t>(e.position + e.size - r.At()));
      }
      write(row);
    }
  }
}

}  // namespace vrt
