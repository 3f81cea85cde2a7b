#pragma once
// A click on a screen's picture button as the pointer gives it: onto the unlit face, on over the
// lit one, then the click, with nothing of the screen lying over the button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <string>

#include "manager/shell/forms/PictureButton.h"

namespace drav::programtest {

inline ::testing::AssertionResult PressPictureButton(QWidget* screen, forms::PictureButton* b,
                                                     const std::string& name) {
  if (!b || !b->Offered()) return ::testing::AssertionFailure() << name << " is not offered";
  const QPoint at = b->Unlit()->mapTo(screen, b->Unlit()->rect().center());
  QWidget* top = screen->childAt(at);
  if (top != b->Unlit() && top != b->LitFace())
    return ::testing::AssertionFailure()
           << name << " lies under " << (top ? top->objectName().toStdString() : "nothing");
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), b->Unlit()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b->Unlit(), &move);
  if (!b->Lit()) return ::testing::AssertionFailure() << name << " did not light";
  // The pointer goes on moving over the lit face before the click, as a hand does.
  QMouseEvent onLit(QEvent::MouseMove, QPointF(3, 3), b->LitFace()->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b->LitFace(), &onLit);
  if (!b->Lit()) return ::testing::AssertionFailure() << name << " went out under the pointer";
  QTest::mouseClick(b->LitFace(), Qt::LeftButton, Qt::NoModifier, b->LitFace()->rect().center());
  return ::testing::AssertionSuccess();
}

}  // namespace drav::programtest
