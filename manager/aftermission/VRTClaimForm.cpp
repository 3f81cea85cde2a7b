// The victory claim form's view.

#include "manager/aftermission/VRTClaimForm.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "manager/aftermission/ScreenParts.h"
#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::aftermission {

namespace {

constexpr int kLineTops[kClaimLines] = {304, 335, 367, 398, 430, 461, 492, 524};
const QColor kInk(0x00, 0x00, 0x40);  // the report's dark blue ink

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Boxed(QWidget* w) {
  QFont font("Arial");
  font.setPointSizeF(9.75);
  font.setItalic(true);
  w->setFont(font);
  w->setStyleSheet("background: #ECE6D2; color: #000040;");
}

}  // namespace

VRTClaimForm::VRTClaimForm(AppContext& ctx, ScreenVars& screen, ClaimFormLogic& logic, QWidget* parent)
    : forms::ReleasedWhileHidden<QDialog>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      screen_(screen),
      logic_(logic) {
  setObjectName("VRTClaimForm");
  resize(forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  setStyleSheet("QDialog { background: rgb(30, 24, 18); }");
  Desk = forms::MakePicture(this, "Desk", 0, 0, 1024, 768);
  // The report's sheet ends where the button bar begins.
  ClaimForm = forms::MakePicture(this, "ClaimForm", 107, 15, 788, 707);
  // The form's name over its date, both inside the title box the report prints for them.
  FormName =
      MakeLabel(this, "FormName", {262, 130, 600, 24}, {"Arial", 14.25, false, false, kInk, Qt::AlignCenter});
  FormName->setText("Action Report Form ");
  FormDate =
      MakeLabel(this, "FormDate", {262, 153, 600, 20}, {"Arial", 12, false, false, kInk, Qt::AlignCenter});
  IntroText = MakeLabel(this, "IntroText", {153, 177, 640, 53}, {"Arial", 9, false, false, kInk});
  Squadronmembersname = new QComboBox(this);
  Squadronmembersname->setObjectName("Squadronmembersname");
  Squadronmembersname->setGeometry(151, 231, 430, 24);
  Boxed(Squadronmembersname);
  Squadronmembersname->hide();
  for (int k = 0; k < kClaimLines; ++k) {
    const int top = kLineTops[k];
    QLineEdit* q = Quantity[static_cast<std::size_t>(k)] = new QLineEdit(QString::number(k + 1), this);
    q->setObjectName(QString("Quantity%1").arg(k + 1));
    q->setGeometry(116, top, 24, 24);
    q->setAlignment(Qt::AlignCenter);
    q->setReadOnly(true);
    q->setEnabled(k == 0);
    Boxed(q);
    QComboBox* c = CraftList[static_cast<std::size_t>(k)] = new QComboBox(this);
    c->setObjectName(QString("CraftList%1").arg(k + 1));
    c->setGeometry(166, top, 191, 24);
    c->setToolTip("Select Craft Type");
    Boxed(c);
    QLineEdit* d = ClaimComment[static_cast<std::size_t>(k)] = new QLineEdit(this);
    d->setObjectName(QString("ClaimComment%1").arg(k + 1));
    d->setGeometry(384, top + 2, 491, 24);
    Boxed(d);
    connect(c, &QComboBox::activated, this, [this, k](int index) {
      logic_.PickCraft(k + 1, index);
      Sync();
    });
    connect(d, &QLineEdit::textEdited, this, [this, k](const QString& text) {
      logic_.SetComment(k + 1, text.toStdString());
      Sync();
    });
  }
  connect(Squadronmembersname, &QComboBox::activated, this,
          [this](int) { logic_.SetWitness(Squadronmembersname->currentData().toString().toStdString()); });
  OutroText = MakeLabel(this, "OutroText", {155, 558, 657, 135}, {"Arial", 9, false, false, kInk});
  ButtonBar = forms::MakePicture(this, "ButtonBar", 0, 722, 1021, 45);
  // The exit's faces: 186 x 64 at the smallest control scale, centred on the bar.
  Exits = AddLitPair(buttons_, this, ctx_, "Exits", "Exit", {11, 728, 93, 32}, "ClaimExit");
  buttons_.clickSound = [this] { forms::ShellSounds(ctx_, screen_).Click(); };
  Exits->sounds = false;  // the exit plays its own click once it runs
  Exits->clicked = [this] {
    forms::ShellSounds(ctx_, screen_).Click();
    logic_.Exit();
    Sync();
  };
  for (QWidget* w : std::initializer_list<QWidget*>{Desk, ClaimForm, OutroText, ButtonBar})
    w->installEventFilter(this);

  const std::string screens = ctx_.shell.Shell().GCampaignDataPath + kScreensFolder;
  LoadInto(ctx_, Desk, screens + "ClaimDesk.bmp");
  LoadInto(ctx_, ButtonBar, screens + "ClaimBar.bmp");
  forms::StandardLayout(this, screen_);
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

void VRTClaimForm::Fill() {
  const ClaimFormView& v = logic_.View();
  if (!LoadInto(ctx_, ClaimForm, v.picturePath))
    ctx_.runLog->WriteLine("!!Error setting Claimform data...form could not be processed!");
  FormName->setText(Q(v.formName));
  FormDate->setText(Q(v.formDate));
  IntroText->setText(ShownText(v.intro));
  OutroText->setText(ShownText(v.outro));
  QStringList entries;
  for (const std::string& e : v.entries) entries << Q(e);
  for (QComboBox* c : CraftList) {
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(-1);
  }
  Squadronmembersname->clear();
  // A German pilot reads the form's own words in German; the witness is kept as written.
  const std::string& nation = ctx_.shell.Shell().GPlayerNation;
  for (const std::string& w : v.witnesses) Squadronmembersname->addItem(Q(Captioned(w, nation)), Q(w));
  Squadronmembersname->setPlaceholderText(Q(Captioned(kWitnessPrompt, nation)));
  Squadronmembersname->setCurrentIndex(-1);
  Sync();
}

void VRTClaimForm::Sync() {
  syncing_ = true;
  const ClaimFormView& v = logic_.View();
  Squadronmembersname->setVisible(v.witnessShown);
  for (std::size_t k = 0; k < kClaimLines; ++k) {
    const ClaimLine& l = v.lines[k];
    CraftList[k]->setVisible(l.shown);
    CraftList[k]->setEnabled(l.enabled);
    if (CraftList[k]->currentIndex() != l.position) CraftList[k]->setCurrentIndex(l.position);
    ClaimComment[k]->setEnabled(l.commentEnabled);
    if (ClaimComment[k]->text() != Q(l.comment)) ClaimComment[k]->setText(Q(l.comment));
    Quantity[k]->setEnabled(l.enabled);
  }
  syncing_ = false;
  if (!v.open && isVisible()) done(QDialog::Accepted);
}

// Losing the focus runs the exit. Whether it is lost is judged once the change has settled, and
// the form's own lists (windows of their own while open) keep it.
void VRTClaimForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
  QTimer::singleShot(0, this, [this] {
    if (!isVisible() || QApplication::activePopupWidget() != nullptr) return;
    for (const QWidget* w = QApplication::activeWindow(); w != nullptr; w = w->parentWidget())
      if (w == this) return;
    logic_.FocusLost();
    Sync();
  });
}

bool VRTClaimForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) buttons_.PutOutAll();
  return QDialog::eventFilter(watched, event);
}

void VRTClaimForm::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  buttons_.PutOutAll();
}

void VRTClaimForm::keyPressEvent(QKeyEvent* event) {
  // Enter in a description does not close the form.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace drav::aftermission
