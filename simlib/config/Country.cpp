#include "simlib/config/Country.h"

#include <cstring>

namespace vrt {

void DefaultsRecord::Fields(XmlFieldList& f) const {
  f.String("CountryID", CountryID, kMissingValue);
  f.String("PilotModel", PilotModel, kMissingValue);
}

void AllianceRecord::Fields(XmlFieldList& f) const {
  f.String("ID", ID, kMissingValue);
  f.String("Name", Name, kMissingValue);
  f.List("Country", "AllianceCountries", AllianceCountries);
}

void CountryRecord::Fields(XmlFieldList& f) const {
#define DRAV_COUNTRY_FIELD(name) f.String(#name, name, kMissingValue);
  DRAV_COUNTRY_ATTRIBUTES(DRAV_COUNTRY_FIELD)
#undef DRAV_COUNTRY_FIELD
}

void BackgroundRecord::Fields(XmlFieldList& f) const {
  f.String("ID", ID, kMissingValue);
  f.String("FirstName", FirstName, kMissingValue);
  f.String("LastName", LastName, kMissingValue);
  f.String("Squadron", Squadron, kMissingValue);
  f.String("Model", Model, kMissingValue);
  f.Text(text, kMissingValue);
}

void BackgroundRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  if (!element) {
    XmlRecord::ReadRecord(element, tag, path);
    return;
  }
  TiXmlElement copy(*element);
  for (TiXmlElement* c = copy.FirstChildElement(); c;) {
    TiXmlElement* next = c->NextSiblingElement();
    if (KdString(c->Value()).Equals("text", kNoCase)) copy.RemoveChild(c);
    c = next;
  }
  XmlRecord::ReadRecord(&copy, tag, path);
}

void CountryBase::Fields(XmlFieldList& f) const {
  f.Child("Defaults", "defaults.", defaults);
  f.ContainerList("Alliances", "Alliance", "alliances", alliances);
  f.ContainerList("Countries", "Country", "countries", countries);
  f.ContainerList("PilotDefaults", "Background", "pilotDefaults", pilotDefaults);
}

void CountryBase::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  XmlRecord::ReadRecord(element, tag, path);
  if (static_cast<int>(countries.size()) > kMaxCountries) {
    KdString limit(kMaxCountries, "%d");
    XmlFatal(path + tag + ". more than " + limit + " countries in 'Countries'; the world's " +
             "side table holds " + limit);
  }
}

int CountryXML::FindCountryIndex(KdString id) const {
  for (size_t i = 0; i < countries.size(); ++i)
    if (countries[i]->ID.Equals(id.CStr(), kNoCase)) return static_cast<int>(i);
  return -1;
}

KdString CountryXML::CountryIdText(int countryIndex) const {
  const CountryRecord* c = CountryAt(countryIndex);
  return c ? c->ID : KdString("Neutral");
}

KdString CountryXML::AllianceIdText(int allianceIndex) const {
  if (allianceIndex < 0 || allianceIndex >= static_cast<int>(alliances.size())) return KdString("Neutral");
  return alliances[allianceIndex]->ID;
}

KdString CountryXML::AllianceIdOfCountry(const KdString& countryId) const {
  for (const auto& alliance : alliances)
    for (const auto& member : alliance->AllianceCountries)
      if (countryId.Equals(member->ID.CStr(), kNoCase)) return alliance->ID;
  return KdString("Neutral");
}

int CountryXML::AllianceIndexOfCountry(int countryIndex) const {
  const CountryRecord* c = CountryAt(countryIndex);
  if (!c) return -1;
  KdString alliance = AllianceIdOfCountry(c->ID);
  for (size_t j = 0; j < alliances.size(); ++j)
    if (alliance.Equals(alliances[j]->ID.CStr(), kNoCase)) return static_cast<int>(j);
  return -1;
}

const CountryRecord* CountryXML::CountryAt(int countryIndex) const {
  if (countryIndex < 0 || countryIndex >= static_cast<int>(countries.size())) return nullptr;
  return countries[countryIndex].get();
}

int CountryXML::FirstCountryIndexOfAlliance(int allianceIndex) const {
  if (allianceIndex < 0 || allianceIndex >= static_cast<int>(alliances.size())) return -1;
  const AllianceRecord& a = *alliances[allianceIndex];
  if (a.AllianceCountries.empty()) return -1;
  return FindCountryIndex(a.AllianceCountries.front()->ID);
}

CountryXML& GlobalCountryXML() {
  static CountryXML document;
  return document;
}

}  // namespace vrt
