#include "manager/weather/DynamicWeather.h"

#include "manager/records/MapDistance.h"
#include "manager/records/NoticePhoto.h"
#include "manager/weather/CloudAltitudes.h"
#include "manager/weather/MissionWeatherFile.h"
#include "manager/weather/PrecipAnimations.h"
#include "manager/weather/RingClasses.h"
#include "manager/weather/SeaState.h"
#include "manager/weather/SnapshotFile.h"
#include "manager/weather/WeatherDay.h"
#include "manager/weather/WeatherReport.h"
#include "manager/weather/WeatherShapes.h"
#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Round(double x) { return static_cast<int>(runtime::RoundHalfEven(x)); }

bool Cold(const std::string& season) { return season == "Winter" || season == "Autumn"; }

constexpr const char* kLogHead = "**SceneryManager MakeDynamicWeatherFileWeather ";

// A weighted draw from a category table: a threshold drawn once, then entries drawn until one is
// accepted; the entry of attempt `lastAttempt` is taken whatever it is (`exhausted` set).
template <class Accept>
const Category& WeightedDraw(sys::Random& random, const std::vector<Category>& table, int lastAttempt,
                             bool& exhausted, Accept accept) {
  const int threshold = Round(random.Rnd() * 10.0);
  const int count = static_cast<int>(table.size());
  exhausted = false;
  for (int attempt = 1;; ++attempt) {
    const int i = std::min(count, Round(count * static_cast<double>(random.Rnd())) + 1);
    const Category& entry = table[static_cast<std::size_t>(i - 1)];
    if (attempt == lastAttempt) {
      exhausted = true;
      return entry;
    }
    if (entry.weight >= threshold && accept(entry)) return entry;
  }
}

// The message of a region's draw that ran out of attempts and took its last entry.
std::string RegionDrawFailure(const char* region, const std::string& cls, std::size_t count,
                              const Category& entry) {
  return std::string("Category Weighting or Selection Criteria failed for ") + region +
         " Region will use this one:- " + cls + ".txt;Number of Categories:" + std::to_string(count) + ";" +
         entry.name + ";" + entry.fullName + ";Weight:" + std::to_string(entry.weight) +
         ". Make sure at least one category is weighted at 10 and that {'season'StormsSurround} or 'Storms' "
         "is "
         "not the only category.";
}

// The drawn category of a region or a system.
struct CategorySet {
  std::string name, fullName, keyword, shape;
  void Take(const Category& c) { name = c.name, fullName = c.fullName, keyword = c.keyword, shape = c.shape; }
};

struct System {
  std::string ident;
  Position at;
  int16_t cellSize = -1, altMin = -1, altMax = -1;
  std::string weatherClass;
  CategorySet category;
  bool fromSnapshot = false;
};

// The kind whose super cell size the seasonal data gives for a category; empty when invalid.
std::string SuperCellKind(const std::string& category) {
  for (const char* word : {"Drizzle", "Rain", "Snow", "Sleet"})
    if (Holds(category, word)) return "Rain";
  if (Holds(category, "Fog") || Holds(category, "Mist")) return "Fog";
  if (!category.empty() && Holds("Clear;Few;Scattered;Partial;Broken;Overcast;Storms", category))
    return category;
  return {};
}

class Build {
 public:
  Build(AppContext& ctx, const DynamicWeatherState& w, shell::WeatherDayFields& s,
        const DynamicWeatherRequest& request, const DynamicWeatherHooks& hooks, WeatherGrid* grid)
      : ctx_(ctx),
        w_(w),
        s_(s),
        request_(request),
        hooks_(hooks),
        classes_(ctx),
        shapes_(ctx),
        animations_(ctx, classes_),
        grid_(grid) {}

  bool Run();

