#pragma once
// The captions that screens show in the player's own language: a German pilot's screens are
// captioned in German throughout, every other nation's in English. The screens take their captions
// from here, and the looks test holds a German screen to showing none of the English ones. Prose
// (a briefing's notes, a debrief) and the campaign's own data (names, places, types) stay as
// written.

#include <cctype>
#include <string>

namespace drav {

struct NationCaption {
  const char* english;
  const char* german;  // UTF-8
};

// A caption that holds another's words comes before it ("No Machines Being Repaired" before
// "Machines Being Repaired").
inline constexpr NationCaption kNationCaptions[] = {
    {"Player Loadout", "Eigene Ladung"},
    {"Est Range", "Reichw. ca."},
    {"Active Airmen", "Aktive Flieger"},
    {"out of", "von"},
    {"Loadouts and Fuel", "Ladung und Treibstoff"},
    {"Player Flight", "eigener Schwarm"},
    // The hub.
    {"Exit", "Ende"},
    {"Duty Room", "Dienstzimmer"},
    {"Map Room", "Kartenraum"},
    {"Replay", "Wiederholung"},
    {"Go Briefing", "Bespre-\nchung"},
    {"Lone Wolf", "Einzelflug"},
    {"Advance Time", "Zeit vorstellen"},
    {"Next Event", "Zum Ereignis"},
    {"Leave Training", "Schule beenden"},
    {"Leave", "Urlaub"},
    {"News", "Zeitung"},
    {"Map", "Karte"},
    {"Claims", "Meldungen"},
    {"Transfer", "Versetzung"},
    {"Mission Hour", "Einsatz"},
    {"Training", "Schule"},
    {"View Pilot", "Personalakte"},
    {"Inventory / Workshops", "Bestand / Werkstatt"},
    {"Frequency of Operations", "Einsatzfolge"},
    {"Rating : Poor", "Bewertung : Schwach"},
    {"Rating : Average", "Bewertung : Mittel"},
    {"Rating : Good", "Bewertung : Gut"},
    {"Rating : Elite", "Bewertung : Elite"},
    {"No Machines Being Repaired", "Keine Maschinen in Reparatur"},
    {"Machines Being Repaired", "Maschinen in Reparatur"},
    {"No Machines On Order", "Keine Maschinen bestellt"},
    {"Machines On Order", "Maschinen bestellt"},
    {"Specified Ace Machine", "Maschine eines Asses"},
    {"Machine Assigned by Player", "vom Spieler zugeteilt"},
    {"(Player)", "(Spieler)"},
    {"Allocated", "zugeteilt"},
    {"In Service", "Im Dienst"},
    {"Operational", "Im Einsatz"},
    {"Spring", "Fr\u00fchling"},
    {"Summer", "Sommer"},
    {"Autumn", "Herbst"},
    // The briefing.
    {"Back", "Zur\u00fcck"},
    {"Skin", "Anstrich"},
    {"Target", "Ziel"},
    {"Weather", "Wetter"},
    {"Fly", "Start"},
    {"Centre", "Mitte"},
    {"Loadouts", "Ladung"},
    // The loadouts.
    {"All Aircraft", "Alle Flugzeuge"},
    {"Loadout", "Ladung"},
    {"Fuel %", "Benzin %"},
    {"Ammo %", "Mun. %"},
    {"Range", "Reichw."},
    {"Incendiary: On", "Brandmunition: Ein"},
    {"Incendiary: Off", "Brandmunition: Aus"},
    {"Air Start:", "Luftstart:"},
    {"Left Mouse Button : Pan", "Linke Maustaste : Verschieben"},
    {"Right Mouse Button : Zoom", "Rechte Maustaste : Zoom"},
    {"U or u : Toggle Units", "U oder u : Einheiten wechseln"},
    // The results page's column titles.
    {"Aircraft", "Flugzeug"},
    {"Final State", "Verbleib"},
    {"Observer", "Beobachter"},
    {"Status / Repair", "Zustand"},
    {"Rnds", "Sch."},
    {"Hits", "Tr."},
    {"Rkts", "Rak."},
    {"Bmbs", "Bom."},
    {"A/C", "Flz."},
    {"Gnd", "Bod."},
    {"Bln", "Bal."},
    {"Crew", "Besatzung"},
    // The loadouts' lines ("Player Loadout: None   Ammo: 100 %").
    {"None Available", "Keine verf\u00fcgbar"},
    {"Ammo", "Mun."},
    {"Fuel", "Benzin"},
    {"None", "Keine"},
    {"miles", "Meilen"},
    // The debrief.
    {"Details / Claims", "Ergebnisse"},
    // The claim form.
    {"Report Form", "Gefechtsbericht"},
};

// The months' names in dates ("15 Aug. 1917", "June 1917"), as the calendar writes them in full and
// short, and as a German reader of the period's records writes them.
inline constexpr NationCaption kMonthNames[] = {
    {"January", "Januar"},  {"February", "Februar"},  {"March", "M\u00e4rz"},
    {"April", "April"},     {"May", "Mai"},           {"June", "Juni"},
    {"July", "Juli"},       {"August", "August"},     {"September", "September"},
    {"October", "Oktober"}, {"November", "November"}, {"December", "Dezember"},
    {"Jan.", "Jan."},       {"Feb.", "Febr."},        {"Aug.", "Aug."},
    {"Sept.", "Sept."},     {"Oct.", "Okt."},         {"Nov.", "Nov."},
    {"Dec.", "Dez."},
};

// `line` with every date's month named in German and its day followed by a dot ("1. Juni 1917"):
// a month's name stands in a date where a blank and a four-figure year follow it.
inline std::string GermanDates(const std::string& line) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string out = line;
  for (const NationCaption& m : kMonthNames) {
    const std::string english = m.english;
    for (std::size_t at = out.find(english); at != std::string::npos; at = out.find(english, at + 1)) {
      const std::size_t end = at + english.size();
      const bool year = end + 5 <= out.size() && out[end] == ' ' && digit(out[end + 1]) &&
                        digit(out[end + 2]) && digit(out[end + 3]) && digit(out[end + 4]) &&
                        (end + 5 == out.size() || !word(out[end + 5]));
      if ((at > 0 && word(out[at - 1])) || !year) continue;
      out.replace(at, english.size(), m.german);
      // The day before the month, one or two figures after a blank or the line's start.
      std::size_t day = at;
      if (day < 2 || out[day - 1] != ' ' || !digit(out[day - 2])) continue;
      day -= 2;
      while (day > 0 && digit(out[day - 1])) --day;
      if (at - 1 - day <= 2 && (day == 0 || !word(out[day - 1]))) {
        out.insert(at - 1, ".");
        ++at;
      }
    }
  }
  return out;
}

