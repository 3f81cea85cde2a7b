#include "manager/shell/forms/WindowStyle.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace drav::forms {

namespace {
constexpr const char* kSizableProperty = "dravSizable";
}

void clsStyle::SetClient(QWidget* client) {
  if (client_ != nullptr) client_->removeEventFilter(this);
  client_ = client;
  if (client_ != nullptr) client_->installEventFilter(this);
}

bool clsStyle::HasFlag(Qt::WindowType flag) const {
  return client_ != nullptr && (client_->windowFlags() & flag) == flag;
}

void clsStyle::SetFlag(Qt::WindowType flag, bool on) {
  if (client_ == nullptr) return;
  Qt::WindowFlags flags = client_->windowFlags() | Qt::CustomizeWindowHint;
  flags.setFlag(flag, on);
  const QRect geometry = client_->geometry();
  const bool visible = client_->isVisible();
  client_->setWindowFlags(flags);
  client_->setGeometry(geometry);
  if (visible) pRedraw();
}

void clsStyle::pRedraw() {
  // Changing the flags hides the window; showing it again recomputes the frame in place.
  if (client_ != nullptr) client_->show();
}

bool clsStyle::ControlBox() const { return HasFlag(Qt::WindowSystemMenuHint); }
void clsStyle::SetControlBox(bool on) { SetFlag(Qt::WindowSystemMenuHint, on); }
bool clsStyle::MaxButton() const { return HasFlag(Qt::WindowMaximizeButtonHint); }
void clsStyle::SetMaxButton(bool on) { SetFlag(Qt::WindowMaximizeButtonHint, on); }
bool clsStyle::MinButton() const { return HasFlag(Qt::WindowMinimizeButtonHint); }
void clsStyle::SetMinButton(bool on) { SetFlag(Qt::WindowMinimizeButtonHint, on); }
bool clsStyle::WhatsThisButton() const { return HasFlag(Qt::WindowContextHelpButtonHint); }
void clsStyle::SetWhatsThisButton(bool on) { SetFlag(Qt::WindowContextHelpButtonHint, on); }
bool clsStyle::TopMost() const { return HasFlag(Qt::WindowStaysOnTopHint); }
void clsStyle::SetTopMost(bool on) { SetFlag(Qt::WindowStaysOnTopHint, on); }

bool clsStyle::Titlebar() const { return HasFlag(Qt::WindowTitleHint) && !HasFlag(Qt::FramelessWindowHint); }
void clsStyle::SetTitlebar(bool on) {
  if (client_ == nullptr) return;
  Qt::WindowFlags flags = client_->windowFlags() | Qt::CustomizeWindowHint;
  flags.setFlag(Qt::FramelessWindowHint, !on);
  flags.setFlag(Qt::WindowTitleHint, on);
  if (!on) {
    // The window system keeps a title bar while any of its buttons is asked for.
    flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
               Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
  }
  const QRect geometry = client_->geometry();
  const bool visible = client_->isVisible();
  client_->setWindowFlags(flags);
  client_->setGeometry(geometry);
  if (visible) pRedraw();
}

bool clsStyle::ToolWindow() const { return client_ != nullptr && client_->windowType() == Qt::Tool; }
void clsStyle::SetToolWindow(bool on) {
  if (client_ == nullptr) return;
  Qt::WindowFlags flags = client_->windowFlags() & ~Qt::WindowType_Mask;
  flags |= on ? Qt::Tool : Qt::Window;
  const QRect geometry = client_->geometry();
  const bool visible = client_->isVisible();
  client_->setWindowFlags(flags);
  client_->setGeometry(geometry);
  if (visible) pRedraw();
}

bool clsStyle::Sizable() const {
  if (client_ == nullptr) return false;
  const QVariant v = client_->property(kSizableProperty);
  return v.isValid() ? v.toBool() : client_->minimumSize() != client_->maximumSize();
}

void clsStyle::SetSizable(bool on) {
  if (client_ == nullptr) return;
  client_->setProperty(kSizableProperty, on);
  if (on) {
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    client_->setFixedSize(client_->size());
  }
}

bool clsStyle::eventFilter(QObject* watched, QEvent* event) {
  if (watched != client_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    dragStarted_ = false;
    if (AutoDrag && mouse->button() == Qt::LeftButton && client_->windowHandle() != nullptr) {
      dragStarted_ = true;
      client_->windowHandle()->startSystemMove();
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (AutoSysMenu && mouse->button() == Qt::RightButton) {
      auto* menu = new QMenu(client_);
      menu->setAttribute(Qt::WA_DeleteOnClose);
      QWidget* client = client_;
      menu->addAction("Restore", client, [client] { client->showNormal(); });
      menu->addAction("Minimize", client, [client] { client->showMinimized(); });
      menu->addAction("Close", client, [client] { client->close(); });
      menu->popup(mouse->globalPosition().toPoint());
    }
  }
  return false;
}

std::vector<std::string> MonitorReport(const std::vector<MonitorInfo>& monitors) {
  std::vector<std::string> texts;
  int counter = 0;
  for (const MonitorInfo& m : monitors) {
    ++counter;
    texts.push_back("Monitor " + std::to_string(counter) + "'s resolution is " + std::to_string(m.width) +
                    "x" + std::to_string(m.height));
    if (m.primary) texts.push_back("Primary monitor = True");
    if (m.menuScreen) texts.push_back("Menu Screen is located on this monitor");
  }
  return texts;
}

std::vector<MonitorInfo> CurrentMonitors(const QWidget* menu) {
  std::vector<MonitorInfo> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QScreen* menuScreen = menu != nullptr ? menu->screen() : nullptr;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QSize size = screen->geometry().size();
    monitors.push_back({size.width(), size.height(), screen == primary, screen == menuScreen});
  }
  return monitors;
}

}  // namespace drav::forms
