#include "manager/weather/WeatherDay.h"

#include <array>

#include "manager/base/RequiredHook.h"
#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

using runtime::kVbFalse;
using runtime::kVbTrue;

// A draw from a to b: every whole value equally likely.
int16_t Draw(sys::Random& random, int a, int b) { return static_cast<int16_t>(random.Uniform(a, b - a + 1)); }

int16_t Threshold(int16_t length) { return static_cast<int16_t>(runtime::RoundHalfEven(length / 2.0) + 1); }

// One season's cycle variables and fixed parameters.
struct Season {
  bool cold;  // autumn and winter: snow cover and thaw
  int16_t& day;
  int16_t& frontDay;
  int16_t& precip;
  int16_t& front;
  int16_t* thawing;
  int16_t* thaw;
  int16_t frontDayMin, frontDayMax, frontLength, thawLength;
  std::string snowLevel;
  GroundCover quietCover;
  int b2;
  int endOptionMin, endOptionMax;
  const char* aheadForecast;
  const char* arrivalForecast;
  const char* endForecast;
};

enum class Moment { kFrontEarly, kFrontLate, kThawEarly, kThawLate, kThawEnds };

GroundCover ColdCover(const Season& season, Moment m) {
  using G = GroundCover;
  const std::string& level = season.snowLevel;
  if (season.quietCover == G::kAutumn) {
    const bool low = level == "Low";
    switch (m) {
      case Moment::kFrontEarly:
        return low ? G::kAutumn : G::kAutumnSnow;
      case Moment::kFrontLate:
        return G::kAutumnSnow;
      case Moment::kThawEarly:
        return low ? G::kAutumn : G::kAutumnSnow;
      case Moment::kThawLate:
        return level == "High" ? G::kAutumnSnow : G::kAutumn;
      case Moment::kThawEnds:
        return G::kAutumn;
    }
  }
  // Winter: the snow level shifts the covers up by one ("Med") or two ("High").
  const int shift = level == "High" ? 2 : level == "Med" ? 1 : 0;
  int step = 0;
  switch (m) {
    case Moment::kFrontEarly:
      step = 0;
      break;
    case Moment::kFrontLate:
      step = 1;
      break;
    case Moment::kThawEarly:
      step = 1;
      break;
    case Moment::kThawLate:
      step = 0;
      break;
    case Moment::kThawEnds:
      return G::kWinter;
  }
  return static_cast<G>(static_cast<int16_t>(G::kWinter) + step + shift);
}

void Forecast(WeatherVars& w, const char* sentence) { w.Report(sentence, true); }

// Steps the season a day on, drawing the day's weather option.
void SeasonStep(shell::WeatherDayFields& s, WeatherVars& w, Season& season, sys::Random& random,
                int16_t& option) {
  const int16_t frontThreshold = Threshold(season.frontLength);
  const int16_t thawThreshold = Threshold(season.thawLength);
  if (!season.cold) SetGroundCover(s, season.quietCover);

  // Quiet day; the forecasts compare with the front day as it was before today's draw.
  if (season.precip == kVbFalse) {
    ++season.day;
    if (season.cold) SetGroundCover(s, season.quietCover);
    option = Draw(random, 1, 3);
    if (season.day == season.frontDay - 3) {
      option = 3;
    } else if (season.day == season.frontDay - 2) {
      option = Draw(random, season.b2, season.b2 + 1);
      Forecast(w, season.aheadForecast);
    } else if (season.day == season.frontDay - 1) {
      option = 5;
    }
  }
  if (season.day == 1 && (!season.cold || season.front == 0))
    season.frontDay = Draw(random, season.frontDayMin, season.frontDayMax);
  if (season.day == season.frontDay && season.precip == kVbFalse) {
    season.precip = kVbTrue;
    Forecast(w, season.arrivalForecast);
    if (season.cold) *season.thawing = kVbFalse, *season.thaw = 0;
  }
  if (season.precip == kVbTrue) {
    season.day = 0;
    season.frontDay = 0;
    ++season.front;
    option = 6;
    if (season.cold) SetGroundCover(s, ColdCover(season, Moment::kFrontEarly));
    if (season.front >= frontThreshold) {
      option = Draw(random, 5, 6);
      if (season.cold) SetGroundCover(s, ColdCover(season, Moment::kFrontLate));
    }
    if (season.front == season.frontLength) {
      season.precip = kVbFalse;
      season.front = 0;
      option = Draw(random, season.endOptionMin, season.endOptionMax);
      Forecast(w, season.endForecast);
      if (season.cold) *season.thawing = kVbTrue;
    }
  }
  if (!season.cold) return;
  if (*season.thawing == kVbTrue) {
    season.precip = kVbFalse;
    season.front = 0;
    ++*season.thaw;
    SetGroundCover(s, ColdCover(season, Moment::kThawEarly));
    if (*season.thaw >= thawThreshold) SetGroundCover(s, ColdCover(season, Moment::kThawLate));
  }
  if (*season.thaw == season.thawLength) {
    SetGroundCover(s, ColdCover(season, Moment::kThawEnds));
    *season.thawing = kVbFalse;
    *season.thaw = 0;
  }
}

