#pragma once
// The two small formation pickers of the quick combat (VRTFormationType for the own flight,
// VRTEnemyFormationType for the enemy): the formation's picture and name, a cycle button that
// steps the formation at once and a close button. A click anywhere outside closes the picker, as
// losing the focus does.

#include <QWidget>

#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/PictureButton.h"
#include "manager/shell/forms/ScreenVars.h"

class QLabel;

namespace drav::quickcombat {

enum class FormationSide { kOwn, kEnemy };

class FormationPicker final : public QWidget {
 public:
  // `formation` is the side's choice (GQCFriendlyFormationType or GQCEnemyFormationType), which
  // `choose` changes, and `nation` the nation whose pictures are shown (the player's or the enemy's);
  // both outlive it. `screen` gives the screen's size and the click's sound flag.
  FormationPicker(AppContext& ctx, ScreenVars& screen, FormationSide side, const std::string& formation,
                  std::function<void(std::string)> choose, const std::string& nation,
                  QWidget* parent = nullptr);

  // Shows the picture and the name of the current formation.
  void DisplayFormation();
  // One cycle step: the click sound, the next formation stored, the picture shown.
  void FormationChange_Click();
  // The close button: the click sound, then the picker closes.
  void Close2_Click();

  forms::PictureButton* FormationChange = nullptr;
  forms::PictureButton* Close2 = nullptr;
  QLabel* FormationType = nullptr;
  QLabel* Formation = nullptr;
  QLabel* SmallFrame = nullptr;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Click();

  AppContext& ctx_;
  ScreenVars& sv_;
  FormationSide side_;
  const std::string& formation_;
  std::function<void(std::string)> choose_;
  const std::string& nation_;
  forms::PictureButtonSet buttons_;
};

}  // namespace drav::quickcombat
