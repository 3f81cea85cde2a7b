// Pieces shared by the configuration documents other than simulation.xml.
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

// Parses `text` as the document whose root tag is `rootTag`: reset, TinyXML parse, root check,
// ReadRecord with the file path as prefix, AfterLoad. Every document of this family reports a
// syntax error under the same name, "Simulation: can't parse file '...'".
void ParseConfigText(XmlDocument& doc, const KdString& text, const char* rootTag);

// The tag test of the record protocol: fatal "<path> '<className>' record has incorrect tag
// '<found>' expecting '<tag>'" unless the element's tag equals `tag` exactly.
void CheckRecordTag(const TiXmlElement& element, const char* tag, const KdString& path,
                    const char* className);

// A record or document made only of single child records, some required (Required() on the
// Child field); the generic reading serves it.
template <class Base>
class ChildrenOnly : public Base {};

class ChildrenOnlyRecord : public ChildrenOnly<XmlRecord> {};

}  // namespace vrt
