#include "platform/dialogs/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "platform/files/Win1252.h"

namespace drav::dialogs {

using files::FromQString;
using files::ToQString;

namespace {

// The boxes carry the program's name in their title, as the toolkit's boxes did.
QString TitleOr(const std::string& title) {
  return title.empty() ? QApplication::applicationName() : ToQString(title);
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}
QtDialogs::~QtDialogs() = default;

MsgResult QtDialogs::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                            const std::string& title) {
  QMessageBox box(parent_);
  // A box closing never ends the program, even over a screen that does not count as its window.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  box.setText(ToQString(text));
  box.setWindowTitle(TitleOr(title));
  switch (icon) {
    case MsgIcon::kNone:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MsgIcon::kCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::kExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::kQuestion:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (buttons) {
    case MsgButtons::kOk:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::kOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::kYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgResult::kYes;
    case QMessageBox::No:
      return MsgResult::kNo;
    case QMessageBox::Cancel:
      return MsgResult::kCancel;
    default:
      return buttons == MsgButtons::kYesNo ? MsgResult::kNo : MsgResult::kOk;
  }
}

DialogAnswer QtDialogs::ShowMessage(DialogKind kind, const std::string& text) {
  QMessageBox box(parent_);
  // A box closing never ends the program, even over a screen that does not count as its window.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  box.setText(ToQString(text));
  box.setWindowTitle(QApplication::applicationName());
  box.setStandardButtons(kind == DialogKind::kMessageLarge ? QMessageBox::Ok
                                                           : QMessageBox::Ok | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Cancel ? DialogAnswer::Cancel() : DialogAnswer::Yes();
}

DialogAnswer QtDialogs::Confirm(const std::string& text) {
  QMessageBox box(parent_);
  // A box closing never ends the program, even over a screen that does not count as its window.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  box.setText(ToQString(text));
  box.setWindowTitle(QApplication::applicationName());
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return DialogAnswer::Yes();
    case QMessageBox::No:
      return DialogAnswer::No();
    default:
      return DialogAnswer::Cancel();
  }
}

DialogAnswer QtDialogs::DataInput(const std::string& text, const std::string& defaultData) {
  bool ok = false;
  const QString typed = QInputDialog::getText(parent_, QApplication::applicationName(), ToQString(text),
                                              QLineEdit::Normal, ToQString(defaultData), &ok);
  return ok ? DialogAnswer::Input(FromQString(typed)) : DialogAnswer::Cancel();
}

DialogAnswer QtDialogs::ListSelect(const std::string& text, const std::vector<std::string>& entries) {
  QStringList items;
  for (const auto& e : entries) items << ToQString(e);
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent_, QApplication::applicationName(), ToQString(text), items, 0, false, &ok);
  if (!ok) return DialogAnswer::Cancel();
  return DialogAnswer::Choose(static_cast<int>(items.indexOf(chosen)));
}

void QtDialogs::ShowBusy(const std::string& text) {
  if (!busy_) {
    busy_ = std::make_unique<QLabel>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    busy_->setAlignment(Qt::AlignCenter);
    busy_->setMinimumSize(480, 80);
  }
  busyText_ = text;
  ShowBusyText();
  if (!busy_->isVisible()) QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_->show();
  QApplication::processEvents();
}

void QtDialogs::ShowBusyText() {
  if (!busy_) return;
  QString shown = ToQString(busyText_);
  if (steps_ > 0) shown += "\n" + ToQString(BusyStepText(step_, steps_));
  busy_->setText(shown);
}

void QtDialogs::ShowBusyStep(int step, int steps) {
  step_ = step;
  steps_ = steps;
  ShowBusyText();
}

void QtDialogs::EndBusySteps() { ShowBusyStep(0, 0); }

void QtDialogs::CloseBusy() {
  if (busy_ && busy_->isVisible()) {
    busy_->hide();
    QApplication::restoreOverrideCursor();
  }
}

void QtDialogs::ShowWait(const std::string& text) {
  if (!wait_) {
    wait_ = std::make_unique<QLabel>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    wait_->setAlignment(Qt::AlignCenter);
    wait_->setMinimumSize(480, 120);
  }
  wait_->setText(ToQString(text));
  wait_->show();
  QApplication::processEvents();
}

void QtDialogs::CloseWait() {
  if (wait_) wait_->hide();
}

}  // namespace drav::dialogs