 private:
  // The month whose season limits the class files apply: a custom mission flies at the campaign
  // date its launch set, a quick combat at the month of its chosen season.
  int16_t Month() const {
    if (w_.entry.Entry().GCustomMissionMode != -1 && w_.entry.Entry().GQCMode == -1)
      return w_.quickCombat.QuickCombat().GQCMonth;
    return ctx_.shell.Shell().GCampaignMonth;
  }
  bool Info(const std::string& text) {
    ctx_.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kInformation);
    return false;
  }
  bool SetRegions();
  void ApplyChoice();
  bool DrawHome(const SeasonGeneral& general);
  bool DrawTarget(const SeasonGeneral& general);
  bool StampSystems(WeatherGrid& grid, std::vector<System>& systems);
  bool Finish(WeatherGrid& grid);
  void ShowStatistics();

  AppContext& ctx_;
  const DynamicWeatherState& w_;
  shell::WeatherDayFields& s_;
  const DynamicWeatherRequest& request_;
  const DynamicWeatherHooks& hooks_;
  WeatherClasses classes_;
  WeatherShapes shapes_;
  PrecipAnimations animations_;
  WeatherGrid* grid_;
  SeasonalData data_;
  int cellMinutes_ = 30;
  bool ignoreSeasonLimits_ = false;
  std::string playerCellWeather_;
  Position home_, target_;
  bool targetFound_ = false;
  CategorySet homeSet_, targetSet_;
  BuildWind wind_;
};

bool Build::SetRegions() {
  const auto home = RegionWeatherOf(w_.own.Weather().GWeatherOptionNumber, w_.screen.Screen().GSeason);
  if (!home) {
    ctx_.dialogs->MsgBox("MakeDynamicWeatherFile SNO!");
    return false;
  }
  if (const auto target =
          RegionWeatherOf(w_.own.Weather().GTargetWeatherOptionNumber, w_.screen.Screen().GSeason)) {
    w_.own.TakeTargetWeather(target->weatherClass, target->text);
  }
  w_.roster.SetHomeWeatherClass(home->weatherClass);
  w_.own.TakeHomeWeather(home->text, home->intensity);
  return true;
}

void Build::ApplyChoice() {
  if (w_.options.Options().GPrecipOff == -1) {
    const auto dry = [](const std::string& c) { return c == "SPrecip" || c == "WPrecip" ? "Heavy" : c; };
    w_.roster.SetHomeWeatherClass(dry(w_.roster.Roster().GWeatherPrecip));
    w_.own.TakeTargetWeatherClass(dry(w_.own.Weather().GTargetWeatherPrecip));
  }
  const std::string& choice = request_.weatherType;
  const char* rain = "Overcast, Broken or Partial Cloud Cover and Rain in places";
  struct Row {
    const char* choice;
    std::string weatherClass;
    const char* text;
    const char* intensity;
  } const rows[] = {
      {"Good Weather", "Good", "Clear or Few Clouds", "Normal"},
      {"Light Weather", "Light", "Scattered or Few Clouds", "Normal"},
      {"Reasonable Weather", "Medium", "Partial or Scattered Cloud Cover", "Normal"},
      {"Heavy Weather", "Heavy", "Overcast, Broken or Partial Cloud Cover", "Overcast"},
      {"Rainy Weather", Cold(w_.screen.Screen().GSeason) ? "WPrecip" : "SPrecip", rain, "Heavy"},
      {"Snowy Weather", "WPrecip", rain, "Heavy"},
      {"Winter Stormy Weather", "WPrecip", rain, "Heavy"},
      {"Summer Stormy Weather", "SPrecip", rain, "Heavy"},
      {"Morning Foggy Weather", "Light", "Morning Fog Patches in places", "Normal"},
  };
  for (const Row& row : rows)
    if (choice == row.choice) {
      w_.roster.SetHomeWeatherClass(row.weatherClass);
      w_.own.TakeHomeWeather(row.text, row.intensity);
      if (choice == "Snowy Weather" && !Cold(w_.screen.Screen().GSeason)) ignoreSeasonLimits_ = true;
    }
}

