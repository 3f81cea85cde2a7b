#include "manager/squadrons/PlanningRoom.h"
#include "manager/base/NationCaptions.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/settings/WorkshopSettings.h"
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

PlanningRoom::PlanningRoom(AppContext& ctx, const PlanningState& state, shell::WorkshopSettings& settings,
                           FlightPlanning& planning, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      s_(state),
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
        ->setText(Q(Captioned(c.title, ctx_.shell.Shell().GPlayerNation)));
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
  Chalk(this, "Label", {20, 578, 200, 26}, 9)
      ->setText(Q(Captioned("All Aircraft", ctx_.shell.Shell().GPlayerNation)));
  const auto all = [this](bool fuelStep, int by) {
    for (int r = 0; r < RowsShown(); ++r) fuelStep ? StepFuelOf(r, by) : StepAmmoOf(r, by);
  };
  buttons_.Add(this, "AllFuelDown", "-", {500, 578, 22, 26})->clicked = [all] { all(true, -5); };
  buttons_.Add(this, "AllFuelUp", "+", {522, 578, 22, 26})->clicked = [all] { all(true, 5); };
  buttons_.Add(this, "AllAmmoDown", "-", {580, 578, 22, 26})->clicked = [all] { all(false, -5); };
  buttons_.Add(this, "AllAmmoUp", "+", {602, 578, 22, 26})->clicked = [all] { all(false, 5); };
  buttons_.Add(this, "FormationChange", ">", {700, 334, 50, 34})->clicked = [this] {
    settings_.SetPlayerFormation(NextFormation(settings_.Vars().GPlayerFormationType));
    ShowFormation();
  };
  buttons_
      .Add(this, "IncendiaryOn", Q(Captioned("Incendiary: On", ctx_.shell.Shell().GPlayerNation)),
           {700, 540, 200, 40})
      ->clicked = [this] {
    s_.campaign.LoadIncendiaryAmmo(false);
    ShowIncendiary();
  };
  buttons_
      .Add(this, "IncendiaryOff", Q(Captioned("Incendiary: Off", ctx_.shell.Shell().GPlayerNation)),
           {700, 540, 200, 40})
      ->clicked = [this] {
    s_.campaign.LoadIncendiaryAmmo(true);
    ShowIncendiary();
  };
  buttons_.Add(this, "Back", Q(Captioned("Back", ctx_.shell.Shell().GPlayerNation)), {30, 696, 186, 64})
      ->clicked = [this] {
    hide();
    if (back) back();
  };
  forms::StandardLayout(this, s_.screen);
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

forms::PictureButton* PlanningRoom::Button(const QString& name) const { return ButtonNamed(buttons_, name); }

void PlanningRoom::Load() {
  const ShellVars& shell = ctx_.shell;
  const bool german = shell.Shell().GPlayerNation == "Germany";
  if (!shell.Shell().GPlayerNation.empty())
    forms::ShowPictureOrWord(
        ctx_, Banner,
        shell.Shell().GCampaignDataPath + "Nations\\" + shell.Shell().GPlayerNation + " Blank banner.bmp",
        "Banner");
  const std::string h = german ? "Empfohlene Bewaffnung:" : "Recommended Loadout:";
  // No recommendation at all reads as none needed, not as a sentence that stops at its colon.
  const bool blank = s_.planner.Plan().GRecommendedLoadout.find_first_not_of(' ') == std::string::npos;
  RecommendedLoadout->setText(
      Q(CaptionedLine(blank || runtime::ContainsNoCase(s_.planner.Plan().GRecommendedLoadout, "None")
                          ? h + "\n No extra loadout is required for this sortie"
                          : h + "\n The Armament Officer recommends the following: \n" +
                                s_.planner.Plan().GRecommendedLoadout,
                      shell.Shell().GPlayerNation)));
  Heading->setText(QString::fromStdString(Captioned("Loadouts and Fuel", shell.Shell().GPlayerNation) + " (" +
                                          Captioned("Player Flight", shell.Shell().GPlayerNation) + ")"));
  DisplayFlightData();
  ShowIncendiary();
}

void PlanningRoom::DisplayFlightData() {
  rows_.clear();
  rows_.push_back({RowKind::kPlayer, 0, PlayerLoadoutTable(s_.squadron), {}});
  const bool lone = s_.planner.Plan().GMissionCategory == "AirWorthinessTest" ||
                    s_.pilot.Career().GMissionType == "Lone Wolf Mission";
  if (!lone) {
    if (s_.roster.Roster().GRosterPlayerExtra[0] == -1)
      rows_.push_back({RowKind::kWingman, 0, PlayerLoadoutTable(s_.squadron), {}});
    const int members =
        std::clamp<int>(s_.roster.Roster().GFlightSize[1], 0, kRows - static_cast<int>(rows_.size()));
    for (int m = 1; m <= members; ++m) {
      const auto k = static_cast<std::size_t>(m);
      const LoadoutTable table = s_.roster.Roster().GFlightBIsAce[k] == -1
                                     ? AceLoadoutTable(s_.squadron, s_.roster.Roster().GFlightBAceIndex[k])
                                     : SlotLoadoutTable(s_.squadron, s_.roster.Roster().GFlightBCraftSlot[k]);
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
  const ShellVars& shell = ctx_.shell;
  Row& row = rows_[static_cast<std::size_t>(r)];
  switch (row.kind) {
    case RowKind::kPlayer:
      Aircraft[r]->setText(Q(s_.squadron.Squadron().GCraftFriendlyName));
      Crew[r]->setText(Q(shell.Shell().GPlayerFirstName + " " + shell.Shell().GPlayerLastName));
      break;
    case RowKind::kWingman: {
      const auto w = static_cast<std::size_t>(
          std::clamp<int>(s_.squadron.Squadron().GWingmanSquadIndex, 0,
                          static_cast<int>(s_.squadron.Squadron().GSquadPilotFirstName.size()) - 1));
      Aircraft[r]->setText(Q(s_.squadron.Squadron().GCraftFriendlyName));
      Crew[r]->setText(Q(s_.squadron.Squadron().GSquadPilotFirstName[w] + " " +
                         s_.squadron.Squadron().GSquadPilotLastName[w]));
      break;
    }
    case RowKind::kMember: {
      const std::size_t k = row.member;
      const int slot = s_.roster.Roster().GFlightBCraftSlot[k];
      Aircraft[r]->setText(
          Q(s_.roster.Roster().GFlightBIsAce[k] == -1 ? s_.roster.Roster().GFlightBCraftName[k]
            : slot >= 1 && slot <= 3
                ? s_.squadron.Squadron().GSlotCraftFriendlyName[static_cast<std::size_t>(slot)]
                : std::string()));
      Crew[r]->setText(
          Q(s_.roster.Roster().GFlightBFirstNames[k] + " " + s_.roster.Roster().GFlightBLastNames[k]));
      break;
    }
  }
  // The first display after the hub's load gives every aircraft without a loadout the player's.
  int16_t loadout = LoadoutOf(row);
  if (row.kind != RowKind::kPlayer && loadout == 0 && s_.planner.Plan().GPlayerLoadout[0] > 0 &&
      !planning_.loadoutsDefaulted) {
    loadout = s_.planner.Plan().GPlayerLoadout[0];
    SetLoadoutOf(row, loadout);
  }
  ShowLoadout(row.table, loadout, row.loadout);
  Loadout[r]->setText(Q(CaptionedLine(row.loadout.label, shell.Shell().GPlayerNation)));
  Button("LoadoutChange" + QString::number(r))->SetOffered(row.loadout.offered);
  Fuel[r]->setText(QString::number(FuelOf(row)));
  Ammo[r]->setText(QString::number(AmmoOf(row)));
  Range[r]->setText(QString::number(RangeOnFuel(s_.squadron.Squadron().GPlayerCraftRange, FuelOf(row))));
}

int16_t PlanningRoom::FuelOf(const Row& row) const {
  if (row.kind == RowKind::kPlayer) return s_.pilot.Career().GFlightFuelPct;
  if (row.kind == RowKind::kWingman) return planning_.wingmanFuelPct;
  return s_.roster.Roster().GFlightBFuelPct[row.member];
}

int16_t PlanningRoom::AmmoOf(const Row& row) const {
  if (row.kind == RowKind::kPlayer) return s_.pilot.Career().GFlightAmmoPct;
  if (row.kind == RowKind::kWingman) return planning_.wingmanAmmoPct;
  return s_.roster.Roster().GFlightBAmmoPct[row.member];
}

int16_t PlanningRoom::LoadoutOf(const Row& row) const {
  if (row.kind == RowKind::kPlayer) return s_.planner.Plan().GPlayerLoadout[0];
  if (row.kind == RowKind::kWingman) return s_.planner.Plan().GPlayerLoadout[1];
  return s_.planner.Plan().GFlightLoadouts[row.member];
}

void PlanningRoom::SetFuelOf(const Row& row, int16_t pct) {
  if (row.kind == RowKind::kPlayer)
    s_.pilot.SetFlightFuelPct(pct);
  else if (row.kind == RowKind::kWingman)
    planning_.wingmanFuelPct = pct;
  else
    s_.roster.SetMemberFuelPct(row.member, pct);
}

void PlanningRoom::SetAmmoOf(const Row& row, int16_t pct) {
  if (row.kind == RowKind::kPlayer)
    s_.pilot.SetFlightAmmoPct(pct);
  else if (row.kind == RowKind::kWingman)
    planning_.wingmanAmmoPct = pct;
  else
    s_.roster.SetMemberAmmoPct(row.member, pct);
}

void PlanningRoom::SetLoadoutOf(const Row& row, int16_t loadout) {
  if (row.kind == RowKind::kPlayer)
    s_.planner.ChoosePlayerLoadout(loadout);
  else if (row.kind == RowKind::kWingman)
    s_.planner.ChooseWingmanLoadout(loadout);
  else
    s_.planner.ChooseMemberLoadout(row.member, loadout);
}

void PlanningRoom::StepFuelOf(int r, int by) {
  if (r >= RowsShown()) return;
  const Row& row = rows_[static_cast<std::size_t>(r)];
  const auto fuel = static_cast<int16_t>(StepFuel(FuelOf(row), by));
  SetFuelOf(row, fuel);
  Fuel[r]->setText(QString::number(fuel));
  Range[r]->setText(QString::number(RangeOnFuel(s_.squadron.Squadron().GPlayerCraftRange, fuel)));
  if (r == 0) Summary();
}

void PlanningRoom::StepAmmoOf(int r, int by) {
  if (r >= RowsShown()) return;
  const Row& row = rows_[static_cast<std::size_t>(r)];
  const auto ammo = static_cast<int16_t>(StepAmmo(AmmoOf(row), by));
  SetAmmoOf(row, ammo);
  Ammo[r]->setText(QString::number(ammo));
  if (r == 0) Summary();
}

void PlanningRoom::StepLoadout(int r) {
  if (r >= RowsShown()) return;
  Row& row = rows_[static_cast<std::size_t>(r)];
  int16_t loadout = LoadoutOf(row);
  NextLoadout(row.table, loadout, row.loadout);
  SetLoadoutOf(row, loadout);
  if (r != 0) {
    Loadout[r]->setText(Q(row.loadout.label));
    return;
  }
  Loadout[r]->setText(Q(CaptionedLine(PlayerLoadoutLabel(s_.squadron, row.table, row.loadout.position),
                                      ctx_.shell.Shell().GPlayerNation)));
  Summary();
}

void PlanningRoom::Summary() {
  const std::string line =
      UpdateLoadoutSummary(s_.squadron, s_.planner, s_.pilot, rows_.front().loadout.position);
  if (summaryChanged) summaryChanged(line);
}

void PlanningRoom::ShowFormation() {
  const ShellVars& shell = ctx_.shell;
  forms::ShowPictureOrWord(ctx_, Formation,
                           shell.Shell().GCampaignDataPath + "Nations\\Formations\\" +
                               shell.Shell().GPlayerNation + "_" + settings_.Vars().GPlayerFormationType +
                               ".bmp",
                           "Formation");
  FormationType->setText(Q(settings_.Vars().GPlayerFormationType));
}

void PlanningRoom::ShowIncendiary() {
  const bool loaded = s_.campaign.Campaign().GIncendiaryAmmo == -1;
  Button("IncendiaryOn")->SetOffered(loaded);
  Button("IncendiaryOff")->SetOffered(!loaded);
}

void PlanningRoom::ClickSound() { RoomClick(ctx_, s_.screen, s_.squadron); }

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
