#pragma once
// Positions on the campaign map as the host simulator writes them ("N51*57'33.287",
// "W0*7'40.08"): hemisphere letter, whole degrees, '*', whole minutes, '\'', seconds with up to
// four decimals. Data files carry three decimals; the mission writer adds the seconds sign itself,
// so a text held in a variable never carries it.

#include <stdexcept>
#include <string>

namespace drav::records {

// A position text that cannot be read. Callers decide what follows (a message, a refused step).
class LatLonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal degrees of a position text: latitudes always north, longitudes negative west of
// Greenwich (an upper-case 'W' anywhere in the text). A decimal comma in the seconds is turned into
// a point in the caller's text before anything else, so the caller keeps the mended text even when
// the reading then fails. Throws LatLonTextError on a text that is not a position.
double SimLatLonToDegrees(std::string& text, bool isLongitude);

// Texts for decimal degrees: seconds rounded to four decimals (halves to even) in their shortest
// form. Minutes are fixed before the seconds are rounded, so a value a hair short of a whole
// minute is written with 60 seconds, which the reader takes as it stands. A value that is not
// finite, or whose whole degrees lie outside -32767..32767 (what the reader takes back), gives an
// empty text, which the reader refuses like any other text that is not a position.
std::string DegreesToSimLat(double degrees);
std::string DegreesToSimLon(double degrees);

// A position's two stored texts as their owner hands them to another subsystem's reading, which
// mends a decimal comma in them in place (and so in the owner's state) and changes nothing else.
class PositionTexts {
 public:
  PositionTexts(std::string& lat, std::string& lon) : lat_(lat), lon_(lon) {}
  double Lat() { return SimLatLonToDegrees(lat_, false); }
  double Lon() { return SimLatLonToDegrees(lon_, true); }
  // A reading that takes the texts themselves (a distance, a front-line search).
  template <class Reading>
  decltype(auto) ReadWith(Reading&& reading) {
    return reading(lat_, lon_);
  }

 private:
  std::string& lat_;
  std::string& lon_;
};

}  // namespace drav::records
