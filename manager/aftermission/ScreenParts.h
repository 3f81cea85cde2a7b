#pragma once
// What the after-mission screens share: their labels, the squadron emblem's file, the lit picture
// buttons drawn for these screens and the reconnaissance pictures chosen among the files there.

#include <string>

#include <QColor>
#include <QRect>
#include <QString>

#include "manager/base/SquadronEmblem.h"

class QLabel;
class QWidget;

namespace drav {
struct AppContext;
struct SquadronStateVars;
}  // namespace drav
namespace drav::forms {
class PictureButton;
class PictureButtonSet;
}  // namespace drav::forms

namespace drav::aftermission {

// The folder of the screens' own pictures (bars, backgrounds, buttons) under the campaign data.
inline constexpr const char* kScreensFolder = "AfterMission\\";

struct LabelStyle {
  const char* family = "Arial";
  double points = 9;
  bool bold = false, italic = false;
  QColor colour{224, 224, 224};
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& rect, const LabelStyle& style);

// A lit pair whose faces are the screens' pictures `stem`.bmp and `stem`Lit.bmp.
forms::PictureButton* AddLitPair(forms::PictureButtonSet& set, QWidget* parent, const AppContext& ctx,
                                 const char* name, const char* word, const QRect& rect,
                                 const std::string& stem);

// A picture of "Recon\<kind>\<stem><n>.bmp", n from 1 to 10, drawn among the files that exist;
// empty when none of the ten exists. `r` is a draw in [0, 1).
std::string PickReconPicture(const AppContext& ctx, const std::string& kind, float r);

// A text of the outcome's with its CR LF line breaks as a label shows them.
QString ShownText(const std::string& text);

// Loads `path` into `label`; false when it cannot be read (the label keeps its picture).
bool LoadInto(const AppContext& ctx, QLabel* label, const std::string& path);

}  // namespace drav::aftermission
