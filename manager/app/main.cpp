#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel menu(QStringLiteral("DRAV campaign manager"));
  menu.resize(1024, 768);
  menu.show();
  return app.exec();
}
