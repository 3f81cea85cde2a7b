// Pieces shared by the configuration documents other than simulation.xml.
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

// Parses `text` as the document whose root tag is `rootTag`: reset, TinyXML parse, root check,
// ReadRecord with the file path as prefix, AfterLoad. Every document of this family reports a
// syntax error under the same name, "Simulation: can't parse file '...'".
void ParseConfigText(XmlDocument& doc, const KdString& text, const char* rootTag);

// A 32-bit ARGB colour attribute: read as hexadecimal (with or without "0x"), written as
// "0x%08X", left out while unset. Declared through the enumeration hook so that the writer keeps
// all eight digits.
XmlField& ColourField(XmlFieldList& f, const char* name, int32_t& target, const char* def);

// Reads the children of `element` in declared order: a child marked Required() that is absent
// is reported as " element '<tag>' not found"; a second element of one tag as a duplicate.
// For records that hold only single child records.
void ReadRequiredChildren(XmlFieldList& fields, const TiXmlElement& element,
                          const KdString& path);

// The tag test of the record protocol: fatal "<path> '<className>' record has incorrect tag
// '<found>' expecting '<tag>'" unless the element's tag equals `tag` exactly.
void CheckRecordTag(const TiXmlElement& element, const char* tag, const KdString& path,
                    const char* className);

// The reading of a record or document made only of single child records, some required
// (Required() on the Child field).
template <class Base>
class ChildrenOnly : public Base {
 public:
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
};
extern template class ChildrenOnly<XmlRecord>;
extern template class ChildrenOnly<XmlDocument>;

class ChildrenOnlyRecord : public ChildrenOnly<XmlRecord> {};
