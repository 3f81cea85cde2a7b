// Reading record snippets in tests: fatal reports come back as their message text.
#pragma once

#include <tinyxml.h>

#include <string>

#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"

using namespace vrt;

// Resets `record` and reads the snippet's root element into it with the path prefix "P.".
// Returns the fatal message, or "" when the read succeeded.
inline std::string ReadSnippet(XmlRecord& record, const char* xml, const char* tag) {
  TiXmlDocument doc;
  doc.Parse(xml, nullptr, TIXML_ENCODING_LEGACY);
  if (doc.Error()) return std::string("snippet does not parse: ") + doc.ErrorDesc();
  record.ResetRecord(KdString("P."));
  LogThrowMode guard;
  try {
    record.ReadRecord(doc.RootElement(), tag, KdString("P."));
  } catch (const KdString& message) {
    return message.CStr();
  }
  return "";
}

// Writes `record`, reads the text back into `copy` and gives their first difference.
template <class R>
std::string RoundTripDifference(const R& record, const char* tag) {
  KdString text = record.WriteRecord(tag, 0);
  R copy;
  std::string error = ReadSnippet(copy, text.CStr(), tag);
  if (!error.empty()) return "reading back failed: " + error;
  return copy.FirstDifference(record).CStr();
}