// `line` with its dates written as a pilot of `nation` reads them.
inline std::string Dated(const std::string& line, const std::string& nation) {
  return nation == "Germany" ? GermanDates(line) : line;
}

// The caption `english` in the language of a pilot of `nation`; a caption not in the table as it is.
inline std::string Captioned(const std::string& english, const std::string& nation) {
  if (nation != "Germany") return english;
  for (const NationCaption& c : kNationCaptions)
    if (english == c.english) return c.german;
  return english;
}

// A line made of captions and the campaign's words ("Unteroffizier Emil Weber - Albatros D.V
// Allocated"): every caption of the table standing in it as whole words, and every date's month, is
// put in the language of a pilot of `nation`, the rest left as written.
inline std::string CaptionedLine(const std::string& line, const std::string& nation) {
  if (nation != "Germany") return line;
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string out = line;
  for (const NationCaption& c : kNationCaptions) {
    const std::string english = c.english;
    for (std::size_t at = out.find(english); at != std::string::npos; at = out.find(english, at)) {
      const std::size_t end = at + english.size();
      const bool whole = (at == 0 || !word(out[at - 1]) || !word(english.front())) &&
                         (end == out.size() || !word(out[end]) || !word(english.back()));
      if (!whole) {
        ++at;
        continue;
      }
      out.replace(at, english.size(), c.german);
      at += std::string(c.german).size();
    }
  }
  return GermanDates(out);
}

}  // namespace drav
