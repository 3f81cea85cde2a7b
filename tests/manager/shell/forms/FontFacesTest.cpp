// The faces the screens name resolve to the free faces the setup installs, not to whatever the
// desktop would fall back on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>

#include "FormsTestSupport.h"
#include "manager/shell/forms/FontFaces.h"

using namespace drav;

TEST(FontFacesTest, EveryNamedFaceResolvesToItsFreeSubstitute) {
  EnsureApp();
  forms::SubstituteFaces();
  const std::pair<const char*, const char*> expected[] = {{"Palatino Linotype", "P052"},
                                                          {"Arial", "Liberation Sans"},
                                                          {"Verdana", "DejaVu Sans"},
                                                          {"Baskerville Old Face", "Linux Libertine O"}};
  ASSERT_EQ(std::size(expected), forms::FaceSubstitutes().size());
  for (const auto& [name, face] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(0, QFont::substitute(name).compare(face, Qt::CaseInsensitive))
        << QFont::substitute(name).toStdString();
    QFont font(name);
    font.setPointSizeF(12);
    // The family as the font library names it, with its foundry after it ("P052 [UKWN]").
    EXPECT_TRUE(QFontInfo(font).family().startsWith(face, Qt::CaseInsensitive))
        << QFontInfo(font).family().toStdString();
  }
}
