#pragma once
// A screen's picture button: an unlit face that lights under the pointer and a lit face laid on
// top of it, hidden at rest. Only a click on the lit face acts, so a button that is withdrawn or
// not yet lit never answers. A screen keeps its buttons in one PictureButtonSet: lighting one puts
// out the others, and a move over the background puts them all out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace drav {
struct AppContext;
}

namespace drav::forms {

class PictureButtonSet;

class PictureButton final : public QObject {
 public:
  // `name` is the lit face's object name; the unlit face's is `name` + "Button".
  PictureButton(PictureButtonSet& set, QWidget* parent, const QString& name, const QString& word,
                const QRect& rect);

  // Faces from pictures; a picture that cannot be read keeps the face with the button's word.
  void SetPictures(const AppContext& ctx, const std::string& unlitPath, const std::string& litPath);
  void SetGeometry(const QRect& rect);
  // Offers or withdraws the button (both faces).
  void SetOffered(bool offered);
  bool Offered() const;
  // A disabled button stays in sight but no longer lights; its lit face goes out.
  void SetEnabled(bool enabled);
  bool Enabled() const;
  bool Lit() const;
  void Light();
  void PutOut();

  QLabel* Unlit() const { return unlit_; }
  QLabel* LitFace() const { return lit_; }

  // What a click on the lit face does; `sounds` false keeps the set's click sound off it. Every
  // button of a screen has one (PictureButtonSet::RefuseButtonsWithoutAnAction).
  std::function<void()> clicked;
  // What a right or middle click on the lit face does; none: those buttons do nothing.
  std::function<void()> otherClicked;
  bool sounds = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PictureButtonSet& set_;
  QLabel* unlit_ = nullptr;
  QLabel* lit_ = nullptr;
  bool offered_ = true;
};

class PictureButtonSet {
 public:
  PictureButton* Add(QWidget* parent, const QString& name, const QString& word, const QRect& rect);
  // Puts out every lit face (the pointer is over the background).
  void PutOutAll();
  // std::logic_error "<screen>: <button>'s clicked was not given" for the first button without an
  // action; each screen calls it once it has added its buttons, so that none is ever dead.
  void RefuseButtonsWithoutAnAction(const QString& screen) const;
  // Played before each click's action; none: the screen's buttons click silently.
  std::function<void()> clickSound;
  // Puts out the screen's other lights (frames around pictures) with the buttons; none: it has
  // no other lights.
  std::function<void()> alsoPutOut;
  const std::vector<std::unique_ptr<PictureButton>>& Buttons() const { return buttons_; }

 private:
  std::vector<std::unique_ptr<PictureButton>> buttons_;
};

}  // namespace drav::forms
