#include "manager/shell/forms/PictureButton.h"

#include <stdexcept>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/PlaceholderArt.h"

namespace drav::forms {

PictureButton::PictureButton(PictureButtonSet& set, QWidget* parent, const QString& name, const QString& word,
                             const QRect& rect)
    : set_(set) {
  unlit_ = new QLabel(parent);
  unlit_->setObjectName(name + "Button");
  lit_ = new QLabel(parent);
  lit_->setObjectName(name);
  for (QLabel* face : {unlit_, lit_}) {
    face->setMouseTracking(true);
    face->setScaledContents(true);
    face->installEventFilter(this);
  }
  MakeButtonFace(unlit_, word, false);
  MakeButtonFace(lit_, word, true);
  SetGeometry(rect);
  lit_->hide();
}

void PictureButton::SetPictures(const AppContext& ctx, const std::string& unlitPath,
                                const std::string& litPath) {
  const QPixmap unlit = LoadPicture(ctx, unlitPath), lit = LoadPicture(ctx, litPath);
  if (unlit.isNull() || lit.isNull()) return;
  unlit_->setStyleSheet({});
  lit_->setStyleSheet({});
  unlit_->setPixmap(unlit);
  lit_->setPixmap(lit);
}

void PictureButton::SetGeometry(const QRect& rect) {
  unlit_->setGeometry(rect);
  lit_->setGeometry(rect);
}

void PictureButton::SetOffered(bool offered) {
  offered_ = offered;
  unlit_->setVisible(offered);
  if (!offered) lit_->hide();
}

bool PictureButton::Offered() const { return offered_; }

void PictureButton::SetEnabled(bool enabled) {
  unlit_->setEnabled(enabled);
  if (!enabled) lit_->hide();
}

bool PictureButton::Enabled() const { return unlit_->isEnabled(); }
bool PictureButton::Lit() const { return offered_ && lit_->isVisible(); }

void PictureButton::Light() {
  set_.PutOutAll();
  if (!offered_ || !unlit_->isEnabled()) return;
  lit_->show();
  lit_->raise();
}

void PictureButton::PutOut() { lit_->hide(); }

bool PictureButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched == unlit_) {
    Light();
    return true;
  }
  // The pointer moving on over the lit face is the button's own: passed on, the screen under it
  // would put the button out before the click.
  if (event->type() == QEvent::MouseMove && watched == lit_) return true;
  if (event->type() == QEvent::MouseButtonRelease && watched == lit_) {
    const auto* me = static_cast<QMouseEvent*>(event);
    if (Lit() && lit_->rect().contains(me->position().toPoint())) {
      const bool left = me->button() == Qt::LeftButton;
      const bool other = me->button() == Qt::RightButton || me->button() == Qt::MiddleButton;
      if ((left || (other && otherClicked)) && sounds && set_.clickSound) set_.clickSound();
      if (left && clicked) clicked();
      if (other && otherClicked) otherClicked();
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

PictureButton* PictureButtonSet::Add(QWidget* parent, const QString& name, const QString& word,
                                     const QRect& rect) {
  buttons_.push_back(std::make_unique<PictureButton>(*this, parent, name, word, rect));
  return buttons_.back().get();
}

void PictureButtonSet::RefuseButtonsWithoutAnAction(const QString& screen) const {
  for (const auto& b : buttons_)
    if (!b->clicked)
      throw std::logic_error((screen + ": " + b->LitFace()->objectName()).toStdString() +
                             "'s clicked was not given");
}

void PictureButtonSet::PutOutAll() {
  for (const auto& b : buttons_) b->PutOut();
  if (alsoPutOut) alsoPutOut();
}

}  // namespace drav::forms
