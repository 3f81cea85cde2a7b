#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("DRAVKeys controller bindings"));
  window.show();
  return app.exec();
}
