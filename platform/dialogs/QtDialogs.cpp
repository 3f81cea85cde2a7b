#include "platform/dialogs/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "platform/files/Win1252.h"

namespace drav::dialogs {

using files::fromQString;
using files::toQString;

namespace {

// The boxes carry the program's name in their title, as the toolkit's boxes did.
QString titleOr(const std::string& title) {
  return title.empty() ? QApplication::applicationName() : toQString(title);
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}
QtDialogs::~QtDialogs() = default;

MsgResult QtDialogs::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
  QMessageBox box(parent_);
  box.setText(toQString(text));
  box.setWindowTitle(titleOr(title));
  switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
  }
}

DialogAnswer QtDialogs::showMessage(DialogKind kind, const std::string& text) {
  QMessageBox box(parent_);
  box.setText(toQString(text));
  box.setWindowTitle(QApplication::applicationName());
  box.setStandardButtons(kind == DialogKind::MessageLarge ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Cancel ? DialogAnswer::cancel() : DialogAnswer::yes();
}

DialogAnswer QtDialogs::confirm(const std::string& text) {
  QMessageBox box(parent_);
  box.setText(toQString(text));
  box.setWindowTitle(QApplication::applicationName());
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes: return DialogAnswer::yes();
    case QMessageBox::No: return DialogAnswer::no();
    default: return DialogAnswer::cancel();
  }
}

DialogAnswer QtDialogs::dataInput(const std::string& text, const std::string& defaultData) {
  bool ok = false;
  const QString typed = QInputDialog::getText(parent_, QApplication::applicationName(), toQString(text),
                                              QLineEdit::Normal, toQString(defaultData), &ok);
  return ok ? DialogAnswer::input(fromQString(typed)) : DialogAnswer::cancel();
}

DialogAnswer QtDialogs::listSelect(const std::string& text, const std::vector<std::string>& entries) {
  QStringList items;
  for (const auto& e : entries) items << toQString(e);
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent_, QApplication::applicationName(), toQString(text), items, 0, false, &ok);
  if (!ok) return DialogAnswer::cancel();
  return DialogAnswer::choose(static_cast<int>(items.indexOf(chosen)));
}

void QtDialogs::showBusy(const std::string& text) {
  if (!busy_) {
    busy_ = std::make_unique<QLabel>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    busy_->setAlignment(Qt::AlignCenter);
    busy_->setMinimumSize(480, 80);
  }
  busy_->setText(toQString(text));
  if (!busy_->isVisible()) QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_->show();
  QApplication::processEvents();
}

void QtDialogs::closeBusy() {
  if (busy_ && busy_->isVisible()) {
    busy_->hide();
    QApplication::restoreOverrideCursor();
  }
}

void QtDialogs::showWait(const std::string& text) {
  if (!wait_) {
    wait_ = std::make_unique<QLabel>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    wait_->setAlignment(Qt::AlignCenter);
    wait_->setMinimumSize(480, 120);
  }
  wait_->setText(toQString(text));
  wait_->show();
  QApplication::processEvents();
}

void QtDialogs::closeWait() {
  if (wait_) wait_->hide();
}

}  // namespace drav::dialogs