bool Build::DrawHome(const SeasonGeneral& general) {
  const std::string& cls = w_.roster.Roster().GWeatherPrecip;
  const std::string& choice = request_.weatherType;
  const auto table = classes_.GetCategories(cls, {w_.screen.Screen().GSeason, Month(), ignoreSeasonLimits_});
  if (!table) return false;
  bool exhausted = false;
  const Category& entry = WeightedDraw(ctx_.random, *table, 1001, exhausted, [&](const Category& c) {
    if (Holds(c.keyword, "StormsSurround}")) return false;
    return !(c.name == "Storms" && ((cls == "SPrecip" && choice != "Summer Stormy Weather") ||
                                    (cls == "WPrecip" && choice != "Winter Stormy Weather")));
  });
  homeSet_.Take(entry);
  if (exhausted) Info(RegionDrawFailure("Player", cls, table->size(), entry));
  const bool stormy = choice == "Summer Stormy Weather" || choice == "Winter Stormy Weather";
  if (cls == "SPrecip" || cls == "WPrecip") {
    const int storm = Round((101 - general.stormTODValue) * ctx_.random.Rnd() + 1);
    if (stormy || storm < 3) {
      homeSet_.name = homeSet_.fullName = "Storms";
      w_.own.AddToHomeWeatherText(" with storms");
      ctx_.runLog->WriteLine(std::string(kLogHead) + "Player Category Set to Storms on ToD");
    }
  }
  if (homeSet_.name != "Storms") {
    const int fog = Round((101 - general.fogTODValue) * ctx_.random.Rnd() + 1);
    if (choice == "Morning Foggy Weather" || fog < 3) {
      playerCellWeather_ = "Variable:Fog";
      if (choice != "Morning Foggy Weather") w_.own.AddToHomeWeatherText(" with morning Fog");
      ctx_.runLog->WriteLine(std::string(kLogHead) + "Player Category Adding Fog on ToD");
    }
  }
  return true;
}

bool Build::DrawTarget(const SeasonGeneral& general) {
  const std::string& cls = w_.own.Weather().GTargetWeatherPrecip;
  const auto table = classes_.GetCategories(cls, {w_.screen.Screen().GSeason, Month(), false});
  if (!table) return false;
  const bool precip = cls == "SPrecip" || cls == "WPrecip";
  bool exhausted = false;
  const Category& entry = WeightedDraw(ctx_.random, *table, 1001, exhausted, [&](const Category& c) {
    return !Holds(c.keyword, "StormsSurround}") && !(c.name == "Storms" && precip);
  });
  targetSet_.Take(entry);
  if (exhausted) Info(RegionDrawFailure("Target", cls, table->size(), entry));
  if (precip && Round((101 - general.stormTODValue) * ctx_.random.Rnd() + 1) < 3) {
    targetSet_.name = targetSet_.fullName = "Storms";
    ctx_.runLog->WriteLine(std::string(kLogHead) + "Target Category Set to Storms on ToD");
  }
  return true;
}

