#include "manager/squadrons/PlanningRoom.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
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

PlanningRoom::PlanningRoom(AppContext& ctx, shell::SettingsVars& settings, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), ctx_(ctx), settings_(settings) {
  setObjectName("VRTSquadPlanningRoom");
  setWindowTitle("Planning Room");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  Formation = forms::MakePicture(this, "Formation", 640, 100, 340, 260);
  FormationType = Chalk(this, "FormationType", {700, 370, 220, 26});
  Heading = Chalk(this, "Heading", {40, 90, 560, 28}, 14);
  RecommendedLoadout = Chalk(this, "RecommendedLoadout", {40, 440, 560, 90}, 10);
  Chalk(this, "Label", {40, 130, 200, 24}, 10)->setText("Aircraft");
  Chalk(this, "Label", {250, 130, 70, 24}, 10)->setText("Fuel %");
  Chalk(this, "Label", {360, 130, 70, 24}, 10)->setText("Ammo %");
  Chalk(this, "Label", {470, 130, 80, 24}, 10)->setText("Range");
  Aircraft = Chalk(this, "Aircraft", {40, 160, 200, 26});
  Fuel = Chalk(this, "Fuel", {250, 160, 50, 26});
  Ammo = Chalk(this, "Ammo", {360, 160, 50, 26});
  Range = Chalk(this, "Range", {470, 160, 80, 26});
  Crew = Chalk(this, "Crew", {40, 190, 300, 26}, 10);
  buttons_.clickSound = [this] { ClickSound(); };
  GlobalVars& g = ctx_.g;
  auto fuel = [this, &g](int by) {
    g.GFlightFuelPct = static_cast<int16_t>(StepFuel(g.GFlightFuelPct, by));
    ShowPlayerRow();
  };
  auto ammo = [this, &g](int by) {
    g.GFlightAmmoPct = static_cast<int16_t>(StepAmmo(g.GFlightAmmoPct, by));
    ShowPlayerRow();
  };
  buttons_.Add(this, "FuelDown", "-", {300, 158, 26, 30})->clicked = [fuel] { fuel(-5); };
  buttons_.Add(this, "FuelUp", "+", {328, 158, 26, 30})->clicked = [fuel] { fuel(5); };
  buttons_.Add(this, "AmmoDown", "-", {410, 158, 26, 30})->clicked = [ammo] { ammo(-5); };
  buttons_.Add(this, "AmmoUp", "+", {438, 158, 26, 30})->clicked = [ammo] { ammo(5); };
  buttons_.Add(this, "FormationChange", ">", {640, 366, 50, 34})->clicked = [this] {
    settings_.GPlayerFormationType = NextFormation(settings_.GPlayerFormationType);
    ShowFormation();
  };
  buttons_.Add(this, "IncendiaryOn", "Incendiary: On", {40, 560, 200, 40})->clicked = [this] {
    ctx_.g.GIncendiaryAmmo = 0;
    ShowIncendiary();
  };
  buttons_.Add(this, "IncendiaryOff", "Incendiary: Off", {40, 560, 200, 40})->clicked = [this] {
    ctx_.g.GIncendiaryAmmo = -1;
    ShowIncendiary();
  };
  buttons_.Add(this, "Back", "Back", {30, 696, 186, 64})->clicked = [this] {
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
  RecommendedLoadout->setText(
      runtime::ContainsNoCase(g.GRecommendedLoadout, "None")
          ? Q(h + "\n No extra loadout is required for this sortie")
          : Q(h + "\n The Armament Officer recommends the following: \n" + g.GRecommendedLoadout));
  Heading->setText(german ? "Ladung und Treibstoff (Player Flight)" : "Loadouts and Fuel (Player Flight)");
  ShowPlayerRow();
  ShowFormation();
  ShowIncendiary();
}

void PlanningRoom::ShowPlayerRow() {
  const GlobalVars& g = ctx_.g;
  Aircraft->setText(Q(g.GCraftFriendlyName));
  Fuel->setText(QString::number(g.GFlightFuelPct));
  Ammo->setText(QString::number(g.GFlightAmmoPct));
  Crew->setText(Q(g.GPlayerFirstName + " " + g.GPlayerLastName));
  Range->setText(QString::number(RangeOnFuel(g.GPlayerCraftRange, g.GFlightFuelPct)));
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
