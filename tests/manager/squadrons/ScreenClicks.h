#pragma once
// A player's click on a picture button: the pointer onto its unlit face, which lights it, then a
// click on the lit face.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "../shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/PictureButton.h"

inline void Click(drav::forms::PictureButton* b) {
  ASSERT_TRUE(b && b->Offered());
  MoveOver(b->Unlit());
  ASSERT_TRUE(b->Lit());
  QTest::mouseClick(b->LitFace(), Qt::LeftButton, Qt::NoModifier, b->LitFace()->rect().center());
}

// The same with another mouse button (right or middle).
inline void ClickWith(drav::forms::PictureButton* b, Qt::MouseButton button) {
  ASSERT_TRUE(b && b->Offered());
  MoveOver(b->Unlit());
  ASSERT_TRUE(b->Lit());
  QTest::mouseClick(b->LitFace(), button, Qt::NoModifier, b->LitFace()->rect().center());
}