bool Build::StampSystems(WeatherGrid& grid, std::vector<System>& systems) {
  StampContext sc{ctx_,
                  classes_,
                  data_,
                  animations_,
                  w_.own,
                  w_.screen.Screen().GSeason,
                  request_.weatherType,
                  playerCellWeather_,
                  {},
                  {}};
  // A snapshot system's category is looked up under the season's limits; the rings follow the
  // home region's request, which a snowy choice out of the cold seasons frees of them.
  const CategoryScope scope{w_.screen.Screen().GSeason, Month(), false};
  const CategoryScope ringScope{w_.screen.Screen().GSeason, Month(), ignoreSeasonLimits_};
  for (std::size_t k = 0; k < systems.size(); ++k) {
    System& sys = systems[k];
    const std::string n = std::to_string(k + 1);
    if (sys.fromSnapshot) {
      const auto table = classes_.GetCategories(sys.weatherClass, scope);
      if (!table) return false;
      const auto match = std::find_if(table->begin(), table->end(),
                                      [&](const Category& c) { return c.name == sys.category.name; });
      if (match != table->end()) {
        sys.category.Take(*match);
      } else {
        Info("Class Category in Snapshot File for weather system number " + n + " : " + sys.category.name +
             " not found in Weather Class File : " + sys.weatherClass +
             ".txt. A random selection in the class file will be made!");
        bool exhausted = false;
        sys.category.Take(
            WeightedDraw(ctx_.random, *table, 1002, exhausted, [](const Category&) { return true; }));
        if (exhausted)
          Info("Category Weighting Criteria failed :" + sys.weatherClass +
               ".txt. Make sure at least one category is weighted at 10");
      }
    }
    const auto cell = grid.CellOf(sys.at.lat, sys.at.lon);
    if (!cell) return false;
    const auto wind = DetermineCellData(ctx_, data_, w_.screen.Screen().GSeason, sys.weatherClass);
    if (!wind) return false;
    if (Holds(sys.ident, "Player"))
      sc.wind.playerSpeed = wind->speed;
    else
      sc.wind.systemSpeed = wind->speed;
    int size = sys.cellSize;
    if (size == -1) {
      const std::string kind = SuperCellKind(sys.category.name);
      if (kind.empty()) {
        Info("Invalid Category Name!: " + sys.category.name);
        ReportWeatherBuildFailure(ctx_, "");
        return false;
      }
      const auto super = data_.SuperCellSize(ctx_, kind, w_.options.Options().GSimWeatherSystemSize);
      if (!super) return false;
      size = *super;
    }
    const std::string record = sys.ident + ";" + std::to_string(cell->column) + ";" +
                               std::to_string(cell->row) + ";" + sys.at.lat + ";" + sys.at.lon + ";" +
                               std::to_string(size) + ";" + std::to_string(sys.altMin) + ";" +
                               std::to_string(sys.altMax) + ";" + sys.weatherClass;
    ShapeGrid shape;
    std::string shapeName = sys.category.shape;
    if (!shapes_.Read(sys.weatherClass, size, shapeName, shape)) return false;
    const WeatherSystemKind kind{sys.weatherClass, sys.category.name, sys.category.keyword};
    const auto surround = RingWeatherClass(ctx_, classes_, Ring::kSurround, kind, ringScope);
    const auto blend =
        surround ? RingWeatherClass(ctx_, classes_, Ring::kBlend, kind, ringScope) : std::nullopt;
    const auto centre =
        blend ? RingWeatherClass(ctx_, classes_, Ring::kCentre, kind, ringScope) : std::nullopt;
    if (!centre) return false;
    const auto part = [](const RingClass& r) {
      return SystemWeather{r.weatherClass, r.category, r.fullName};
    };
    StampedSystem stamped{cell->column,
                          cell->row,
                          size,
                          sys.ident,
                          {sys.weatherClass, sys.category.name, sys.category.fullName},
                          part(*surround),
                          part(*centre),
                          part(*blend),
                          sys.altMin,
                          sys.altMax};
    sc.wind.direction = wind_.direction;
    if (!StampSystem(sc, grid, shape, stamped)) return false;
    const std::string head = std::string(kLogHead) + "Created Shaped Weather System ";
    ctx_.runLog->WriteLine(head + ": " + n + " " + record + " " + sys.category.fullName +
                           "  Shape:" + shapeName);
    ctx_.runLog->WriteLine(head + "Surround : " + n + " " + surround->weatherClass + " " +
                           surround->fullName);
    ctx_.runLog->WriteLine(head + "Centre : " + n + " " + centre->weatherClass + " " + centre->fullName);
    ctx_.runLog->WriteLine(head + "Break : " + n + " " + blend->weatherClass + " " + blend->fullName);
  }
  wind_.playerSpeed = sc.wind.playerSpeed;
  return true;
}