struct Seasons {
  Season spring, summer, autumn, winter;
};

Seasons MakeSeasons(shell::WeatherDayFields& s) {
  return Seasons{
      {false, s.SpDay, s.SpFrontDay, s.SpPrecip, s.SpFront, nullptr, nullptr, s.SpFrontDayMin,
       s.SpFrontDayMax, s.SpFrontLimit, 0, "", GroundCover::kSpring, 4, 3, 3,
       " clouds are brewing - weather will deteriorate in the next day or so",
       " the rain will continue for a few days",
       " weather will hold clear for some time so let's get cracking"},
      {false, s.SDay, s.SFrontDay, s.SPrecip, s.SFront, nullptr, nullptr, s.SFrontDayMin, s.SFrontDayMax,
       s.SFrontLimit, 0, "", GroundCover::kSummer, 4, 3, 3, " rain is expected in the next few days",
       " the rain will continue for the next few days - expect poor visibility out there and keep an eye out "
       "for the enemy",
       " clear weather is expected for at least a few days"},
      {true, s.ADay, s.AFrontDay, s.APrecip, s.AFront, &s.AThawing, &s.AThaw, s.AFrontDayMin, s.AFrontDayMax,
       s.AFrontLimit, s.AThawLimit, s.APrecipLevel, GroundCover::kAutumn, 3, 3, 4,
       " a pressure system is building, we expect the weather to deteriorate over the next few days",
       " inclement weather conditions can be expected to persist - Snow and Sleet may prevail",
       " the weather is clearing and reports indiucate that good weather should now hold for a few days"},
      {true, s.WDay, s.WFrontDay, s.WPrecip, s.WFront, &s.WThawing, &s.WThaw, s.WFrontDayMin, s.WFrontDayMax,
       s.WFrontLimit, s.WThawLimit, s.WPrecipLevel, GroundCover::kWinter, 4, 3, 4,
       " the weather is expected to deteriorate over the next few days with a high posibility of snow",
       " the poor weather conditions can be expected to continue for the next few days",
       " the worst is over - reports indicate that the weather will continue to improve over the next few "
       "days"},
  };
}

struct ReportTexts {
  std::array<const char*, 5> openings, closings;
};

ReportTexts ReportTextsOf(const std::string& nation) {
  static constexpr std::array<const char*, 5> kGermanClosings = {
      "Viel Glueck!", "Gute Jagd!!",
      "Seien sie vorsichtig da draussen! Feindliche Aktivitaeten sind sehr hoch!", "Wegtreten!",
      "Meine Herren! Seien sie wachsam und halten sie stets Ausschau nach dem Feind!"};
  static constexpr std::array<const char*, 5> kClosings = {
      "Good Luck and God Speed!", "Good Hunting Chaps!",
      "Be careful out there - enemy activity near our sector has been particularly heavy of late. ",
      "Carry On!", "Remember Chaps be on constant lookout for the enemy!"};
  if (nation == "Germany")
    return {{"Flieger", "Ruhe bitte!!", "Ihre Aufmerksamkeit, meine Herren!", "Before you go", "Ruhe!"},
            kGermanClosings};
  const char* first = nation == "Britain" ? "Listen Up Chaps" : "Listen Up Men";
  return {{first, "Quiet Down Please", "Attention Everyone!!", "Before you go", "Quiet Now!"}, kClosings};
}

}  // namespace

void SetGroundCover(shell::WeatherDayFields& s, GroundCover cover) {
  for (int16_t* flag :
       {&s.Spring, &s.Summer, &s.Autumn, &s.AutumnLight, &s.Winter, &s.WinterLight, &s.WinterMed,
        &s.WinterFull, &s.TexturesSummerSpring, &s.TexturesAutumn, &s.TexturesAutumnLight, &s.TexturesWinter,
        &s.TexturesWinterLight, &s.TexturesWinterMed, &s.TexturesWinterFull})
    *flag = kVbFalse;
  using G = GroundCover;
  s.Spring = kVbTrue;  // every cover but Summer keeps the spring scenery on
  switch (cover) {
    case G::kSpring:
      s.Autumn = kVbTrue, s.TexturesSummerSpring = kVbTrue;
      break;
    case G::kSummer:
      s.Spring = kVbFalse, s.Autumn = kVbTrue, s.Summer = kVbTrue, s.TexturesSummerSpring = kVbTrue;
      break;
    case G::kAutumn:
      s.Autumn = kVbTrue, s.TexturesAutumn = kVbTrue;
      break;
    case G::kAutumnSnow:
      s.AutumnLight = kVbTrue, s.TexturesAutumnLight = kVbTrue;
      break;
    case G::kWinter:
      s.Winter = kVbTrue, s.TexturesWinter = kVbTrue;
      break;
    case G::kWinterLight:
      s.WinterLight = kVbTrue, s.TexturesWinterLight = kVbTrue;
      break;
    case G::kWinterMed:
      s.WinterMed = kVbTrue, s.TexturesWinterMed = kVbTrue;
      break;
    case G::kWinterFull:
      s.WinterFull = kVbTrue, s.TexturesWinterFull = kVbTrue;
      break;
  }
  s.Groundseason = static_cast<int16_t>(cover);
}

