#include "manager/app/PilotsWiring.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "manager/app/ScreenReads.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/pilots/CampaignDialogueBox.h"
#include "manager/pilots/DossierBook.h"
#include "manager/shell/forms/MenuActions.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::app {

PilotsWiring::PilotsWiring(AppContext& ctx, shell::WorkshopSettings& settings, forms::MenuActions& menu,
                           QWidget* parent)
    : ctx_(ctx), settings_(settings), menu_(menu), parent_(parent) {}

PilotsWiring::~PilotsWiring() = default;

void PilotsWiring::OpenBook(QWidget* under) {
  book_ = std::make_unique<pilots::DossierBook>(ctx_, BookStateOf(WholeState::Of(ctx_)), *this);
  book_->backToMenu = [this, under] {
    if (under) under->show();
    // The book goes once its click handler has returned.
    QTimer::singleShot(0, book_.get(), [this] { book_.reset(); });
    book_->hide();
  };
  book_->show();
}

void PilotsWiring::ShowBook(QWidget* menu) {
  OpenBook(menu);
  book_->PilotStatsMode("select");
  if (menu && book_ && book_->isVisible()) menu->hide();
}

void PilotsWiring::ShowBookAt(pilots::Spread spread, QWidget* hub) {
  OpenBook(hub);
  book_->raise();
  book_->OpenAt(spread);
}

void PilotsWiring::StartEnlistment() { Fire(startEnlistment); }

void PilotsWiring::SaveCampaignSettings(bool started) {
  settings_.SetCampaignStarted(started);
  (void)settings_.WriteCampaignKeys();
}

void PilotsWiring::ResetPreviousCampaign() {
  settings_.SetCampaignStarted(false);
  settings_.ForgetNextFlightTime();
  Fire(resetPreviousCampaign);
}

// Called from inside the enlistment form's click: the book (and the form with it) goes, and the
// campaign is entered, once that click has returned.
// A pilot dated where no campaign period is installed was told so by his activation's staging: he
// is left at the menu, not told again by an entry that cannot go on.
void PilotsWiring::EnterCampaign() {
  if (book_) book_->hide();
  QObject* context = parent_ ? static_cast<QObject*>(parent_) : QCoreApplication::instance();
  QTimer::singleShot(0, context, [this] {
    book_.reset();
    if (missiongen::PeriodInstalled(ctx_)) {
      menu_.Campaigns_Click();
    } else if (parent_) {
      parent_->show();
    }
  });
}

void PilotsWiring::ShowDialogue(const std::string& heading, const std::string& text,
                                const std::string& photo) {
  // A deliberate no-op sheet: the pilots' screens' notices (help, a rejection, the active pilot)
  // allocate no machine, so no Details asks for one.
  pilots::CampaignDialogueService box(ctx_, DialogueStateOf(WholeState::Of(ctx_)), parent_,
                                      [](const std::string&, const std::string&) {});
  if (box.DisplayDialogueData(heading, text, "", photo, 0, "")) box.ShowModal();
}

}  // namespace drav::app
