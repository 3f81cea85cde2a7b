#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <filesystem>
#include <string>

#include "manager/shell/forms/ScreenVars.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

// One application object for every widget test of the program.
inline QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "forms_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() != nullptr ? nullptr : new QApplication(argc, argv);
  (void)app;
  return *static_cast<QApplication*>(QApplication::instance());
}

// The pointer moved onto the middle of `widget`, as a hover reaches it.
inline void MoveOver(QWidget* widget) {
  const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A scratch drive C:\ with the campaign data root "C:\Data\" and the screen variables.
struct FormsWorld {
  ScratchFolder scratch{"forms"};
  drav::TestAppContext t{scratch.Path()};
  drav::ScreenVars sv;

  FormsWorld() {
    EnsureApp();
    t.ctx.shell.SetInstallFolder("C:\\Install");
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    drav::ShellFieldsByHand(t.ctx.shell).GLogsPath = "C:\\Logs\\";
  }
  std::filesystem::path Real(const std::string& relative) const { return scratch.Path() / "Data" / relative; }
  // Writes a plain picture of the given size under the data root.
  void Picture(const std::string& relative, int w, int h, QColor colour = Qt::darkGreen) const {
    std::filesystem::create_directories(Real(relative).parent_path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(Real(relative).string()), "BMP");
  }
  void File(const std::string& relative, const std::string& bytes = "x") const {
    scratch.Write("Data/" + relative, bytes);
  }
};