std::string GroundCoverText(int16_t groundseason) {
  static constexpr std::array<const char*, 8> kTexts = {
      "Spring", "Summer", "Autumn", "Autumn + Snow", "Winter", "Winter Light", "Winter Med", "Winter Full"};
  if (groundseason < 1 || groundseason > 8) return {};
  return kTexts[static_cast<std::size_t>(groundseason - 1)];
}

void QuickCombatSnow(shell::WeatherDayFields& s, const DayInputs& in) {
  if (in.qcSnowCover == "None" || in.qcMode != kVbTrue) return;
  const bool autumn = in.season == "Autumn";
  const bool winter = !autumn && in.season != "Spring" && in.season != "Summer";
  const std::string& snow = in.qcSnowCover;
  if (winter && snow == "No Snow") SetGroundCover(s, GroundCover::kWinter);
  if (winter && snow == "Light Snow") SetGroundCover(s, GroundCover::kWinterLight);
  if (winter && snow == "Medium Snow") SetGroundCover(s, GroundCover::kWinterMed);
  if (winter && snow == "Full Snow") SetGroundCover(s, GroundCover::kWinterFull);
  if (autumn && snow == "No Snow") SetGroundCover(s, GroundCover::kAutumn);
  if (autumn && snow == "Light Snow") SetGroundCover(s, GroundCover::kAutumnSnow);
}

void AdvanceWeatherDay(shell::WeatherDayFields& s, WeatherVars& w, const DayInputs& in, sys::Random& random) {
  w.BeginTheDay();
  const ReportTexts texts = ReportTextsOf(in.playerNation);

  Seasons seasons = MakeSeasons(s);
  Season* current = &seasons.winter;
  if (in.season == "Spring") current = &seasons.spring;
  if (in.season == "Summer") current = &seasons.summer;
  if (in.season == "Autumn") current = &seasons.autumn;
  for (Season* other : {&seasons.spring, &seasons.summer, &seasons.autumn, &seasons.winter})
    if (other != current) other->precip = kVbFalse;
  int16_t option = w.Weather().GWeatherOptionNumber;
  SeasonStep(s, w, *current, random, option);
  w.ChooseWeatherOption(option);

  s.AIWeatherOptionLast = w.Weather().GWeatherOptionNumber;
  w.TakeAirActivity(w.Weather().GWeatherOptionNumber >= 4 ? 1 : 2);

  if (w.Weather().GWeatherReportPending == kVbTrue && in.qcMode == 0 && in.customMissionMode == 0) {
    const int i = Draw(random, 1, 5), j = Draw(random, 1, 5);
    w.Reword(std::string(texts.openings[i - 1]) + "!" + "\r\n" +
             ". Here is the latest from the local Meteorological Unit: " + w.Weather().GWeatherReport + ". " +
             "\r\n" + texts.closings[j - 1]);
  } else {
    w.WeatherReportShown();
  }

  QuickCombatSnow(s, in);

  s.Seastate =
      w.Weather().GWeatherOptionNumber >= 5 && w.Weather().GWeatherOptionNumber <= 6 ? 4 : Draw(random, 1, 3);

  for (Season* season : {&seasons.spring, &seasons.summer, &seasons.autumn, &seasons.winter})
    if (season->day > season->frontDay) season->day = 0;
}

void WeatherResetNow(shell::WeatherDayFields& s) {
  for (int16_t* v :
       {&s.WDay,      &s.WFront,  &s.WThaw,     &s.WFrontDay, &s.WPrecip,    &s.WThawing, &s.ADay,
        &s.AFront,    &s.AThaw,   &s.AFrontDay, &s.APrecip,   &s.AThawing,   &s.SDay,     &s.SFront,
        &s.SFrontDay, &s.SPrecip, &s.SpDay,     &s.SpFront,   &s.SpFrontDay, &s.SpPrecip})
    *v = 0;
}

void RequireFileSteps(const WeatherFileSteps& steps) {
  (void)Required(steps.makeDynamicWeatherFile, "WeatherFileSteps: makeDynamicWeatherFile");
  (void)Required(steps.establishWeatherFileName, "WeatherFileSteps: establishWeatherFileName");
}

void WeatherGen(shell::WeatherDayFields& s, WeatherVars& w, const DayInputs& in, sys::Random& random,
                std::string& weatherChoice, int16_t statsReport, bool dynamicWeather,
                const WeatherFileSteps& steps) {
  RequireFileSteps(steps);
  AdvanceWeatherDay(s, w, in, random);
  if (weatherChoice.empty()) weatherChoice = "Auto Weather";
  if (weatherChoice.find(".xml") == std::string::npos && dynamicWeather) {
    steps.makeDynamicWeatherFile(statsReport, weatherChoice);
  } else {
    steps.establishWeatherFileName();
  }
}

}  // namespace drav::weather
