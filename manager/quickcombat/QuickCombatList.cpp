#include "manager/quickcombat/QuickCombatList.h"

#include <algorithm>
#include <stdexcept>

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/files/Win1252.h"

namespace drav::quickcombat {

void RefuseListsWithoutAReaction(const QWidget& screen) {
  for (QObject* child : screen.findChildren<QObject*>()) {
    const auto* list = dynamic_cast<const QCList*>(child);
    if (list && !list->click)
      throw std::logic_error(screen.objectName().toStdString() + ": " + list->objectName().toStdString() +
                             "'s click was not given");
  }
}

QCList::QCList(QWidget* parent, const char* name) : QComboBox(parent) {
  setObjectName(name);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(20);
  // The lists' words a size smaller than the screen's captions, as the rows are narrow.
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    ShowStart();
    if (click) click();
  });
}

void QCList::ShowStart() {
  // A choice longer than the box shows its first words, as a list's choice reads from the left.
  if (QLineEdit* edit = lineEdit()) edit->setCursorPosition(0);
}

void QCList::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The choice is read in the list's own face, which its edit box does not always take by itself.
  if (QLineEdit* edit = lineEdit(); edit && edit->font() != font()) edit->setFont(font());
  FitPopup();
}

void QCList::FitPopup() {
  const QFontMetrics fm(font());
  int widest = 0;
  for (int k = 0; k < count(); ++k) widest = std::max(widest, fm.horizontalAdvance(itemText(k)));
  view()->setMinimumWidth(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
}

void QCList::Clear() {
  const QSignalBlocker quiet(this);
  clear();
}

void QCList::AddItem(const std::string& entry) {
  const QSignalBlocker quiet(this);
  const QString shown = currentText();
  addItem(files::ToQString(entry));
  FitPopup();
  // Adding the first entry would make it the text: the list keeps what it showed.
  setEditText(shown);
  ShowStart();
}

void QCList::AddItems(const std::vector<std::string>& entries) {
  for (const std::string& e : entries) AddItem(e);
}

void QCList::Select(int index) {
  if (index < 0 || index >= count()) return;
  {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    setEditText(itemText(index));
    ShowStart();
  }
  if (click) click();
}

void QCList::SetText(const std::string& text) {
  const QSignalBlocker quiet(this);
  setEditText(files::ToQString(text));
  ShowStart();
}

std::string QCList::Text() const { return files::FromQString(currentText()); }

std::string QCList::Item(int index) const {
  return index >= 0 && index < count() ? files::FromQString(itemText(index)) : std::string();
}

std::vector<std::string> QCList::Items() const {
  std::vector<std::string> out;
  for (int k = 0; k < count(); ++k) out.push_back(files::FromQString(itemText(k)));
  return out;
}

}  // namespace drav::quickcombat
