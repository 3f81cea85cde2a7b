#pragma once
// The quick-combat screen's lists: editable drop-down lists whose text is the current choice, also
// when it is none of their entries. Selecting an entry by its position from code runs the list's
// click reaction as the user's pick does; setting the text runs none, and filling never applies a
// choice.

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

namespace drav::quickcombat {

class QCList final : public QComboBox {
 public:
  QCList(QWidget* parent, const char* name);

  // The click reaction; the user's pick runs it too. Every list of a screen has one
  // (RefuseListsWithoutAReaction); a list whose pick is read later has ReadWhenFlown.
  std::function<void()> click;

  void Clear();
  void AddItem(const std::string& entry);
  void AddItems(const std::vector<std::string>& entries);
  // Selects entry `index` and runs the click reaction; an index outside the list selects nothing.
  void Select(int index);
  // Shows `text` without any reaction.
  void SetText(const std::string& text);
  std::string Text() const;
  std::string Item(int index) const;
  std::vector<std::string> Items() const;
  int Count() const { return count(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowStart();
  // The open list as wide as its longest entry, so that every entry reads whole there.
  void FitPopup();
};

// The reaction of a list whose pick nothing follows at once: it is read when the flight is written.
inline void ReadWhenFlown() {}

// std::logic_error "<screen>: <list>'s click was not given" for the first list among `screen`'s
// children without a reaction, so that no pick is ever left without one.
void RefuseListsWithoutAReaction(const QWidget& screen);

}  // namespace drav::quickcombat
