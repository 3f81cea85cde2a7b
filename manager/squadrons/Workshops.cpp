#include "manager/squadrons/Workshops.h"

#include <algorithm>

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/RoomPieces.h"

namespace drav::squadrons {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kGrey = "color: rgb(128, 128, 128); background: transparent;";
constexpr const char* kGold = "color: rgb(225, 199, 128); background: transparent;";

QLabel* Caption(QWidget* parent, const char* name, const QRect& r, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(r);
  QFont font("Palatino Linotype");
  font.setPointSizeF(6.75);
  font.setBold(true);
  font.setItalic(true);
  l->setFont(font);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setStyleSheet(kGrey);
  l->hide();
  return l;
}

}  // namespace

Workshops::Workshops(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), ctx_(ctx), allocation_(ctx.g) {
  setObjectName("VRTWorkshops");
  setWindowTitle("Workshops");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  SquadronEmblem = forms::MakePicture(this, "SquadronEmblem", 40, 80, 110, 126);
  for (int p = 0; p < kProfiles; ++p) {
    CraftIcons[p] = forms::MakePicture(this, "CraftIcon", 170, 90 + 140 * p, 260, 100);
    CraftNames[p] = Caption(this, "CraftName", {170, 192 + 140 * p, 260, 25}, Qt::AlignHCenter);
    CraftIcons[p]->hide();
  }
  RepairList = Caption(this, "RepairList", {40, 520, 380, 150}, Qt::AlignLeft);
  RepairList->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (int r = 0; r < 27; ++r) {
    pilots_.push_back(Caption(this, "Pilot", {450, 84 + 22 * r, 330, 20}, Qt::AlignRight));
    QLabel* craft = Caption(this, "Aircraft", {784, 84 + 22 * r, 220, 20}, Qt::AlignLeft);
    craft->setMouseTracking(true);
    craft->installEventFilter(this);
    aircraft_.push_back(craft);
  }
  buttons_.clickSound = [this] { ClickSound(); };
  buttons_.Add(this, "Back", "Back", {30, 696, 186, 64})->clicked = [this] {
    hide();
    if (closed) closed();
  };
  forms::StandardLayout(this, ctx_.g);
}

forms::PictureButton* Workshops::Button(const QString& name) const { return ButtonNamed(buttons_, name); }

void Workshops::Load() {
  const GlobalVars& g = ctx_.g;
  ctx_.g.GPlayerSlotChanged = 0;
  ctx_.g.GPilotSlotsChanged = 0;
  if (!g.GPlayerNation.empty())
    forms::ShowPictureOrWord(
        ctx_, Banner, g.GCampaignDataPath + "Nations\\" + g.GPlayerNation + " Blank banner.bmp", "Banner");
  forms::ShowPictureOrWord(
      ctx_, SquadronEmblem,
      SquadronEmblemPath(ctx_, g.GSquadronEmblem, g.GPlayerSquadron, g.GSquadronDisplayName, g.GPlayerNation),
      "Emblem");
  ShowInventory();
  ShowAllocations();
}

void Workshops::ShowInventory() {
  const GlobalVars& g = ctx_.g;
  int p = 0;
  for (int s = 1; s <= 3 && p < kProfiles; ++s) {
    const auto u = static_cast<std::size_t>(s);
    const int active = g.GSlotActive[u], reserve = g.GSquadronReserveCount[s];
    if (!SlotInUse(g, s) || (active <= 0 && reserve <= 0)) continue;
    const std::string& model = g.GSquadronCraftSlots[u];
    std::string picture = g.GCampaignDataPath + "Profiles\\" + model + "_M.jpg";
    if (!ctx_.files.FileExists(picture)) picture = g.GCampaignDataPath + "Profiles\\blank_profile.jpg";
    if (!ctx_.files.FileExists(picture)) break;
    const std::string& name = g.GSlotCraftFriendlyName[u];
    std::string caption =
        active > 0 ? std::to_string(active) + " x " + name : std::to_string(reserve) + " x " + name;
    if (active > 0 && reserve > 0) caption += " and " + std::to_string(reserve) + " in Res.";
    if (active <= 0) caption += " in Res.";
    forms::ShowPictureOrWord(ctx_, CraftIcons[p], picture, "Profile");
    CraftIcons[p]->show();
    CraftNames[p]->setText(Q(caption));
    CraftNames[p]->show();
    ++p;
  }
  RepairList->setText(g.GRepairCraftCount < 1 ? "No Machines In Repair"
                                              : QString::number(g.GRepairCraftCount) + " Machines In Repair");
  RepairList->show();
}

void Workshops::ShowAllocations() {
  rows_ = allocation_.Build();
  for (std::size_t r = 0; r < pilots_.size(); ++r) {
    pilots_[r]->hide();
    aircraft_[r]->hide();
  }
  for (std::size_t r = 0; r < rows_.size() && r < pilots_.size(); ++r) {
    // The note leaves one empty row before it.
    const std::size_t at = rows_[r].kind == AllocationRow::Kind::kNote ? r + 1 : r;
    if (at >= pilots_.size()) break;
    pilots_[at]->setText(Q(rows_[r].name));
    pilots_[at]->show();
    if (rows_[r].kind == AllocationRow::Kind::kNote || (!rows_[r].clickable && rows_[r].craft.empty()))
      continue;
    aircraft_[at]->setText(Q(rows_[r].craft));
    aircraft_[at]->setEnabled(rows_[r].clickable);
    aircraft_[at]->show();
  }
}

bool Workshops::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  const auto it = std::find(aircraft_.begin(), aircraft_.end(), label);
  if (it == aircraft_.end() || !label->isEnabled()) return QWidget::eventFilter(watched, event);
  const auto row = static_cast<std::size_t>(it - aircraft_.begin());
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    for (QLabel* a : aircraft_) a->setStyleSheet(a == label ? kGold : kGrey);
  } else if (event->type() == QEvent::MouseButtonRelease && row < rows_.size()) {
    const std::string text = allocation_.Click(rows_[row]);
    if (!text.empty()) {
      ClickSound();
      label->setText(Q(text));
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Workshops::ClickSound() { RoomClick(ctx_); }

void Workshops::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  buttons_.PutOutAll();
  for (QLabel* a : aircraft_) a->setStyleSheet(kGrey);
}

void Workshops::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), QColor(22, 20, 18));
}

}  // namespace drav::squadrons
