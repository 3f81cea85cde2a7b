#pragma once
// Frame parts of one form's window switched on and off, the window held above others, dragging by
// the client area and the system menu; and the monitor report.

#include <string>
#include <vector>

#include <QObject>

class QWidget;

namespace drav::forms {

class clsStyle final : public QObject {
 public:
  clsStyle() = default;
  void SetClient(QWidget* client);
  QWidget* Client() const { return client_; }

  bool ControlBox() const;
  void SetControlBox(bool on);
  bool MaxButton() const;
  void SetMaxButton(bool on);
  bool MinButton() const;
  void SetMinButton(bool on);
  bool Sizable() const;
  void SetSizable(bool on);
  bool Titlebar() const;
  void SetTitlebar(bool on);
  bool ToolWindow() const;
  void SetToolWindow(bool on);
  bool WhatsThisButton() const;
  void SetWhatsThisButton(bool on);
  bool TopMost() const;
  void SetTopMost(bool on);

  bool AutoDrag = false;
  bool AutoSysMenu = false;
  // Whether a drag was started by the last left press (for tests).
  bool DragStarted() const { return dragStarted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetFlag(Qt::WindowType flag, bool on);
  bool HasFlag(Qt::WindowType flag) const;
  void pRedraw();
  QWidget* client_ = nullptr;
  bool dragStarted_ = false;
};

struct MonitorInfo {
  int width = 0;
  int height = 0;
  bool primary = false;
  bool menuScreen = false;  // nearest to the main menu's window
};
// The texts of the monitor report's message boxes, in order.
std::vector<std::string> MonitorReport(const std::vector<MonitorInfo>& monitors);
// The monitors of this machine; `menu` may be null.
std::vector<MonitorInfo> CurrentMonitors(const QWidget* menu);

}  // namespace drav::forms