bool Build::Finish(WeatherGrid& grid) {
  const auto homeClass = data_.Class(ctx_, w_.screen.Screen().GSeason, w_.roster.Roster().GWeatherPrecip);
  if (!homeClass) return false;
  CloudAltitudes altitudes(ctx_);
  MissionWeatherInputs in;
  in.season = w_.screen.Screen().GSeason;
  in.backgroundFogColour = homeClass->fogColour;
  in.windOn = w_.options.Options().GWindOn;
  in.windSetting = w_.options.Options().GSimWindSetting;
  in.cloudDensity = w_.options.Options().GSimCloudDensity;
  in.cloudAltitudes = [&](const std::string& weatherFile, const std::string& cloudFile) {
    return altitudes.Draw(w_.screen.Screen().GSeason, weatherFile, cloudFile);
  };
  if (!WriteMissionWeatherFile(ctx_, grid, in, classes_)) return false;

  const WindFigures f = MakeWindFigures(wind_.playerSpeed, wind_.direction, in.windOn, ctx_.random);
  w_.world.SetMaxWindSpeed(f.maxWindSpeed);
  w_.own.TakeWindMph(f.mph);
  s_.WindDirection = static_cast<int16_t>(in.windOn ? wind_.direction : 0);
  w_.planner.SetDayWind(f.knots, f.text);
  w_.own.TakeGrassSway(f.grassSwaySpeed, f.grassSwayAmp);

  SetSeaState(ctx_, w_.own, w_.planner.Plan().GWindKnots);
  s_.CampaignDayLast = ctx_.shell.Shell().GCampaignDay;
  if (hooks_.saveSettings && !hooks_.saveSettings())
    ctx_.runLog->WriteLine("!!SceneryManager: the settings could not be stored after the weather was made");
  if (w_.options.Options().GWeatherStatOn == -1 && !request_.savingScenario) ShowStatistics();
  return true;
}

void Build::ShowStatistics() {
  const std::string cover = GroundCoverText(s_.Groundseason);
  if (!cover.empty()) w_.own.TakeSeasonalCoverText(cover + "\r\n");
  const std::string text = "Weather Home Region: " + w_.own.Weather().GHomeWeatherText +
                           "\r\nWeather Target Region: " + w_.own.Weather().GTargetWeatherText +
                           "\r\n Sea State: " + w_.own.Weather().GSeaStateName +
                           "\r\n Seasonal Cover Type: " + w_.own.Weather().GSeasonalCoverText +
                           " Wind : " + std::to_string(w_.planner.Plan().GWindKnots) + " knots - " +
                           w_.planner.Plan().GWindDescription;
  const std::string photo = records::PickExistingPhoto(ctx_, ctx_.shell.Shell().GPlayerNation, "Success", 20);
  const std::string heading =
      ctx_.shell.Shell().GPlayerNation == "Germany" ? "WETTERREPORT" : "WEATHER STATISTICS";
  DialogueHeadingHandOver(ctx_.shell).Set(heading);
  if (hooks_.dialogue && hooks_.dialogue->DisplayDialogueData(heading, text, "", photo, 0, ""))
    hooks_.dialogue->ShowModal();
}

