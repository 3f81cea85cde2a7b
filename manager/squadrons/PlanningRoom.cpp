#include "manager/squadrons/PlanningRoom.h"
#include "manager/base/NationCaptions.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/squadrons/RoomPieces.h"
#include "platform/runtime/Strings.h"

namespace drav::squadrons {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Chalk(QWidget* parent, const char* name, const QRect& r, double points = 11) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(r);
  QFont font("Palatino Linotype");
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(true);
  l->setFont(font);
  l->setWordWrap(true);
  l->setStyleSheet("color: rgb(230, 230, 220); background: transparent;");
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace

int StepFuel(int percent, int by) { return std::clamp(percent + by, 5, 100); }
int StepAmmo(int percent, int by) { return std::clamp(percent + by, 20, 100); }

int RangeOnFuel(double rangeMiles, int fuelPercent) {
  return static_cast<int>(std::nearbyint(rangeMiles * fuelPercent / 100.0));
}

std::string NextFormation(const std::string& current) {
  static const char* cycle[][2] = {{"Vic", "EchelonRight"},
                                   {"EchelonRight", "EchelonLeft"},
                                   {"EchelonLeft", "LineAbreast"},
                                   {"LineAbreast", "Trail"},
                                   {"Trail", "Chevron"},
                                   {"Chevron", "Diamond"},
                                   {"Diamond", "Vic"},
                                   {"Fingertip", "Vic"},
                                   {"Box", "Vic"}};
  for (const auto& step : cycle)
    if (current == step[0]) return step[1];
  return current;
}

PlanningRoom::PlanningRoom(AppContext& ctx, shell::SettingsVars& settings, FlightPlanning& planning,
                           QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      settings_(settings),
      planning_(planning) {
  setObjectName("VRTSquadPlanningRoom");
  setWindowTitle("Planning Room");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  Formation = forms::MakePicture(this, "Formation", 700, 100, 300, 230);
  forms::KeepShape(Formation);
  FormationType = Chalk(this, "FormationType", {756, 338, 220, 26});
  Heading = Chalk(this, "Heading", {20, 86, 660, 28}, 14);
  RecommendedLoadout = Chalk(this, "RecommendedLoadout", {700, 390, 300, 130}, 10);
  // The table of the flight: one row a machine.
  struct Column {
    const char* title;
    int x, width;
  };
  const Column crew{"Crew", 20, 150}, craft{"Aircraft", 172, 128}, loadout{"Loadout", 302, 138},
      fuel{"Fuel %", 470, 30}, ammo{"Ammo %", 550, 30}, range{"Range", 630, 54};
  for (const Column& c : {crew, craft, loadout, fuel, ammo, range})
    Chalk(this, "Label", {c.x, 124, c.title[0] == 'F' || c.title[0] == 'A' ? 70 : c.width, 24}, 10)
        ->setText(Q(Captioned(c.title, ctx_.g.GPlayerNation)));
  buttons_.clickSound = [this] { ClickSound(); };
  for (int r = 0; r < kRows; ++r) {
    const int y = 154 + 30 * r;
    const auto label = [this, y](const char* name, const Column& c) {
      return Chalk(this, name, {c.x, y, c.width, 26}, 9);
    };
    Crew[r] = label("Crew", crew);
    Aircraft[r] = label("Aircraft", craft);
    Loadout[r] = label("Loadout", loadout);
    Fuel[r] = label("Fuel", fuel);
    Ammo[r] = label("Ammo", ammo);
    Range[r] = label("Range", range);
    const auto button = [this, r, y](const char* name, const char* face, int x) {
      return buttons_.Add(this, QString(name) + QString::number(r), face, {x, y, 22, 26});
    };
    button("LoadoutChange", ">", 442)->clicked = [this, r] { StepLoadout(r); };
    button("FuelDown", "-", 500)->clicked = [this, r] { StepFuelOf(r, -5); };
    button("FuelUp", "+", 522)->clicked = [this, r] { StepFuelOf(r, 5); };
    button("AmmoDown", "-", 580)->clicked = [this, r] { StepAmmoOf(r, -5); };
    button("AmmoUp", "+", 602)->clicked = [this, r] { StepAmmoOf(r, 5); };
  }
  // The whole flight's fuel and ammunition at once.
  Chalk(this, "Label", {20, 578, 200, 26}, 9)->setText(Q(Captioned("All Aircraft", ctx_.g.GPlayerNation)));
  const auto all = [this](bool fuelStep, int by) {
    for (int r = 0; r < RowsShown(); ++r) fuelStep ? StepFuelOf(r, by) : StepAmmoOf(r, by);
  };
  buttons_.Add(this, "AllFuelDown", "-", {500, 578, 22, 26})->clicked = [all] { all(true, -5); };
  buttons_.Add(this, "AllFuelUp", "+", {522, 578, 22, 26})->clicked = [all] { all(true, 5); };
  buttons_.Add(this, "AllAmmoDown", "-", {580, 578, 22, 26})->clicked = [all] { all(false, -5); };
  buttons_.Add(this, "AllAmmoUp", "+", {602, 578, 22, 26})->clicked = [all] { all(false, 5); };
  buttons_.Add(this, "FormationChange", ">", {700, 334, 50, 34})->clicked = [this] {
    settings_.GPlayerFormationType = NextFormation(settings_.GPlayerFormationType);
    ShowFormation();
  };
  buttons_
      .Add(this, "IncendiaryOn", Q(Captioned("Incendiary: On", ctx_.g.GPlayerNation)), {700, 540, 200, 40})
      ->clicked = [this] {
    ctx_.g.UseIncendiaryAmmo(false);
    ShowIncendiary();
  };
  buttons_
      .Add(this, "IncendiaryOff", Q(Captioned("Incendiary: Off", ctx_.g.GPlayerNation)), {700, 540, 200, 40})
      ->clicked = [this] {
    ctx_.g.UseIncendiaryAmmo(true);
    ShowIncendiary();
  };
  buttons_.Add(this, "Back", Q(Captioned("Back", ctx_.g.GPlayerNation)), {30, 696, 186, 64})->clicked =
      [this] {
        hide();
        if (back) back();
      };
  forms::StandardLayout(this, ctx_.g);
}

forms::PictureButton* PlanningRoom::Button(const QString& name) const { return ButtonNamed(buttons_, name); }

void PlanningRoom::Load() {
  const GlobalVars& g = ctx_.g;
  const bool german = g.GPlayerNation == "Germany";
  if (!g.GPlayerNation.empty())
    forms::ShowPictureOrWord(
        ctx_, Banner, g.GCampaignDataPath + "Nations\\" + g.GPlayerNation + " Blank banner.bmp", "Banner");
  const std::string h = german ? "Empfohlene Bewaffnung:" : "Recommended Loadout:";
  // No recommendation at all reads as none needed, not as a sentence that stops at its colon.
  const bool blank = g.GRecommendedLoadout.find_first_not_of(' ') == std::string::npos;
  RecommendedLoadout->setText(Q(
      CaptionedLine(blank || runtime::ContainsNoCase(g.GRecommendedLoadout, "None")
                        ? h + "\n No extra loadout is required for this sortie"
                        : h + "\n The Armament Officer recommends the following: \n" + g.GRecommendedLoadout,
                    g.GPlayerNation)));
  Heading->setText(QString::fromStdString(Captioned("Loadouts and Fuel", g.GPlayerNation) + " (" +
                                          Captioned("Player Flight", g.GPlayerNation) + ")"));
  DisplayFlightData();
  ShowIncendiary();
}

void PlanningRoom::DisplayFlightData() {
  GlobalVars& g = ctx_.g;
  rows_.clear();
  rows_.push_back({RowKind::kPlayer, 0, PlayerLoadoutTable(g), {}});
  const bool lone = g.GMissionCategory == "AirWorthinessTest" || g.GMissionType == "Lone Wolf Mission";
  if (!lone) {
    if (g.GRosterPlayerExtra[0] == -1) rows_.push_back({RowKind::kWingman, 0, PlayerLoadoutTable(g), {}});
    const int members = std::clamp<int>(g.GFlightSize[1], 0, kRows - static_cast<int>(rows_.size()));
    for (int m = 1; m <= members; ++m) {
      const auto k = static_cast<std::size_t>(m);
      const LoadoutTable table = g.GFlightBIsAce[k] == -1 ? AceLoadoutTable(g, g.GFlightBAceIndex[k])
                                                          : SlotLoadoutTable(g, g.GFlightBCraftSlot[k]);
      rows_.push_back({RowKind::kMember, k, table, {}});
    }
  }
  for (int r = 0; r < kRows; ++r) ShowRow(r);
  if (lone) return;
  planning_.loadoutsDefaulted = true;
  ShowFormation();
}

void PlanningRoom::ShowRow(int r) {
  const bool shown = r < RowsShown();
  for (QLabel* l : {Crew[r], Aircraft[r], Loadout[r], Fuel[r], Ammo[r], Range[r]}) l->setVisible(shown);
  for (const char* name : {"FuelDown", "FuelUp", "AmmoDown", "AmmoUp", "LoadoutChange"})
    Button(name + QString::number(r))->SetOffered(shown);
  if (!shown) return;
  GlobalVars& g = ctx_.g;
  Row& row = rows_[static_cast<std::size_t>(r)];
  switch (row.kind) {
    case RowKind::kPlayer:
      Aircraft[r]->setText(Q(g.GCraftFriendlyName));
      Crew[r]->setText(Q(g.GPlayerFirstName + " " + g.GPlayerLastName));
      break;
    case RowKind::kWingman: {
      const auto w = static_cast<std::size_t>(
          std::clamp<int>(g.GWingmanSquadIndex, 0, static_cast<int>(g.GSquadPilotFirstName.size()) - 1));
      Aircraft[r]->setText(Q(g.GCraftFriendlyName));
      Crew[r]->setText(Q(g.GSquadPilotFirstName[w] + " " + g.GSquadPilotLastName[w]));
      break;
    }
    case RowKind::kMember: {
      const std::size_t k = row.member;
      const int slot = g.GFlightBCraftSlot[k];
      Aircraft[r]->setText(Q(g.GFlightBIsAce[k] == -1 ? g.GFlightBCraftName[k]
                             : slot >= 1 && slot <= 3
                                 ? g.GSlotCraftFriendlyName[static_cast<std::size_t>(slot)]
                                 : std::string()));
      Crew[r]->setText(Q(g.GFlightBFirstNames[k] + " " + g.GFlightBLastNames[k]));
      break;
    }
  }
  // The first display after the hub's load gives every aircraft without a loadout the player's.
  int16_t& loadout = LoadoutOf(row);
  if (row.kind != RowKind::kPlayer && loadout == 0 && g.GPlayerLoadout[0] > 0 && !planning_.loadoutsDefaulted)
    loadout = g.GPlayerLoadout[0];
  ShowLoadout(row.table, loadout, row.loadout);
  Loadout[r]->setText(Q(CaptionedLine(row.loadout.label, g.GPlayerNation)));
  Button("LoadoutChange" + QString::number(r))->SetOffered(row.loadout.offered);
  Fuel[r]->setText(QString::number(FuelOf(row)));
  Ammo[r]->setText(QString::number(AmmoOf(row)));
  Range[r]->setText(QString::number(RangeOnFuel(g.GPlayerCraftRange, FuelOf(row))));
}

int16_t& PlanningRoom::FuelOf(const Row& row) {
  GlobalVars& g = ctx_.g;
  if (row.kind == RowKind::kPlayer) return g.GFlightFuelPct;
  if (row.kind == RowKind::kWingman) return planning_.wingmanFuelPct;
  return g.GFlightBFuelPct[row.member];
}

int16_t& PlanningRoom::AmmoOf(const Row& row) {
  GlobalVars& g = ctx_.g;
  if (row.kind == RowKind::kPlayer) return g.GFlightAmmoPct;
  if (row.kind == RowKind::kWingman) return planning_.wingmanAmmoPct;
  return g.GFlightBAmmoPct[row.member];
}

int16_t& PlanningRoom::LoadoutOf(const Row& row) {
  GlobalVars& g = ctx_.g;
  if (row.kind == RowKind::kPlayer) return g.GPlayerLoadout[0];
  if (row.kind == RowKind::kWingman) return g.GPlayerLoadout[1];
  return g.GFlightLoadouts[row.member];
}

void PlanningRoom::StepFuelOf(int r, int by) {
  if (r >= RowsShown()) return;
  const Row& row = rows_[static_cast<std::size_t>(r)];
  int16_t& fuel = FuelOf(row);
  fuel = static_cast<int16_t>(StepFuel(fuel, by));
  Fuel[r]->setText(QString::number(fuel));
  Range[r]->setText(QString::number(RangeOnFuel(ctx_.g.GPlayerCraftRange, fuel)));
  if (r == 0) Summary();
}

void PlanningRoom::StepAmmoOf(int r, int by) {
  if (r >= RowsShown()) return;
  int16_t& ammo = AmmoOf(rows_[static_cast<std::size_t>(r)]);
  ammo = static_cast<int16_t>(StepAmmo(ammo, by));
  Ammo[r]->setText(QString::number(ammo));
  if (r == 0) Summary();
}

void PlanningRoom::StepLoadout(int r) {
  if (r >= RowsShown()) return;
  Row& row = rows_[static_cast<std::size_t>(r)];
  NextLoadout(row.table, LoadoutOf(row), row.loadout);
  if (r != 0) {
    Loadout[r]->setText(Q(row.loadout.label));
    return;
  }
  Loadout[r]->setText(
      Q(CaptionedLine(PlayerLoadoutLabel(ctx_.g, row.table, row.loadout.position), ctx_.g.GPlayerNation)));
  Summary();
}

void PlanningRoom::Summary() {
  const std::string line = UpdateLoadoutSummary(ctx_.g, ctx_.g, ctx_.g, rows_.front().loadout.position);
  if (summaryChanged) summaryChanged(line);
}

void PlanningRoom::ShowFormation() {
  const GlobalVars& g = ctx_.g;
  forms::ShowPictureOrWord(ctx_, Formation,
                           g.GCampaignDataPath + "Nations\\Formations\\" + g.GPlayerNation + "_" +
                               settings_.GPlayerFormationType + ".bmp",
                           "Formation");
  FormationType->setText(Q(settings_.GPlayerFormationType));
}

void PlanningRoom::ShowIncendiary() {
  const bool loaded = ctx_.g.GIncendiaryAmmo == -1;
  Button("IncendiaryOn")->SetOffered(loaded);
  Button("IncendiaryOff")->SetOffered(!loaded);
}

void PlanningRoom::ClickSound() { RoomClick(ctx_); }

void PlanningRoom::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  buttons_.PutOutAll();
}

// The chalk board.
void PlanningRoom::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), QColor(34, 44, 38));
}

}  // namespace drav::squadrons
