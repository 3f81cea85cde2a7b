#include "manager/squadrons/Workshops.h"

#include <algorithm>

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/base/InfoPrompts.h"
#include "manager/base/RequiredHook.h"
#include "manager/base/SquadronEmblem.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/RoomPieces.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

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

Workshops::Workshops(AppContext& ctx, ScreenVars& screen, SquadronStateVars& squadron, PilotVars& pilot,
                     std::function<void()> closed, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool),
      closed_(Required(std::move(closed), "Workshops: closed")),
      ctx_(ctx),
      screen_(screen),
      squadron_(squadron),
      allocation_(squadron, pilot, ctx.shell) {
  setObjectName("VRTWorkshops");
  setWindowTitle("Workshops");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  Banner = forms::MakePicture(this, "Banner", 3, 11, 1019, 37);
  Heading = new QLabel(this);
  Heading->setObjectName("Heading");
  Heading->setGeometry(262, 21, 417, 25);
  QFont heading("Arial");
  heading.setPointSizeF(9.75);
  heading.setBold(true);
  Heading->setFont(heading);
  Heading->setAlignment(Qt::AlignCenter);
  Heading->setStyleSheet("color: rgb(224, 224, 224); background: transparent;");
  SquadronEmblem = forms::MakePicture(this, "SquadronEmblem", 65, 62, 99, 117);
  forms::KeepShape(SquadronEmblem);
  for (int p = 0; p < kProfiles; ++p) {
    // Two columns of five.
    static constexpr int kRowTops[5] = {99, 204, 310, 415, 521};
    const int column = p / 5;
    const int x = column == 0 ? 169 : 334, y = kRowTops[p % 5];
    CraftHighlights[p] = new QWidget(this);
    CraftHighlights[p]->setGeometry(x - 5, y - 4, 158, 79);
    CraftHighlights[p]->setObjectName("CraftHighlight");
    CraftHighlights[p]->setAttribute(Qt::WA_StyledBackground);
    CraftHighlights[p]->setStyleSheet(
        "#CraftHighlight { border: 3px solid rgb(225, 199, 128); border-radius: 8px; background: "
        "transparent; }");
    CraftHighlights[p]->setAttribute(Qt::WA_TransparentForMouseEvents);
    CraftHighlights[p]->hide();
    CraftIcons[p] = forms::MakePicture(this, "CraftIcon", x, y, 147, 71);
    forms::KeepShape(CraftIcons[p]);
    CraftIcons[p]->setMouseTracking(true);
    CraftIcons[p]->installEventFilter(this);
    CraftIcons[p]->hide();
    CraftNames[p] = Caption(this, "CraftName", {column == 0 ? 154 : 307, y + 73, 194, 25}, Qt::AlignHCenter);
  }
  RepairList = Caption(this, "RepairList", {490, 98, 167, 245}, Qt::AlignHCenter);
  RepairList->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  OrdersText = Caption(this, "OrdersText", {717, 540, 236, 73}, Qt::AlignHCenter);
  OrdersText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  for (int r = 0; r < 27; ++r) {
    const int y = r <= 20 ? 98 + 12 * r : 98 + 12 * 20 + 11 * (r - 20);
    pilots_.push_back(Caption(this, "Pilot", {655, y, 236, 16}, Qt::AlignRight));
    QLabel* craft = Caption(this, "Aircraft", {893, y, 110, 16}, Qt::AlignLeft);
    craft->setMouseTracking(true);
    craft->installEventFilter(this);
    aircraft_.push_back(craft);
  }
  Note = Caption(this, "Note", {655, 98, 348, 16}, Qt::AlignLeft);
  buttons_.clickSound = [this] { ClickSound(); };
  buttons_.Add(this, "Back", "Back", {30, 696, 186, 64})->clicked = [this] {
    hide();
    closed_();
  };
  forms::StandardLayout(this, screen_);
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

forms::PictureButton* Workshops::Button(const QString& name) const { return ButtonNamed(buttons_, name); }

void Workshops::Load() {
  const ShellVars& shell = ctx_.shell;
  const SquadronStateVars& sq = squadron_;
  if (!shell.Shell().GPlayerNation.empty()) {
    const std::string banner =
        shell.Shell().GCampaignDataPath + "Nations\\" + shell.Shell().GPlayerNation + " Blank banner.bmp";
    if (ctx_.files.FileExists(banner))
      forms::ShowPictureOrWord(ctx_, Banner, banner, "Banner");
    else
      ctx_.dialogs->MsgBox("Display Player Nation Images Warning: File Missing: " + banner);
  }
  const std::string emblem = PlayerSquadronEmblemPath(ctx_, sq);
  if (emblem.empty())
    ctx_.dialogs->MsgBox(EmblemMissingText(ctx_));
  else
    forms::ShowPictureOrWord(ctx_, SquadronEmblem, emblem, "Emblem");
  Heading->setText(Q("Inventory and Workshops " + sq.Squadron().GSquadronDisplayName + " "));
  ShowInventory();
  ShowAllocations();
  squadron_.NoSlotChanges();
  Explain();
}

void Workshops::Explain() {
  if (!(explain_ ? explain_() : ExplainOnceMore(ownPrompts_))) return;
  ClickSound();
  ctx_.dialogs->ShowMessage(
      dialogs::DialogKind::kMessageLarge,
      "You can now manually assign and manage aircraft Allocations to your Squadron Pilots and yourself from "
      "the "
      "pool of aircraft available, by clicking on the aircraft type next to each pilot in the Allocation "
      "column "
      "in the Campaign Workshops/Inventory GUI.\r\n In this way you can allocate aircraft to Pilots that "
      "might be "
      "'Grounded' due to lack of machines or if their machines are in for Repair!\r\nNote that you cannot "
      "change "
      "assignments of Historical Aces and Historical Pilots!\r\nAssignments remain in place until you either "
      "change them or the aircraft allocated is no longer available to the Squadron, i.e. when they are sent "
      "back "
      "as redundant or out of date.");
}

// The type's profile (or the blank profile) at picture p; false when neither picture exists.
bool Workshops::ShowType(int& p, const std::string& model, const std::string& caption) {
  const std::string& data = ctx_.shell.Shell().GCampaignDataPath;
  std::string picture = data + "Profiles\\" + model + "_M.jpg";
  if (!ctx_.files.FileExists(picture)) picture = data + "Profiles\\blank_profile.jpg";
  if (!ctx_.files.FileExists(picture)) return false;
  forms::ShowPictureOrWord(ctx_, CraftIcons[p], picture, "Profile");
  CraftIcons[p]->show();
  CraftNames[p]->setText(Q(caption));
  CraftNames[p]->show();
  models_[static_cast<std::size_t>(p)] = model;
  ++p;
  return true;
}

void Workshops::ShowInventory() {
  const ShellVars& shell = ctx_.shell;
  const SquadronStateVars& sq = squadron_;
  for (int p = 0; p < kProfiles; ++p) {
    CraftIcons[p]->hide();
    CraftNames[p]->hide();
    CraftHighlights[p]->hide();
    models_[static_cast<std::size_t>(p)].clear();
  }
  RepairList->setText("No Machines For Repair");
  RepairList->show();
  OrdersText->setText("Machines On Order:");
  OrdersText->show();
  int p = 0;
  for (int s = 1; s <= 3 && p < kProfiles; ++s) {
    const auto u = static_cast<std::size_t>(s);
    // GSlotActive is the slot's in-use flag; the counts are the squadron's stock.
    const int active = sq.Squadron().GSquadronCraftCount[s], reserve = sq.Squadron().GSquadronReserveCount[s];
    if (sq.Squadron().GSlotActive[u] != -1 || (active <= 0 && reserve <= 0)) continue;
    const std::string& name = sq.Squadron().GSlotCraftFriendlyName[u];
    std::string caption =
        active > 0 ? std::to_string(active) + " x " + name : std::to_string(reserve) + " x " + name;
    if (active > 0 && reserve > 0) caption += " and " + std::to_string(reserve) + " in Res.";
    if (active <= 0) caption += " in Res.";
    if (!ShowType(p, sq.Squadron().GSquadronCraftSlots[u], caption)) return;
  }
  for (std::size_t s = 1; s <= 3 && p < kProfiles; ++s)
    if (sq.Squadron().GAceSlotCraftCount[s] > 0 &&
        !ShowType(p, sq.Squadron().GSlotCraftNames[s],
                  std::to_string(sq.Squadron().GAceSlotCraftCount[s]) + " x " +
                      sq.Squadron().GAceSlotCraftFriendlyName[s]))
      return;
  const auto others = static_cast<std::size_t>(std::clamp<int>(sq.Squadron().GOtherAceCraftNum, 0, 10));
  for (std::size_t i = 1; i <= others && p < kProfiles; ++i)
    if (!ShowType(p, sq.Squadron().GOtherAceCraftModel[i],
                  std::to_string(sq.Squadron().GOtherAceCraftCount[i]) + " x " +
                      sq.Squadron().GOtherAceCraftName[i]))
      return;

  // The repair and order lines name each type as the nation's aircraft file does; a list that
  // cannot be made keeps the first texts.
  evaluation::AircraftNames names(ctx_);
  auto displayName = [&](std::string model, std::string& out) {
    evaluation::CraftNameLookup craft = names.Lookup(shell.Shell().GPlayerNation, model, sq);
    if (!craft.ok) return false;
    out = std::move(craft.display);
    return true;
  };
  std::string repairs;
  if (sq.Squadron().GRepairCraftCount < 1) {
    repairs = "No Machines In Repair";
  } else {
    const auto days = runtime::Split(sq.Squadron().GRepairTimers, ";");
    const long count = std::min<long>(sq.Squadron().GRepairCraftCount, sq.kRepairListSize);
    for (long i = 1; i <= count; ++i) {
      std::string name;
      if (!displayName(sq.Squadron().GRepairCraftList[i], name)) return;
      std::string left;
      if (!sq.Squadron().GRepairTimers.empty()) {
        const auto at = static_cast<std::size_t>(i - 1);
        const auto d = at < days.size() ? runtime::TryCInt(days[at]) : std::nullopt;
        if (!d) return;
        left = std::to_string(*d) + " Days";
      }
      repairs += name + " : " + left + "\r\n";
    }
  }
  std::string orders;
  if (sq.Squadron().GSlotCraftOnOrder[1] < 1 && sq.Squadron().GSlotCraftOnOrder[2] < 1 &&
      sq.Squadron().GSlotCraftOnOrder[3] < 1) {
    orders = "No Machines On Order";
  } else {
    orders = "Machines On Order:\r\n";
    for (std::size_t s = 1; s <= 3; ++s) {
      if (sq.Squadron().GSlotCraftOnOrder[s] <= 0) continue;
      std::string name;
      if (!displayName(sq.Squadron().GSquadronCraftSlots[s], name)) return;
      orders += std::to_string(sq.Squadron().GSlotCraftOnOrder[s]) + " x " + name + "\r\n";
    }
  }
  RepairList->setText(Q(runtime::Replace(repairs, "\r\n", "\n")));
  OrdersText->setText(Q(runtime::Replace(orders, "\r\n", "\n")));
}

void Workshops::ShowAllocations() {
  rows_ = allocation_.Build();
  for (std::size_t r = 0; r < pilots_.size(); ++r) {
    pilots_[r]->hide();
    aircraft_[r]->hide();
  }
  Note->hide();
  for (std::size_t r = 0; r < rows_.size() && r < pilots_.size(); ++r) {
    // The note leaves one empty row before it and runs across both columns.
    const bool note = rows_[r].kind == AllocationRow::Kind::kNote;
    const std::size_t at = note ? r + 1 : r;
    if (at >= pilots_.size()) break;
    if (note) {
      Note->setGeometry(pilots_[at]->geometry().united(aircraft_[at]->geometry()));
      Note->setText(Q(rows_[r].name));
      Note->show();
      continue;
    }
    pilots_[at]->setText(Q(rows_[r].name));
    pilots_[at]->show();
    if (!rows_[r].clickable && rows_[r].craft.empty()) continue;
    aircraft_[at]->setText(Q(rows_[r].craft));
    aircraft_[at]->setEnabled(rows_[r].clickable);
    aircraft_[at]->show();
  }
}

bool Workshops::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  const auto icon = std::find(std::begin(CraftIcons), std::end(CraftIcons), label);
  if (icon != std::end(CraftIcons)) {
    const auto p = static_cast<std::size_t>(icon - std::begin(CraftIcons));
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
      CraftHighlights[p]->show();
      return true;  // the backdrop's move would put it out again
    } else if (event->type() == QEvent::MouseButtonRelease && !models_[p].empty()) {
      ShowAircraftSheet(models_[p]);
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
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

void Workshops::ShowAircraftSheet(const std::string& model) {
  ClickSound();
  if (showAircraftSheet) {
    showAircraftSheet(ctx_.shell.Shell().GPlayerNation, model);
    return;
  }
  if (sheet_) sheet_->close();
  auto* sheet = new pilots::AircraftSheet(ctx_, screen_, squadron_, pilots::ClosesNothingUnder(), this);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->ShowAircraftStats(ctx_.shell.Shell().GPlayerNation, model);
  sheet_ = sheet;
  if (sheet->Logic().View().open) sheet->show();
}

void Workshops::ClickSound() { RoomClick(ctx_, screen_, squadron_); }

void Workshops::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  buttons_.PutOutAll();
  for (QWidget* h : CraftHighlights) h->hide();
  for (QLabel* a : aircraft_) a->setStyleSheet(kGrey);
}

void Workshops::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), QColor(22, 20, 18));
}

}  // namespace drav::squadrons
