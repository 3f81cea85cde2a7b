// country.xml: the nations of the theatre, the alliances that make the sides, defaults and
// pilot backgrounds. A country's index is its position in <Countries>; the host reads the same
// file, so the order is part of the file's meaning.
//
// <Base>
//   <Defaults CountryID="Britain" PilotModel="..."/>
//   <Alliances> <Alliance ID="Entente" Name="..."> <Country ID="Britain"/> ... </Alliance> </Alliances>
//   <Countries> <Country ID="Britain" Name="..." ... PilotModel="..."/> ... </Countries>
//   <PilotDefaults> <Background ID="..." FirstName="..." ...>text</Background> </PilotDefaults>
// </Base>
#pragma once

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/Markers.h"

namespace vrt {

// The world's side table covers country indices 0 to 21.
inline constexpr int kMaxCountries = 22;

class DefaultsRecord : public XmlRecord {
 public:
  KdString CountryID = kMissingValue;
  KdString PilotModel = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "DefaultsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AllianceCountryRecord : public XmlRecord {
 public:
  KdString ID = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "AllianceCountryRecord"; }
  void Fields(XmlFieldList& f) const override { f.String("ID", ID, kMissingValue); }
};

class AllianceRecord : public XmlRecord {
 public:
  KdString ID = kMissingValue;
  KdString Name = kMissingValue;
  XmlRecordList<AllianceCountryRecord> AllianceCountries;

 protected:
  const char* RecordClassName() const override { return "AllianceRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// clang-format off
#define DRAV_COUNTRY_ATTRIBUTES(X)                                                             \
  X(ID) X(Name) X(ShortName) X(DirBase) X(Nationality) X(Heading) X(FirstNames) X(LastNames)   \
  X(AwardScores) X(AwardImages) X(AwardNames) X(AwardText0) X(AwardText1) X(AwardText2)        \
  X(AwardText3) X(AwardText4) X(AwardText5) X(DebriefImages) X(OutcomeImages) X(ScreenImages)  \
  X(ScuttlebuttImages) X(RankShortNames) X(RankLongNames) X(DefaultSquadronName)               \
  X(DefaultPilotFirstName) X(DefaultPilotLastName) X(PilotModel) X(White) X(Black) X(Blue)     \
  X(Green) X(Red) X(Yellow)
// clang-format on

class CountryRecord : public XmlRecord {
 public:
#define DRAV_COUNTRY_MEMBER(name) ::vrt::KdString name = kMissingValue;
  DRAV_COUNTRY_ATTRIBUTES(DRAV_COUNTRY_MEMBER)
#undef DRAV_COUNTRY_MEMBER

 protected:
  const char* RecordClassName() const override { return "CountryRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class BackgroundRecord : public XmlRecord {
 public:
  KdString ID = kMissingValue;
  KdString FirstName = kMissingValue;
  KdString LastName = kMissingValue;
  KdString Squadron = kMissingValue;
  KdString Model = kMissingValue;
  KdString text = kMissingValue;

  // A child element named "text" is tolerated and ignored.
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;

 protected:
  const char* RecordClassName() const override { return "BackgroundRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class CountryBase : public XmlDocument {
 public:
  DefaultsRecord defaults;
  XmlRecordList<AllianceRecord> alliances;
  XmlRecordList<CountryRecord> countries;
  XmlRecordList<BackgroundRecord> pilotDefaults;

  // Refuses more countries than the world's side table holds.
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "Base"); }

 protected:
  const char* DocumentName() const override { return "Base"; }
  const char* RecordClassName() const override { return "CountryBase"; }
  void Fields(XmlFieldList& f) const override;
};

class CountryXML : public CountryBase {
 public:
  // Index of the first country whose ID equals `id` ignoring case; -1 when none.
  int FindCountryIndex(KdString id) const;
  // The country's ID, or "Neutral" for an index outside the list.
  KdString CountryIdText(int countryIndex) const;
  // The alliance's ID, or "Neutral" for an index outside the list.
  KdString AllianceIdText(int allianceIndex) const;
  // ID of the first alliance that lists the country; "Neutral" when none does.
  KdString AllianceIdOfCountry(const KdString& countryId) const;
  // Index of the country's alliance (a country in no alliance belongs to one named "Neutral",
  // if any); -1 when none or when the index is outside the list.
  int AllianceIndexOfCountry(int countryIndex) const;

  // The country at an index, or null outside the list: callers that hold an index from
  // elsewhere use this instead of reading the list unchecked.
  const CountryRecord* CountryAt(int countryIndex) const;
  // Country index of the first member of an alliance; -1 when the alliance is outside the
  // list, has no members or its first member is not a listed country.
  int FirstCountryIndexOfAlliance(int allianceIndex) const;
};

CountryXML& GlobalCountryXML();

}  // namespace vrt