bool Build::Run() {
  wind_ = {};
  playerCellWeather_.clear();
  w_.own.DefaultPrecipAnimations();
  if (!data_.Load(ctx_)) return false;
  cellMinutes_ = SeasonalData::CellMinutes(w_.options.Options().GSimCloudVariability);

  home_ = request_.home.lat.empty() || request_.home.lon.empty()
              ? Position{w_.squadron.Squadron().GCoordLat, w_.squadron.Squadron().GCoordLon}
              : request_.home;
  target_ = request_.target.lat.empty() || request_.target.lon.empty()
                ? Position{w_.world.World().GTargetLat, w_.world.World().GTargetLon}
                : request_.target;
  targetFound_ = !request_.noTarget && !target_.lat.empty() && !target_.lon.empty();
  int distance = 0;
  if (targetFound_) {
    Position h = home_, t = target_;
    distance = Round(records::DistanceCalc(ctx_, h.lat, h.lon, t.lat, t.lon));
  }
  w_.own.ChooseTargetWeatherOption(
      DetermineSystemWeather(ctx_.random, w_.own.Weather().GWeatherOptionNumber, distance, cellMinutes_));
  Snapshot snapshot = ReadSnapshotFile(ctx_, w_.own, w_.roster);
  if (ctx_.shell.Shell().GCriticalFileError == -1) return false;
  if (!SetRegions()) return false;
  if (request_.report == 0) return true;

  WeatherGrid local(cellMinutes_);
  WeatherGrid& grid = grid_ ? (*grid_ = WeatherGrid(cellMinutes_)) : local;
  const auto background =
      classes_.WeatherFileName("Good", "Clear", "Clear", w_.screen.Screen().GSeason, true);
  if (!background) return false;
  const auto backgroundWind = DetermineCellData(ctx_, data_, w_.screen.Screen().GSeason, "Good");
  if (!backgroundWind) return false;
  // One wind direction over the theatre, the background's: the direction words say where it comes from.
  wind_.direction = backgroundWind->direction;
  WeatherCell& b = grid.Background();
  b = {"Theater Main Background",
       "Good",
       "Clear",
       *background,
       "NoRain",
       backgroundWind->fogColour,
       "",
       static_cast<int16_t>(backgroundWind->speed),
       static_cast<int16_t>(backgroundWind->direction)};

  ApplyChoice();
  const auto general =
      data_.General(ctx_, w_.screen.Screen().GSeason, w_.campaign.Campaign().GSnapShotWindow);
  if (!general || !DrawHome(*general) || !DrawTarget(*general)) return false;

  std::vector<System> systems;
  if (snapshot.systems.empty()) {
    System t;
    t.ident = "Target";
    t.at = targetFound_ ? target_ : home_;
    t.weatherClass = w_.own.Weather().GTargetWeatherPrecip;
    t.category = targetSet_;
    System p;
    p.ident = "Player";
    p.at = home_;
    p.weatherClass = w_.roster.Roster().GWeatherPrecip;
    p.category = homeSet_;
    systems = {t, p};
  } else {
    for (const SnapshotSystem& from : snapshot.systems) {
      System sys;
      sys.ident = from.ident;
      sys.at = {from.lat, from.lon};
      sys.cellSize = from.cellSize;
      sys.altMin = from.altMin;
      sys.altMax = from.altMax;
      sys.weatherClass = from.weatherClass;
      sys.category.name = from.category;
      sys.fromSnapshot = true;
      systems.push_back(std::move(sys));
    }
  }
  if (!StampSystems(grid, systems)) return false;
  return Finish(grid);
}

}  // namespace

std::optional<RegionWeather> RegionWeatherOf(int option, const std::string& season) {
  switch (option) {
    case 1:
      return RegionWeather{"Good", "Clear or Few Clouds", "Normal"};
    case 2:
      return RegionWeather{"Light", "Scattered or Few Clouds", "Normal"};
    case 3:
    case 5:
      return RegionWeather{"Medium", "Partial or Scattered Cloud Cover", "Normal"};
    case 4:
      return RegionWeather{"Heavy", "Overcast, Broken or Partial Cloud Cover", "Overcast"};
    case 6:
      if (Cold(season))
        return RegionWeather{"WPrecip", "Overcast, Broken or Partial Cloud Cover and Snow in places",
                             "Heavy"};
      return RegionWeather{"SPrecip", "Overcast, Broken or Partial Cloud Cover and Rain in places", "Heavy"};
    default:
      return std::nullopt;
  }
}

int16_t DetermineSystemWeather(sys::Random& random, int16_t homeOption, int distance, int cellMinutes) {
  if (distance < cellMinutes) return homeOption;
  const int r = Round(random.Rnd() * 2) + 1;
  const int step = Round(random.Rnd() * 3) + 1;
  return static_cast<int16_t>(r == 1 ? std::min(6, homeOption + step) : std::max(1, homeOption - step));
}

bool MakeDynamicWeatherFile(AppContext& ctx, const DynamicWeatherState& state, shell::WeatherDayFields& s,
                            const DynamicWeatherRequest& request, const DynamicWeatherHooks& hooks,
                            WeatherGrid* grid) {
  const bool made = Build(ctx, state, s, request, hooks, grid).Run();
  // A failing step that told the user itself without raising the flag still stops the flight.
  if (!made && request.report != 0) CriticalFileErrorFlag(ctx.shell).Raise();
  return made;
}

}  // namespace drav::weather
