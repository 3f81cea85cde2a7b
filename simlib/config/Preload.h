// preload.xml: textures loaded while the game object is built, so that they are resident from
// the first frame.
//
// <Preload> <file name="map_background.dds"/> ... </Preload>
#pragma once

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/Markers.h"

namespace vrt {

class PreloadFile : public XmlRecord {
 public:
  KdString name = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "PreloadFile"; }
  // An entry without a name is "missing" (the preloader then reports it).
  void Fields(XmlFieldList& f) const override { f.String("name", name, "missing"); }
};

class PreloadBase : public XmlDocument {
 public:
  XmlRecordList<PreloadFile> files;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "Preload"); }

 protected:
  const char* DocumentName() const override { return "Preload"; }
  const char* RecordClassName() const override { return "PreloadBase"; }
  void Fields(XmlFieldList& f) const override { f.List("file", "files", files); }
};

class PreloadXML : public PreloadBase {};

PreloadXML& GlobalPreloadXML();

}  // namespace vrt
