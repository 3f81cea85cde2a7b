// The local map pop-up on a small fixture map: opening on a field, dragging without a clamp, the
// right button's zoom steps and re-centring, Esc and the close spot, and refused zooms.

#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "../shell/forms/FormsTestSupport.h"
#include "manager//globals/GlobalVars.h"
#include "manager/app/MapsStateOf.h"
#include "manager/maps/LocalMap.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::maps {
namespace {

struct LocalMapWorld : FormsWorld {
  LocalMapWorld() {
    Picture("Maps/map.jpg", 814, 812);
    QImage sprite(32, 32, QImage::Format_RGB32);
    sprite.fill(Qt::red);
    QImage mask(32, 32, QImage::Format_RGB32);
    mask.fill(Qt::black);
    std::filesystem::create_directories(Real("Sprites"));
    sprite.save(QString::fromStdString(Real("Sprites/BritainAirfield.bmp").string()), "BMP");
    mask.save(QString::fromStdString(Real("Sprites/mask.bmp").string()), "BMP");
    Picture("Nations/BritainMapPopup.bmp", 751, 751);
    forms::SetScreenMetrics(t.G(), 1024, 768);
  }
  std::unique_ptr<LocalMap> Open(int zoom = 70) {
    auto popup = std::make_unique<LocalMap>(t.ctx, MapsStateOf(t.G()));
    EXPECT_TRUE(popup->DisplayMap("C:\\Data\\Maps\\map.jpg", 3682, 1763, "Airfields", "Britain",
                                  "No. 56 Squadron", "Estree Blanche", zoom));
    popup->show();
    return popup;
  }
};

TEST(LocalMapTest, OpensCentredOnTheFieldWithItsIcon) {
  LocalMapWorld w;
  auto popup = w.Open();
  EXPECT_EQ(w.t.G().Entry().GHubChildOpen, -1);
  const MapGeometry& g = popup->Map()->Geometry();
  EXPECT_EQ(g.ZoomPercent, 70);
  EXPECT_EQ(g.ViewSize, 2442);
  const QPointF at = g.RenderPos(3682, 1763);
  EXPECT_NEAR(at.x(), 149.41, 0.05);
  EXPECT_NEAR(at.y(), 172.66, 0.05);
  // The sprite's red lies beside the point (the yellow dot is on it).
  EXPECT_EQ(QColor(popup->Map()->grab().toImage().pixel(int(at.x()) - 10, int(at.y()) - 10)),
            QColor(Qt::red));
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
  EXPECT_TRUE(w.t.sound->PlayedSounds().empty());
}

TEST(LocalMapTest, RightClicksStepTheZoomAndWrapAbove95) {
  LocalMapWorld w;
  auto popup = w.Open(70);
  std::vector<int> zooms;
  for (int i = 0; i < 7; ++i) {
    QTest::mouseClick(popup->Map(), Qt::RightButton, {}, QPoint(300, 300));
    zooms.push_back(popup->Map()->Geometry().ZoomPercent);
    const QPointF at = popup->Map()->Geometry().RenderPos(3682, 1763);
    EXPECT_NEAR(at.x(), 149.41, 0.05);
  }
  EXPECT_EQ(zooms, (std::vector<int>{75, 80, 85, 90, 95, 65, 70}));
}

TEST(LocalMapTest, DraggingIsNotClamped) {
  LocalMapWorld w;
  auto popup = w.Open(60);
  popup->Map()->Geometry().PanX = 0.0f;
  QCursor::setPos(popup->Map()->mapToGlobal(QPoint(0, popup->Map()->height() / 2)));
  QTest::mousePress(popup->Map(), Qt::LeftButton, {}, QPoint(1, popup->Map()->height() / 2));
  QSignalSpy tick(&popup->Map()->DragTimer(), &QTimer::timeout);
  ASSERT_TRUE(tick.wait(2000));
  EXPECT_LT(popup->Map()->Geometry().PanX, 0.0f);
  QTest::mouseRelease(popup->Map(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(popup->Map()->DragTimer().isActive());
}

TEST(LocalMapTest, EscAndTheCloseSpotClose) {
  LocalMapWorld w;
  auto popup = w.Open();
  QTest::keyClick(popup.get(), Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(w.t.G().Entry().GHubChildOpen, 0);
  ASSERT_EQ(w.t.sound->PlayedSounds().size(), 1u);
  auto again = w.Open();
  QTest::mouseClick(again->Close, Qt::LeftButton, {}, again->Close->rect().center());
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(w.t.G().Entry().GHubChildOpen, 0);
}

TEST(LocalMapTest, ZoomsOutsideOneTo99AreRefused) {
  LocalMapWorld w;
  for (int zoom : {0, 100, -5}) {
    LocalMap popup(w.t.ctx, MapsStateOf(w.t.G()));
    EXPECT_FALSE(
        popup.DisplayMap("C:\\Data\\Maps\\map.jpg", 3682, 1763, "Airfields", "Britain", "", "", zoom));
    EXPECT_EQ(w.t.G().Entry().GHubChildOpen, 0);
  }
  EXPECT_EQ(w.t.dialogs->Texts().size(), 3u);
}

TEST(LocalMapTest, AMissingSpriteIsSaidOnce) {
  LocalMapWorld w;
  auto popup = std::make_unique<LocalMap>(w.t.ctx, MapsStateOf(w.t.G()));
  ASSERT_TRUE(popup->DisplayMap("C:\\Data\\Maps\\map.jpg", 3682, 1763, "Factories", "Britain", "H", "C", 70));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(popup->Map(), Qt::RightButton, {}, QPoint(300, 300));
  EXPECT_EQ(w.t.dialogs->Texts().size(), 1u);
}

}  // namespace
}  // namespace drav::maps
