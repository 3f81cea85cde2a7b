#include "manager/shell/forms/FontFaces.h"

#include <QFont>
#include <QStringList>

namespace drav::forms {

const std::vector<std::pair<std::string, std::vector<std::string>>>& FaceSubstitutes() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> kFaces = {
      {"Palatino Linotype", {"P052", "TeX Gyre Pagella", "URW Palladio L", "DejaVu Serif"}},
      {"Arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Baskerville Old Face", {"Linux Libertine O", "C059", "DejaVu Serif"}},
  };
  return kFaces;
}

void SubstituteFaces() {
  for (const auto& [name, faces] : FaceSubstitutes()) {
    QStringList list;
    for (const std::string& f : faces) list << QString::fromStdString(f);
    QFont::insertSubstitutions(QString::fromStdString(name), list);
  }
}

}  // namespace drav::forms
